#include "Code/Game/Debug/DepthDebugEffects.h"
#include "Code/Game/Rendering/RenderSoftParticleDepth.h"
#include "Engine/Base/Settings.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/SceneObject.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {
namespace {

constexpr int k_width = 320;
constexpr int k_height = 180;

/// Two lit boxes, one 6 m and one 18 m in front of a camera that is the scene's first, as the race camera is, both
/// in the lower half of the picture, below where a developer window opens; the rest of the view is empty. The camera
/// carries the depth views and the soft particles' depth, each as asked.
class DepthViewTest : public WorldTest {
protected:
    static constexpr Vec3 k_near{-2.5f, -2.0f, 1.0f};
    static constexpr Vec3 k_far{2.5f, -5.0f, 13.0f};
    static constexpr Vec3 k_empty{0.0f, 2.5f, 40.0f};

    ~DepthViewTest() override { Application::SetQualityLevel(1); }

    /// False, with the test skipped, when there is no OpenGL ES 3.
    bool Start(std::string_view platform, bool mainView, bool softView) {
        // As in the game, the camera's arrival wakes the renderer, a frame after its components were enabled.
        GraphicsContext::CloseOffscreen();
        Display::SetSize(k_width, k_height);
        Settings::Set("device.platform", platform);
        Application::SetQualityLevel(2);
        m_camera = Spawn(fmt::format(R"({{"tag": "MainCamera", "position": [0, 0, -5],
            "Camera": {{"farPlane": 600}}, "RenderSoftParticleDepth": {{"layerMask": ["Default"]}},
            "DebugMainRenderBuffer": {{"bDebugDepth": {}}}, "DebugSoftParticleDepth": {{"bDebugDepth": {}}}}})",
                                     mainView, softView))
                       ->Find<Camera>();
        Box(k_near);
        Box(k_far);
        Step(3);
        return Graphics::IsAvailable();
    }

    void Box(Vec3 at) {
        MeshBuilder builder;
        builder.AddBox({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
        const Ref<MeshRenderer> box = Make<MeshRenderer>();
        box->SetMesh(builder.Build("Box"));
        box->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Lit")));
        box->GetTransform().SetPosition(at);
    }

    /// The colour last drawn where a point of the world lies.
    Colour Drawn(Vec3 world) const {
        const std::optional<Image> picture = ScreenCapture::Read();
        if (!picture) {
            return {};
        }
        const Vec3 pixel = m_camera->WorldToScreenPoint(world);
        // The picture's rows run from the top.
        return picture->At(static_cast<int>(pixel.x), k_height - 1 - static_cast<int>(pixel.y));
    }

    Ref<Camera> m_camera;
};

float Brightness(Colour c) {
    return (c.r + c.g + c.b) / 3.0f;
}

TEST_F(DepthViewTest, TheMainViewIsGreyFromNearWhiteToFarBlackEvenWhereSoftParticlesAreOff) {
    if (!Start("Android", true, false)) {
        GTEST_SKIP() << "No OpenGL ES 3 to test with";
    }
    const Colour near = Drawn(k_near);
    const Colour far = Drawn(k_far);
    const Colour empty = Drawn(k_empty);
    EXPECT_GT(Brightness(near), Brightness(far) + 0.1f) << "the near box is the lighter";
    EXPECT_GT(Brightness(far), Brightness(empty) + 0.1f) << "and nothing at all is the darkest";
    EXPECT_LT(Brightness(empty), 0.05f);
    for (const Colour c : {near, far}) {
        EXPECT_NEAR(c.r, c.g, 0.02f) << "a grey, not the scene's colours";
        EXPECT_NEAR(c.g, c.b, 0.02f);
    }

    m_camera->Owner().Find<DebugMainRenderBuffer>()->SetEnabled(false);
    Step();
    EXPECT_FALSE(m_camera->DepthTexture()) << "the camera's depth goes with the view";
}

TEST_F(DepthViewTest, TheSoftParticleViewShowsTheirDepthOnceTheRendererHasWoken) {
    if (!Start("Editor", true, true)) {
        GTEST_SKIP() << "No OpenGL ES 3 to test with";
    }
    const Ref<RenderSoftParticleDepth> soft = m_camera->Owner().Find<RenderSoftParticleDepth>();
    EXPECT_TRUE(soft->IsEnabled()) << "enabled before the first frame drew, it waits for the device to answer";
    EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("USING_SOFT_PARTICLES"));
    // The soft view is the later pass, so it is what shows: white near, dark blue at 30 m and beyond.
    const Colour near = Drawn(k_near);
    const Colour far = Drawn(k_far);
    const Colour empty = Drawn(k_empty);
    EXPECT_GT(Brightness(near), Brightness(far) + 0.05f);
    EXPECT_GT(Brightness(far), Brightness(empty) + 0.1f);
    EXPECT_GT(empty.b, empty.r + 0.15f) << "beyond the soft particles' range is dark blue";
    // The main view's own depth draw spans the camera's range, and leaves the soft particles theirs.
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_CameraDepthRange").value_or(0.0f), 30.0f - m_camera->NearPlane());
}

TEST_F(DepthViewTest, WithoutSoftParticlesTheirViewSaysSoOnceAndShowsTheScene) {
    if (!Start("Android", false, true)) {
        GTEST_SKIP() << "No OpenGL ES 3 to test with";
    }
    const Colour withView = Drawn(k_near);
    Step(2);
    EXPECT_EQ(Logged("Soft particles have been disabled on this device."), 1);
    EXPECT_EQ(Logged(DebugSoftParticleDepth::k_noDepthMessage), 1);
    m_camera->Owner().Find<DebugSoftParticleDepth>()->m_bDebugDepth = false;
    Step();
    EXPECT_EQ(Drawn(k_near), withView) << "the picture passes through as with the view off";
    EXPECT_GT(Brightness(withView), 0.05f);
}

} // namespace
} // namespace Axle
