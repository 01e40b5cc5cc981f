/*
 * Drives the capture tool and the collider point editor through a headless world. The name, folder
 * and easing helpers are called directly with plain values. The other tests spawn objects from
 * JSON, step frames and then read what the tool wrote to the camera, the time scale or the disk.
 * The debug.capture setting gates the keys, so tests that need the tool running set it first. Key
 * input takes effect through stepped frames, not at the moment it is fed.
 */
#include "Code/Game/Debug/ColliderAuthoring.h"
#include "Code/Game/Debug/Screenshot.h"
#include "Engine/Base/Settings.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Time.h"
#include "Tests/Support/WorldTest.h"

#include <filesystem>

namespace Axle {
namespace {

class CaptureToolTest : public WorldTest {
protected:
    // The key is down for one whole frame and up for the next, so a component that looks for a
    // press during its update sees exactly one. Two frames have passed when this returns.
    void Press(Key key) {
        FeedInput(InputEvents::KeyChange{key, true});
        Step();
        FeedInput(InputEvents::KeyChange{key, false});
        Step();
    }
};

TEST_F(CaptureToolTest, ShotsAreNumberedByFrameWithAtLeastFourDigits) {
    // Four digits is a minimum width: 7 is padded to 0007, while 12345 keeps all five digits
    // instead of being cut.
    EXPECT_EQ(Screenshot::ShotName("Captures/Run", 7), "Captures/Run/0007 shot.png");
    EXPECT_EQ(Screenshot::ShotName("Captures/Run", 12345), "Captures/Run/12345 shot.png");
}

TEST_F(CaptureToolTest, ANewCaptureTakesTheFirstFolderNameThatIsFree) {
    std::filesystem::create_directories(DataFolder() / "Captures/Shots");
    std::filesystem::create_directories(DataFolder() / "Captures/Shots1");
    // The bare name and the one ending in 1 both exist, so the search goes on to 2. A name not on
    // disk comes back without a suffix.
    EXPECT_EQ(Screenshot::FirstFreeFolder("Captures/Shots"), "Captures/Shots2");
    EXPECT_EQ(Screenshot::FirstFreeFolder("Captures/Other"), "Captures/Other");
}

TEST_F(CaptureToolTest, TheSlowMotionClosesAboutTwoPercentOfTheGapInASixtiethOfASecond) {
    const float eased = Screenshot::EaseTimeScale(1.0f, 0.01f, 1.0f / 60.0f, 0.2f);
    // Dividing by 0.99, the whole way from 1 to 0.01, turns the step into a fraction. A fraction
    // of 0.0197 leaves the scale near 0.9805 after one frame.
    EXPECT_NEAR((1.0f - eased) / (1.0f - 0.01f), 0.0197f, 0.0005f);
    // The step is a full second against an easing time of 0.2, so the result has to stop at the
    // target of 1 and not run past it.
    EXPECT_FLOAT_EQ(Screenshot::EaseTimeScale(0.3f, 1.0f, 1.0f, 0.2f), 1.0f) << "a long frame arrives at once";
}

TEST_F(CaptureToolTest, TheAntiAliasingFieldSetsTheCamerasSamplingEveryFrame) {
    Settings::Set("debug.capture", "true");
    const Ref<SceneObject> object = Spawn(R"({"Camera": {"samples": 2}, "Screenshot": {"antiAliasing": true}})");
    const Ref<Camera> camera = object->Find<Camera>();
    Step();
    // The camera was authored with 2 samples, so 4 can only have come from the tool.
    EXPECT_EQ(camera->Samples(), 4);
    // The first camera and tool go before the second pair is spawned, so one tool at a time is at
    // work.
    object->Find<Screenshot>()->Owner().Destroy();
    const Ref<SceneObject> plain = Spawn(R"({"Camera": {"samples": 4}, "Screenshot": {}})");
    Step();
    EXPECT_EQ(plain->Find<Camera>()->Samples(), 1) << "off means one sample, whatever the camera had";
}

TEST_F(CaptureToolTest, TheDepthTextureFieldHasTheCameraDrawItsDepthForTheMaterialsThatReadIt) {
    GraphicsContext::CloseOffscreen();
    // A picture of 160 by 90 puts its middle at pixel (80, 45), the one that centre() reads.
    Display::SetSize(160, 90);
    Settings::Set("debug.capture", "true");
    const Ref<SceneObject> object = Spawn(R"({"position": [0, 0, -5], "Camera": {"farPlane": 10},
        "Screenshot": {"renderDepthTexture": true}})");
    const Ref<Camera> camera = object->Find<Camera>();
    // A square 5 m ahead that shows the scene's depth where it stands: its own, a half, or white with none drawn.
    MeshBuilder builder;
    builder.AddQuad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0});
    const Ref<MeshRenderer> square = Make<MeshRenderer>();
    square->SetMesh(builder.Build("Square"));
    // The fragment shader divides its own pixel position by the size of the depth texture, so
    // every pixel of the square samples the depth stored at that same place on the screen.
    square->SetSharedMaterial(std::make_shared<Material>(Shader::FromSource("ShowsDepth", R"(#pass
#state cull=off zwrite=on ztest=lequal
#vertex
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0); }
#fragment
uniform sampler2D _MainDepthTexture;
out vec4 o_colour;
void main() {
    vec2 uv = gl_FragCoord.xy / vec2(textureSize(_MainDepthTexture, 0));
    o_colour = vec4(vec3(texture(_MainDepthTexture, uv).r), 1.0);
}
)")));
    Step(2);
    // Availability is asked after the frames have run, because the renderer wakes with the arrival
    // of a camera.
    if (!Graphics::IsAvailable()) {
        GTEST_SKIP() << "No OpenGL ES 3 to test with";
    }
    // The picture is read afresh on each call, so the same lambda serves both halves of the test.
    const auto centre = [] { return ScreenCapture::Read().value_or(Image(1, 1)).At(80, 45).r; };
    EXPECT_EQ(camera->GetDepthTextureMode(), DepthTextureMode::Depth);
    EXPECT_NEAR(centre(), 0.5f, 0.02f) << "the capture shows the depth of 5 m over the far plane of 10";

    object->Find<Screenshot>()->Owner().Destroy();
    // This camera asks for depth itself, so finding None afterwards shows that the tool overrode
    // it. The square from the first half is still in the scene and now has no depth to sample.
    const Ref<SceneObject> plain = Spawn(R"({"position": [0, 0, -5], "Camera": {"depthTextureMode": "Depth"},
        "Screenshot": {}})");
    Step(2);
    EXPECT_EQ(plain->Find<Camera>()->GetDepthTextureMode(), DepthTextureMode::None)
        << "off means none, whatever the camera had";
    EXPECT_FALSE(plain->Find<Camera>()->DepthTexture());
    EXPECT_FLOAT_EQ(centre(), 1.0f) << "with no depth drawn the material reads none";
}

TEST_F(CaptureToolTest, TheKeysDoNothingUntilTheSettingSwitchesTheToolOn) {
    const Ref<Screenshot> tool = Spawn(R"({"Screenshot": {}})")->Find<Screenshot>();
    // A scale other than 1 is used so that a tool resetting the speed to normal while switched off
    // would be caught.
    Time::SetScale(0.5f);
    Press(Key::S);
    EXPECT_FALSE(tool->IsCapturing());
    EXPECT_FLOAT_EQ(Time::Scale(), 0.5f) << "normal play keeps its time scale";

    Settings::Set("debug.capture", "true");
    Press(Key::X);
    EXPECT_TRUE(tool->IsSlowMotion());
    // Press has already run two frames, enough for the easing to pull the scale below its starting
    // 0.5.
    EXPECT_LT(Time::Scale(), 0.5f);
    EXPECT_TRUE(StepUntil([&] { return !tool->IsSlowMotion(); }, 30.0)) << "the dip ends on its own";
    EXPECT_TRUE(StepUntil([&] { return Time::Scale() > 0.99f; }, 30.0)) << "and eases back to normal speed";

    // The same key starts and stops a capture. The folder is made when the capture starts, and
    // carries no number because the name was still free.
    Press(Key::S);
    EXPECT_TRUE(tool->IsCapturing());
    EXPECT_EQ(tool->RealFolder(), "Captures/ScreenshotFolder");
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "Captures/ScreenshotFolder"));
    Press(Key::S);
    EXPECT_FALSE(tool->IsCapturing());
    Settings::Set("debug.capture", "false");
}

TEST_F(CaptureToolTest, ThePolygonsPointsWinOverTheEdgesAndBothTakeThemBack) {
    const Ref<SceneObject> piece = Spawn(R"({"EdgeCollider2D": {"points": [[0, 0], [1, 0]]},
        "PolygonCollider2D": {"paths": [[[0, 0], [2, 0], [2, 2]]]}, "EditPointsCollider2D": {}})");
    const Ref<EditPointsCollider2D> editor = piece->Find<EditPointsCollider2D>();
    // The edge holds two points and the polygon three, so getting three back shows which collider
    // was read.
    editor->OnGetClicked();
    EXPECT_EQ(editor->m_points, (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}}));

    editor->m_points = {{0, 0}, {3, 1}, {5, 0}};
    editor->OnSetClicked();
    // One list goes to both colliders: the edge grows from two points to three, and point 1 of the
    // polygon's path moves from (2, 0) to (3, 1).
    EXPECT_EQ(piece->Find<EdgeCollider2D>()->Points().size(), 3u);
    EXPECT_EQ(piece->Find<PolygonCollider2D>()->Path(0)[1], Vec2(3, 1));
}

} // namespace
} // namespace Axle
