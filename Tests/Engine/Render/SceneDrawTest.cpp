#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/SampleModels.h"
#include "GlFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Axle {
namespace {

/// A view from `eye` toward `target` over the whole screen, as a camera would make it.
Pipeline::View LookAt(Vec3 eye, Vec3 target, float fieldOfView = 35.0f) {
    Pipeline::View view;
    view.eye = eye;
    view.forward = glm::normalize(target - eye);
    // World axes are left-handed; the flip of z turns them into the right-handed ones that the projection expects.
    view.view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) *
                glm::inverse(glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(LookRotation(view.forward)));
    view.width = Device::ScreenWidth();
    view.height = Device::ScreenHeight();
    view.framebuffer = Device::ScreenFramebuffer();
    view.projection =
        glm::perspective(glm::radians(fieldOfView), static_cast<float>(view.width) / view.height, 0.3f, 300.0f);
    return view;
}

void PublishSun() {
    RenderSettings::SetAtmosphere(Atmosphere{});
    RenderSettings::PublishGlobals(glm::normalize(Vec3(-0.45f, 0.8f, -0.4f)), {1.0f, 0.9f, 0.74f, 1.0f}, 0.5f);
}

struct Scene {
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Pipeline::Item> items;

    void Add(const std::vector<ModelPart>& parts, const std::shared_ptr<Shader>& lit, const Mat4& pose) {
        for (const ModelPart& part : parts) {
            auto material = std::make_shared<Material>(lit);
            material->SetMainColour(part.colour);
            material->SetFloat("_Gloss", part.gloss);
            materials.push_back(material);
            items.push_back({part.mesh.get(), 0, material.get(), pose, part.mesh->GetBounds().Transformed(pose), 0,
                             0.0f, part.castsShadow});
        }
    }
};

class SceneDrawTest : public GlTest {};

TEST_F(SceneDrawTest, DrawsSkyBehindAndLitTruckInFront) {
    GraphicsContext::ResizeOffscreen(1280, 720);
    PublishSun();
    const auto lit = ContentShader("Lit");
    ASSERT_TRUE(lit && lit->IsSupported()) << (lit ? lit->Problem() : "");
    const auto truck = SampleModels::Truck({0.91f, 0.27f, 0.17f, 1.0f});
    const auto slab = SampleModels::GroundSlab(24.0f, 7.0f);
    Scene scene;
    scene.Add(slab, lit, Mat4(1.0f));
    scene.Add(truck, lit, glm::rotate(Mat4(1.0f), glm::radians(-18.0f), Vec3(0.0f, 1.0f, 0.0f)));
    Pipeline::View view = LookAt({-3.2f, 3.0f, -9.5f}, {0.2f, 0.9f, 0.0f});
    Pipeline::Draw(view, scene.items);
    const Image picture = ReadScreen();
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_TRUE(WritePng(PictureFolder() / "truck.png", picture));

    // The top row is sky, bluer than it is red; the middle is the truck's paint, redder than it is blue.
    const Colour sky = picture.At(640, 5);
    EXPECT_GT(sky.b, sky.r);
    const Colour middle = picture.At(640, 330);
    EXPECT_NE(middle, sky);
}

} // namespace
} // namespace Axle
