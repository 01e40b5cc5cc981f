/*
 * Builds a small demonstration scene in code: sky, sun, ground, backdrop, a truck with two dust
 * trails, and a camera. Every object hangs directly or indirectly below one root, which is
 * returned to the caller. The solid models arrive as lists of parts, which a shared helper turns
 * into child objects with mesh renderers. The dust uses the built-in sprite shader instead, and is
 * simulated ahead before the function returns.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SampleModels.h"

namespace Axle::SampleModels {
namespace {

// Each part gets a material of its own over the one shared shader, so its colour and gloss can
// change without touching another part.
void AddParts(const Ref<SceneObject>& parent, const std::vector<ModelPart>& parts, const std::shared_ptr<Shader>& lit) {
    for (const ModelPart& part : parts) {
        const Ref<SceneObject> object = SceneObject::Create(part.name, parent);
        const Ref<MeshRenderer> renderer = object->Add<MeshRenderer>();
        auto material = std::make_shared<Material>(lit);
        material->SetMainColour(part.colour);
        material->SetFloat("_Gloss", part.gloss);
        renderer->SetMesh(part.mesh);
        renderer->SetSharedMaterial(material);
        renderer->SetCastsShadows(part.castsShadow);
    }
}

} // namespace

Ref<SceneObject> BuildShowcase(Colour paint) {
    const std::shared_ptr<Shader> found = Shader::Find("Lit");
    // When "Lit" cannot be found, the parts borrow the error material's shader, so the models are
    // still built and given materials.
    const std::shared_ptr<Shader> lit = found ? found : Material::Error()->GetShader();
    const Ref<SceneObject> root = SceneObject::Create("Showcase");

    const Ref<SceneObject> sky = SceneObject::Create("Sky", root);
    sky->Add<Skybox>();
    const Ref<SceneObject> sun = SceneObject::Create("Sun", root);
    // Shining down from the upper left and from behind the camera, so the shadow falls forward and right.
    sun->GetTransform().SetRotation(LookRotation(-glm::normalize(Vec3(-0.55f, 0.75f, -0.25f))));
    sun->Add<Light>();

    AddParts(SceneObject::Create("Slab", root), GroundSlab(26.0f, 7.0f), lit);
    AddParts(SceneObject::Create("Backdrop", root), Backdrop(14.0f, 140.0f), lit);
    const Ref<SceneObject> truck = SceneObject::Create("SampleTruck", root);
    truck->GetTransform().SetLocalEuler({0.0f, -24.0f, 0.0f});
    AddParts(truck, Truck(paint), lit);

    // One emitter on each side of the truck. They are its children, so position and direction are
    // in the truck's space and follow its turn of -24 degrees.
    for (const float z : {-0.85f, 0.85f}) {
        const Ref<SceneObject> dust = SceneObject::Create("Dust", truck);
        dust->GetTransform().SetLocalPosition({-1.7f, 0.2f, z});
        // Blown back and up from the rear tyres.
        dust->GetTransform().SetLocalRotation(LookRotation(glm::normalize(Vec3(-1.0f, 0.45f, 0.0f))));
        const Ref<ParticleSystem> particles = dust->Add<ParticleSystem>();
        particles->SetStartLifetime({0.9f, 1.5f});
        particles->SetStartSpeed({1.2f, 2.4f});
        particles->SetStartSize({0.35f, 0.7f});
        particles->SetRate(18.0f);
        particles->SetCastsShadows(false);
        auto material = std::make_shared<Material>(Pipeline::BuiltinShader(Pipeline::Builtin::Sprite));
        material->SetTexture("_MainTex", Pipeline::SoftDisc());
        material->SetMainColour({0.86f, 0.74f, 0.56f, 0.8f});
        particles->SetSharedMaterial(material);
        // Warm it up, so that a picture taken at once already shows a trail.
        for (int step = 0; step < 60; ++step) {
            // Sixty steps of 1/30 s make two seconds, longer than the longest start lifetime of
            // 1.5 s, so the first particles have already run their course.
            particles->Simulate(1.0f / 30.0f);
        }
    }

    const Ref<SceneObject> eye = SceneObject::Create("ShowcaseCamera", root);
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({5.6f, 2.9f, -8.4f});
    // The position is set first, because the direction to the target depends on where the camera
    // stands.
    eye->GetTransform().LookAt({-0.2f, 0.95f, 0.0f});
    const Ref<Camera> camera = eye->Add<Camera>();
    camera->SetFieldOfView(34.0f);
    camera->SetFarPlane(300.0f);
    return root;
}

} // namespace Axle::SampleModels
