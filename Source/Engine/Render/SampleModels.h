#pragma once

#include "Engine/Render/Mesh.h"
#include "Engine/Scene/SceneObject.h"

namespace Axle {

/// One piece of a model built at run time: its mesh in the model's space, colour and shine.
struct ModelPart {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    Colour colour = k_white;
    float gloss = 0.2f;
    bool castsShadow = true;
};

/// Models made from bevelled boxes and cylinders, for the gallery and for tests until baked models stand in.
namespace SampleModels {

/// A monster truck facing +x with its wheels on y = 0: treaded tyres, springs, windows, lights and exhausts.
std::vector<ModelPart> Truck(Colour paint);
/// A slab of ground whose top is y = 0, `length` along x and `depth` along z, with a grassy lip and strata down
/// its cut face toward -z.
std::vector<ModelPart> GroundSlab(float length, float depth);
/// Rounded hills and blocky trees in three rows behind z = `nearest`, so that no bare horizon shows.
std::vector<ModelPart> Backdrop(float nearest, float width);
/// A puff of dust: quads around the origin facing -z, with soft alpha, for the built-in sprite shader.
std::shared_ptr<Mesh> DustPuffs(int count, float spread, std::uint32_t seed);

/// The gallery's sample as scene objects: the truck on its slab before the backdrop, lit by a sun with a shadow,
/// dust behind its wheels, and a camera tagged "MainCamera". Answers the root; destroying it removes them all.
Ref<SceneObject> BuildShowcase(Colour paint);

} // namespace SampleModels
} // namespace Axle
