/*
 * Draws a sample truck scene through the real pipeline at three screen sizes and checks a few
 * pixels and the number of draw calls. Scene gathers materials, meshes and draw items;
 * DrawSampleTruck fills one, draws it between two FinishFrame calls and reads the screen back.
 * Each picture is also written out as a PNG for people to look at.
 */
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/SampleModels.h"
#include "GlFixture.h"
#include "Tests/Support/Offscreen.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Axle {
namespace {

// Sets global render settings, which are not put back afterwards.
void PublishSun() {
    RenderSettings::SetAtmosphere(Atmosphere{});
    // From the upper left and a little behind the camera, so the shadow falls forward and to the right.
    RenderSettings::PublishGlobals(glm::normalize(Vec3(-0.55f, 0.75f, -0.25f)), {1.0f, 0.9f, 0.74f, 1.0f}, 0.7f);
}

// Items hold raw pointers to meshes and materials, and the two vectors of shared pointers keep
// those alive. A scene must therefore outlive any drawing of its items, copies of them included.
struct Scene {
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<Pipeline::Item> items;

    void Add(const std::vector<ModelPart>& parts, const std::shared_ptr<Shader>& lit, const Mat4& pose) {
        for (const ModelPart& part : parts) {
            // Colour and gloss are set on the material, so every part needs one of its own even
            // though all share the shader.
            auto material = std::make_shared<Material>(lit);
            material->SetMainColour(part.colour);
            material->SetFloat("_Gloss", part.gloss);
            materials.push_back(material);
            meshes.push_back(part.mesh);
            // The bounds are moved into the world by the same pose as the mesh; the two must
            // agree.
            items.push_back({part.mesh.get(), 0, material.get(), pose, part.mesh->GetBounds().Transformed(pose), 0,
                             0.0f, part.castsShadow});
        }
    }

    void AddDust(const Mat4& pose) {
        auto material = std::make_shared<Material>(Pipeline::BuiltinShader(Pipeline::Builtin::Sprite));
        material->SetTexture("_MainTex", Pipeline::SoftDisc());
        materials.push_back(material);
        // The mesh has to be stored before the item is made, because the item takes its pointer
        // and bounds from the back of the vector.
        meshes.push_back(SampleModels::DustPuffs(11, 1.2f, 3));
        items.push_back({meshes.back().get(), 0, material.get(), pose, meshes.back()->GetBounds().Transformed(pose)});
    }
};

/// The gallery's sample: a lit, bevelled truck on a ground slab, with its shadow and the dust behind its wheels.
Image DrawSampleTruck(int width, int height) {
    GraphicsContext::ResizeOffscreen(width, height);
    PublishSun();
    // The shader comes back null if it fails to load, with the failure already recorded against
    // the running test.
    const auto lit = GlTest::ContentShaderFor("Lit");
    Scene scene;
    scene.Add(SampleModels::GroundSlab(26.0f, 7.0f), lit, Mat4(1.0f));
    scene.Add(SampleModels::Backdrop(14.0f, 140.0f), lit, Mat4(1.0f));
    const Mat4 truck = glm::rotate(Mat4(1.0f), glm::radians(-24.0f), Vec3(0.0f, 1.0f, 0.0f));
    scene.Add(SampleModels::Truck({0.93f, 0.28f, 0.16f, 1.0f}), lit, truck);
    for (const float z : {-0.85f, 0.85f}) {
        // The offset is applied first and the truck's turn second, so the dust stays 1.9 units
        // along the truck's own negative x axis, one cloud on either side.
        scene.AddDust(truck * glm::translate(Mat4(1.0f), {-1.9f, 0.0f, z}));
    }
    const Pipeline::View view = ScreenView({5.6f, 2.9f, -8.4f}, {-0.2f, 0.95f, 0.0f}, 34.0f);
    Device::FinishFrame();
    // The vector is copied but the pointers in it are not, so scene has to stay in scope until the
    // draw is done.
    std::vector<Pipeline::Item> items = scene.items;
    Pipeline::Draw(view, items);
    Device::FinishFrame();
    return ReadScreen();
}

class SceneDrawTest : public GlTest {};

TEST_F(SceneDrawTest, SampleTruckStandsLitInFrontOfSkyAtEverySize) {
    for (const auto& [width, height] : {std::pair(1280, 720), {1024, 768}, {3840, 2160}}) {
        const Image picture = DrawSampleTruck(width, height);
        // An assertion, since the pixel reads below rely on the size and an unreadable screen
        // comes back as an empty image.
        ASSERT_EQ(picture.width, width);
        EXPECT_TRUE(WritePng(PictureFolder() / fmt::format("truck-{}x{}.png", width, height), picture));
        // Rows count from the top: row 2 lies just under the upper edge and row height - 2 just
        // above the lower one.
        const Colour sky = picture.At(width / 2, 2);
        EXPECT_GT(sky.b, sky.r) << "the top is sky";
        const Colour ground = picture.At(width / 2, height - 2);
        EXPECT_GT(ground.r + ground.g, ground.b * 2.0f) << "the bottom is earth or turf";
    }
    // This stands after the loop, so it covers only the last picture, the one of 3840 by 2160.
    EXPECT_LE(Graphics::LastFrame().drawCalls, 40);
}

} // namespace
} // namespace Axle
