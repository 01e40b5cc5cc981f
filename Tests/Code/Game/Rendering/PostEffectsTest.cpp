/*
 * Runs the camera effects and the projected shadow in a stepped world and reads back what they
 * leave in the global shader state, the log and their own enabled flags. Quality level, platform
 * and shader keywords are shared by the whole process, so each case sets its inputs before it
 * spawns anything and destroys its objects before the next case. The checks that need a graphics
 * device skip themselves when there is none.
 */
#include "Code/Game/Rendering/BlurWexel.h"
#include "Code/Game/Rendering/BokehController.h"
#include "Code/Game/Rendering/ProjectedShadow.h"
#include "Code/Game/Rendering/RenderSoftParticleDepth.h"
#include "Engine/Base/Settings.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/Application.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class PostEffectsTest : public WorldTest {
protected:
    // The level outlives a test, so it is put back here. A destructor also runs when a failed
    // ASSERT or a skip leaves the test body early.
    ~PostEffectsTest() override { Application::SetQualityLevel(1); }
};

TEST_F(PostEffectsTest, AMissingShaderSwitchesTheEffectOffWithItsMessage) {
    const Ref<SceneObject> object = Spawn(R"({"Camera": {}, "FinalBlitToScreen": {}})");
    Step();
    const Ref<FinalBlitToScreen> effect = object->Find<FinalBlitToScreen>();
    EXPECT_EQ(effect->CheckShaderAndCreateMaterial(nullptr, nullptr), nullptr);
    EXPECT_EQ(Logged("Missing shader in "), 1);
    EXPECT_FALSE(effect->IsEnabled());
}

TEST_F(PostEffectsTest, TheBlurIsSmallerAndShorterAtTheLowestQualityAndSwitchesItsKeywords) {
    struct Case {
        int quality;
        int iterations;
        int width;
        int height;
    };
    // The authored 5 iterations are never the result: level 0 gives 1 pass at 480 by 320, levels 1
    // and 2 give 2 passes at 960 by 640.
    for (const Case c : {Case{0, 1, 480, 320}, Case{1, 2, 960, 640}, Case{2, 2, 960, 640}}) {
        Application::SetQualityLevel(c.quality);
        const Ref<SceneObject> camera = Spawn(R"({"Camera": {}, "BlurWexel": {"blurIterations": 5}})");
        Step();
        const Ref<BlurWexel> blur = camera->Find<BlurWexel>();
        EXPECT_EQ(blur->BlurIterations(), c.iterations) << c.quality;
        EXPECT_EQ(blur->BlurWidth(), c.width);
        EXPECT_EQ(blur->BlurHeight(), c.height);
        EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("USING_BLUR"));
        ASSERT_TRUE(blur->SeparateCamera()) << "the background has its hidden camera";
        // A camera with a lower depth draws earlier, so the background is there before the main
        // camera draws over it.
        EXPECT_LT(blur->SeparateCamera()->Depth(), camera->Find<Camera>()->Depth());
        // Destroying the camera must flip the keyword pair back. Without this the next case would
        // start with USING_BLUR already on and its check would prove nothing.
        camera->Destroy();
        Step();
        EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("NOT_USING_BLUR"));
        EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("USING_BLUR"));
    }
}

TEST_F(PostEffectsTest, ABlurOffACameraAndABokehWithoutABlurSwitchThemselvesOff) {
    const Ref<BlurWexel> blur = Make<BlurWexel>();
    Step();
    EXPECT_FALSE(blur->IsEnabled());
    EXPECT_EQ(Logged("The BlurWexel script must be attached to a camera."), 1);

    Application::SetQualityLevel(2);
    const Ref<BokehController> bokeh = Make<BokehController>();
    // The blur made above has switched itself off, so the controller finds no depth of field to
    // drive and gives up within these two frames.
    Step(2);
    EXPECT_FALSE(bokeh->IsEnabled());
    EXPECT_EQ(Logged("No depth of field script found on any camera. Disabling Bokeh Controller."), 1);
}

TEST_F(PostEffectsTest, TheShadowGrowsWithTheQualityAndSoftParticlesStayOffAtTheLowestAndOnAndroid) {
    struct Case {
        int quality;
        std::string_view platform;
        std::string_view resolution;
        int side;
        bool softParticles;
    };
    // The last two cases differ in platform alone: Android at level 2 keeps the 2048 shadow but
    // loses the soft particles.
    for (const Case c : {Case{0, "Editor", "Medium", 512, false}, Case{1, "Editor", "High", 1024, true},
                         Case{2, "Editor", "VeryHigh", 2048, true}, Case{2, "Android", "VeryHigh", 2048, false}}) {
        Application::SetQualityLevel(c.quality);
        Settings::Set("device.platform", c.platform);
        const std::string line = "Projected shadow resolution = " + std::string(c.resolution);
        // Log lines pile up over the cases, and VeryHigh comes twice. The fourth case therefore
        // starts from a count of 1 and expects 2, so the check compares with the count before the
        // spawn.
        const int logged = Logged(line);
        // As in the game, the race camera has woken the renderer before the environment's sun is made.
        const Ref<SceneObject> camera =
            Spawn(R"({"tag": "MainCamera", "Camera": {}, "RenderSoftParticleDepth": {"layerMask": ["Default"]}})");
        Step(2);
        // Asked after the steps, because the camera has to wake the renderer before a device can
        // be there. The skip leaves the whole test, not just this case.
        if (!Graphics::IsAvailable()) {
            GTEST_SKIP() << "no OpenGL ES 3 to ask about shaders and depth textures";
        }
        // The authored Low must lose to the quality level; level 0, for example, still reports
        // Medium with 512 a side.
        const Ref<SceneObject> sun = Spawn(R"({"ProjectedShadow": {"fshadowResolution": "Low"}})");
        Step(2);
        const Ref<ProjectedShadow> shadow = sun->Find<ProjectedShadow>();
        EXPECT_EQ(Logged(line), logged + 1) << c.quality;
        EXPECT_EQ(shadow->TextureSize(), c.side) << c.quality;
        EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("USING_PROJECTED_SHADOW"));
        EXPECT_EQ(camera->Find<RenderSoftParticleDepth>()->IsEnabled(), c.softParticles) << c.platform;
        EXPECT_EQ(ShaderGlobals::IsKeywordEnabled("USING_SOFT_PARTICLES"), c.softParticles);
        EXPECT_EQ(ShaderGlobals::IsKeywordEnabled("NO_SOFT_PARTICLES"), !c.softParticles);
        sun->Destroy();
        camera->Destroy();
        Step();
        EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("NO_PROJECTED_SHADOW"));
        EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("NO_SOFT_PARTICLES"));
    }
}

TEST_F(PostEffectsTest, AShadowMadeBeforeTheRendererWakesStartsWithTheFirstFrameThatHasADevice) {
    Application::SetQualityLevel(1);
    const Ref<SceneObject> sun = Spawn(R"({"ProjectedShadow": {}})");
    Step();
    const Ref<ProjectedShadow> shadow = sun->Find<ProjectedShadow>();
    // With no device yet the shadow has to wait, not switch itself off: it stays enabled while the
    // keyword says there is no shadow. A component disabled here would not start once the camera
    // below brings the renderer up.
    EXPECT_TRUE(shadow->IsEnabled());
    EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("NO_PROJECTED_SHADOW"));
    Spawn(R"({"tag": "MainCamera", "Camera": {}})");
    Step(3);
    if (!Graphics::IsAvailable()) {
        GTEST_SKIP() << "no OpenGL ES 3 to ask about shaders";
    }
    EXPECT_TRUE(shadow->IsEnabled());
    EXPECT_EQ(shadow->TextureSize(), 1024);
    ASSERT_TRUE(shadow->Texture());
    EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("USING_PROJECTED_SHADOW"));
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("NO_PROJECTED_SHADOW"));
}

TEST_F(PostEffectsTest, TheBlurStartsAtTheFocusObjectAndAtTheNearPlaneWhenThatIsBehindTheCamera) {
    // The focus sits 3 to the side and 1 up, about 18.28 away in a straight line. The expected 18
    // is its depth along the view, and the blur ends 12 further on, at 30.
    const Ref<SceneObject> camera = Spawn(R"({"Camera": {"nearPlane": 0.5, "farPlane": 100},
        "BlurWexel": {"focusTransform": "./Focus", "focusFadeOutDistance": 12},
        "children": {"Focus": {"position": [3, 1, 18]}}})");
    Step();
    // A global that was never set reads as -1 here, so it fails the comparison and is not mistaken
    // for a distance.
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_BlurStart").value_or(-1.0f), 18.0f) << "its depth along the view";
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_BlurEnd").value_or(-1.0f), 30.0f);
    camera->FindChild("Focus")->GetTransform().SetLocalPosition({0.0f, 0.0f, -4.0f});
    Step();
    // At depth -4 the start is held at the near plane, 0.5. The end is 12, so the fade distance is
    // counted from neither -4, which would give 8, nor the near plane, which would give 12.5.
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_BlurStart").value_or(-1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_BlurEnd").value_or(-1.0f), 12.0f);
}

} // namespace
} // namespace Axle
