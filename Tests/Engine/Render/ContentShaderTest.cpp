#include "Engine/Base/Files.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/GpuShader.h"
#include "Engine/Render/Private/Pipeline.h"
#include "GlFixture.h"
#include "Tests/Support/BuildTree.h"

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>

namespace Axle {
namespace {

class ContentShaderTest : public GlTest {};

/// Every shader of the content folder compiles every pass plain, with each keyword it names and with all of them, so
/// that an effect which switches a keyword on never meets a broken variant on the device.
TEST_F(ContentShaderTest, EveryPassCompilesPlainAndWithEachOfItsKeywords) {
    const Path root = BuiltShare() / "Content" / "Shaders";
    std::set<std::string> checked;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".glsl") {
            continue;
        }
        const std::string name = std::filesystem::relative(entry.path(), root).replace_extension().string();
        const auto shader = Shader::FromFile(entry.path(), name);
        ASSERT_TRUE(shader) << name;
        ASSERT_TRUE(shader->IsSupported()) << shader->Problem();
        for (int pass = 0; pass < shader->PassCount(); ++pass) {
            for (const std::string& keyword : shader->Keywords()) {
                EXPECT_NE(shader->Gpu().Get(*shader, pass, {keyword}, {}), nullptr)
                    << name << " pass " << pass << " with " << keyword << ": " << shader->Problem();
            }
            // Some code needs two keywords at once (a receiving material under the shadow).
            const std::set<std::string, std::less<>> all(shader->Keywords().begin(), shader->Keywords().end());
            EXPECT_NE(shader->Gpu().Get(*shader, pass, all, {}), nullptr)
                << name << " pass " << pass << " with all its keywords: " << shader->Problem();
        }
        checked.insert(name);
    }
    for (const char* effect :
         {"Hidden/FastBlurWexel", "Hidden/PostEffectsWexel", "Hidden/ProjectedShadowTextureReplacement",
          "Hidden/SoftParticleDepthTextureReplacement", "Lit"}) {
        EXPECT_TRUE(checked.contains(effect)) << effect;
    }
}

/// A car's body, a 4 m box from its belt line to its roof, seen square from the side with the front to the right.
TEST_F(ContentShaderTest, ACrushedCarsBodySinksUnderTheSegmentThatWasHit) {
    const auto shader = GlTest::ContentShaderFor("CarCrush");
    ASSERT_TRUE(shader);
    MeshBuilder builder;
    builder.AddBox({0.0f, 0.65f, 0.0f}, {4.0f, 0.6f, 1.8f});
    const std::shared_ptr<Mesh> body = builder.Build("Body");
    Material material(shader);
    material.SetVector("_CarCrushShape", {0.35f, 0.95f, 0.3f, 1.33f});
    RenderSettings::SetAtmosphere(Atmosphere{});
    RenderSettings::PublishGlobals(glm::normalize(Vec3(-0.4f, 0.8f, -0.45f)), k_white, 0.0f);
    Pipeline::View view;
    view.eye = {0.0f, 0.65f, -10.0f};
    view.view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::translate(Mat4(1.0f), -view.eye);
    view.projection = glm::ortho(-2.5f, 2.5f, -1.4f, 1.4f, 0.1f, 100.0f);
    view.width = k_width;
    view.height = k_height;
    view.framebuffer = Device::ScreenFramebuffer();
    view.clear = ClearMode::SolidColour;
    view.background = k_black;
    // The picture's rows run from the top; the point is 0.25 m above the centre, just under the roof.
    const auto drawnAt = [&](float x) {
        std::vector<Pipeline::Item> items{{body.get(), 0, &material, Mat4(1.0f), body->GetBounds()}};
        Pipeline::Draw(view, items);
        Device::FinishFrame();
        const Image picture = ReadScreen();
        return picture.At(static_cast<int>((x + 2.5f) / 5.0f * k_width), static_cast<int>(1.15f / 2.8f * k_height));
    };
    EXPECT_NE(drawnAt(1.9f), k_black) << "whole, the roof line stands at 0.95 m";
    material.SetFloat("_CarCrushingFL", 1.0f);
    material.SetFloat("_CarCrushingFR", 1.0f);
    EXPECT_EQ(drawnAt(1.9f), k_black) << "the front has sunk under the point";
    EXPECT_NE(drawnAt(-1.9f), k_black) << "the rear stands";
}

/// Two links of a tank's track on its top run, each with its guide tooth under it, seen square from the side: blurred
/// at speed, the links stretch over the gap between them and the teeth sink into them.
TEST_F(ContentShaderTest, ABlurredTrackClosesTheGapsBetweenItsLinksAndHidesTheirTeeth) {
    const auto shader = GlTest::ContentShaderFor("TankTrack");
    ASSERT_TRUE(shader);
    constexpr float k_radius = 0.415f;
    constexpr int k_links = 28;
    const float pitch = 2.0f * (2.4f + k_pi * k_radius) / static_cast<float>(k_links);
    const Vec3 link{0.215f, 0.07f, 0.42f};
    MeshBuilder builder;
    // Links stand at whole pitches along the loop, which starts over the rear wheel at x -1.2.
    const std::array<float, 2> middles{-1.2f + 4.0f * pitch, -1.2f + 5.0f * pitch};
    for (const float x : middles) {
        builder.AddBox({x, k_radius, 0.0f}, link);
        builder.AddBox({x, k_radius - 0.0665f, 0.0f}, {0.075f, 0.063f, 0.126f});
    }
    const std::shared_ptr<Mesh> track = builder.Build("Track");
    Material material(shader);
    material.SetVector("_TrackWheels", {-1.2f, 1.2f, k_radius, 0.0f});
    material.SetVector("_TrackLinks", {static_cast<float>(k_links), link.x, link.y, 0.0f});
    RenderSettings::SetAtmosphere(Atmosphere{});
    RenderSettings::PublishGlobals(glm::normalize(Vec3(-0.4f, 0.8f, -0.45f)), k_white, 0.0f);
    Pipeline::View view;
    view.eye = {0.0f, k_radius, -10.0f};
    view.view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::translate(Mat4(1.0f), -view.eye);
    // One metre across, 0.5625 high, centred on the top run.
    view.projection = glm::ortho(-0.5f, 0.5f, -0.28125f, 0.28125f, 0.1f, 100.0f);
    view.width = k_width;
    view.height = k_height;
    view.framebuffer = Device::ScreenFramebuffer();
    view.clear = ClearMode::SolidColour;
    view.background = k_black;
    const auto drawnAt = [&](float x, float y) {
        std::vector<Pipeline::Item> items{{track.get(), 0, &material, Mat4(1.0f), track->GetBounds()}};
        Pipeline::Draw(view, items);
        Device::FinishFrame();
        const Image picture = ReadScreen();
        return picture.At(static_cast<int>((x + 0.5f) * k_width),
                          static_cast<int>((k_radius + 0.28125f - y) / 0.5625f * k_height));
    };
    const float gap = (middles[0] + middles[1]) * 0.5f;
    const float tooth = k_radius - 0.0665f;
    EXPECT_EQ(drawnAt(gap, k_radius), k_black) << "still, the links stand apart";
    EXPECT_NE(drawnAt(middles[0], tooth), k_black) << "with their teeth under them";
    material.SetFloat("_TrackBlur", 1.0f);
    EXPECT_NE(drawnAt(gap, k_radius), k_black) << "blurred, they meet";
    EXPECT_EQ(drawnAt(middles[0], tooth), k_black) << "and the teeth are gone";
    EXPECT_NE(drawnAt(middles[1], k_radius), k_black) << "each link about its own middle";
}

} // namespace
} // namespace Axle
