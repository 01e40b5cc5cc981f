#include "Code/Game/Rendering/BlurWexel.h"
#include "Code/Game/Rendering/BokehController.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/Application.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class PostEffectsTest : public WorldTest {
protected:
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
        EXPECT_LT(blur->SeparateCamera()->Depth(), camera->Find<Camera>()->Depth());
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
    Step(2);
    EXPECT_FALSE(bokeh->IsEnabled());
    EXPECT_EQ(Logged("No depth of field script found on any camera. Disabling Bokeh Controller."), 1);
}

} // namespace
} // namespace Axle
