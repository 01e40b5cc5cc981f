/*
 * Runs the capture tool once after each frame while its setting is on: camera options, keys,
 * picture, then time scale. The keys mostly flip flags that the later steps read, so a press takes
 * effect in the same frame. The fixed capture rate is set with the first picture and returned to 0
 * on the first frame that takes none.
 */
#include "Code/Game/Debug/Screenshot.h"

#include "Code/Game/UI/ScreenBase.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Settings.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <filesystem>

namespace Axle {

AXLE_REGISTER(Screenshot, Component);

namespace {

const Setting k_captureTool{"debug.capture", false,
                            "Switches the capture keys on: S records frames, G grabs one, H hides the UI, X slows"};

/// Below this distance from the lowest scale the dip has reached its bottom.
constexpr float k_slowMotionBottom = 0.001f;

} // namespace

// The frame number is padded to four digits: folder "Shots" and frame 42 give "Shots/0042
// shot.png". Larger numbers simply grow wider.
std::string Screenshot::ShotName(const std::string& folder, std::int64_t frame) {
    return fmt::format("{}/{:04d} shot.png", folder, frame);
}

// Each suffix goes on the original name, so with "Shots" and "Shots1" present the result is
// "Shots2". A plain file of that name counts as taken too.
std::string Screenshot::FirstFreeFolder(const std::string& folder) {
    std::string name = folder;
    for (int suffix = 1; std::filesystem::exists(Application::DataFolder() / name); ++suffix) {
        name = folder + std::to_string(suffix);
    }
    return name;
}

// Blends with a smoothstep weight. From 1 towards 0.01 with 0.05 s and speed 0.2, t is 0.25, e is
// 0.15625 and the result is about 0.845. A speed of zero or less jumps straight to the target.
float Screenshot::EaseTimeScale(float scale, float target, float realSeconds, float speed) {
    const float t = std::clamp(speed > 0.0f ? realSeconds / speed : 1.0f, 0.0f, 1.0f);
    const float e = t * t * (3.0f - 2.0f * t);
    return target * e + scale * (1.0f - e);
}

void Screenshot::OnAfterFrame() {
    if (!k_captureTool()) {
        return;
    }
    // The pictures are the camera's own frames: its multisampling is their anti-aliasing.
    if (const Ref<Camera> camera = Owner().Find<Camera>()) {
        camera->SetSamples(antiAliasing ? k_antiAliasingSamples : 1);
        camera->SetDepthTextureMode(renderDepthTexture ? DepthTextureMode::Depth : DepthTextureMode::None);
    }
    HandleKeys();
    if (capture || screenGrab) {
        CaptureFrame();
    } else if (m_captureRate != 0) {
        // Reached only while a rate is still set, so the engine's rate is cleared once, not every
        // frame.
        SetCaptureRate(0);
    }
    EaseTime();
}

void Screenshot::HandleKeys() {
    if (k_input.WasPressed(Key::S)) {
        capture = !capture;
        Console::Log(capture ? "Capturing started" : "Capturing finished");
    }
    if (k_input.WasPressed(Key::G)) {
        screenGrab = true;
        Console::Log("Taking Screen Grab");
    }
    if (k_input.WasPressed(Key::H)) {
        HideOrShowUi();
    }
    if (k_input.WasPressed(Key::X)) {
        slowMo = !slowMo;
    }
}

void Screenshot::HideOrShowUi() {
    // m_hideUI says what the next press does: it starts true, so the first press scales the UI to
    // 0 and the second back to 1.
    const float scale = m_hideUI ? 0.0f : 1.0f;
    if (const Ref<ScreenManager> manager = FindByType<ScreenManager>()) {
        const SceneObject& screens = manager->Owner();
        for (const Ref<ScreenBase>& screen : screens.FindAllInChildren<ScreenBase>(Inactive::Include)) {
            screen->Owner().GetTransform().SetLocalScale(Vec3(scale));
        }
        // A screen whose canvas sits on a child (the HUD's does) is laid out from that canvas, not from the screen.
        // A scale is no layout change of its own: each canvas is laid out again, or a still screen keeps its look.
        for (const Ref<UI::Canvas>& canvas : screens.FindAllInChildren<UI::Canvas>(Inactive::Include)) {
            canvas->Owner().GetTransform().SetLocalScale(Vec3(scale));
            UI::MarkUiDirty(canvas->Owner(), true);
        }
    }
    m_hideUI = !m_hideUI;
}

void Screenshot::CaptureFrame() {
    // The folder is chosen once per component. Later recordings and grabs share it, and the frame
    // count in the names keeps them apart.
    if (firstFrame) {
        Console::Log("First Frame");
        folder = "Captures/" + folder;
        realFolder = FirstFreeFolder(folder);
        std::error_code ignored;
        std::filesystem::create_directories(Application::DataFolder() / realFolder, ignored);
        firstFrame = false;
    }
    if (m_captureRate != frameRate) {
        SetCaptureRate(frameRate);
    }
    ScreenCapture::Request(Application::DataFolder() / ShotName(realFolder, Time::FrameCount()), overSize);
    // Ends a single grab after one picture; a running sequence goes on, since it depends on
    // `capture`.
    screenGrab = false;
}

void Screenshot::SetCaptureRate(int rate) {
    m_captureRate = rate;
    Time::SetCaptureFrameRate(rate);
}

void Screenshot::EaseTime() {
    // Real time is used because scaled time would shrink along with the scale and stall the
    // easing.
    const float realSeconds = Time::UnscaledDelta();
    if (slowMo) {
        Time::SetScale(EaseTimeScale(Time::Scale(), timeScaleMin, realSeconds, timeScaleSpeed));
        // Each step starts from the current scale, so the minimum is approached, not necessarily
        // hit. With a minimum of 0.01 the dip ends at 0.011 or below, and the scale then eases
        // back to 1.
        if (Time::Scale() <= timeScaleMin + k_slowMotionBottom) {
            slowMo = false;
        }
    } else {
        Time::SetScale(EaseTimeScale(Time::Scale(), 1.0f, realSeconds, timeScaleSpeed));
    }
}

} // namespace Axle
