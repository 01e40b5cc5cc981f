#pragma once

#include "Engine/Scene/Component.h"

#include <string>

namespace Axle {

/// The developer capture tool on a camera: S starts and stops a PNG frame sequence at a fixed capture rate, G grabs
/// one frame, H hides and shows the UI, X dips the time scale to a slow motion and back. Each picture is `overSize`
/// times the display's size, under "Captures/" in the data folder. It acts only with the setting "debug.capture"
/// on, since it takes keys and holds the time scale to 1.
class Screenshot : public Component {
public:
    AXLE_FIELDS(folder, frameRate, overSize, antiAliasing, renderDepthTexture, timeScaleMin, timeScaleSpeed)

    /// "{folder}/{frame:D04} shot.png".
    static std::string ShotName(const std::string& folder, std::int64_t frame);
    /// The folder itself, or with 1, 2, ... appended: the first name that no directory has yet.
    static std::string FirstFreeFolder(const std::string& folder);
    /// One frame's easing step of the time scale towards `target`, over `realSeconds`.
    static float EaseTimeScale(float scale, float target, float realSeconds, float speed);

    static constexpr int k_antiAliasingSamples = 4;

    bool IsCapturing() const { return capture; }
    bool IsSlowMotion() const { return slowMo; }
    const std::string& RealFolder() const { return realFolder; }

protected:
    void OnAfterFrame() override;

private:
    void HandleKeys();
    void HideOrShowUi();
    void CaptureFrame();
    void EaseTime();
    void SetCaptureRate(int rate);

    std::string folder = "ScreenshotFolder";
    /// Frames per second of game time while capturing.
    int frameRate = 60;
    int overSize = 2;
    /// Draws the camera's frames with 4 samples a pixel, or with one, every frame.
    bool antiAliasing = false;
    /// Has the camera draw its depth texture every frame, for the materials and views that read the scene's depth.
    bool renderDepthTexture = false;
    float timeScaleMin = 0.01f;
    /// Seconds of real time.
    float timeScaleSpeed = 0.2f;
    bool capture = false;
    bool screenGrab = false;
    std::string realFolder;
    bool firstFrame = true;
    bool m_hideUI = true;
    bool slowMo = false;
    /// The engine's capture frame rate as this tool last set it.
    int m_captureRate = 0;
};

} // namespace Axle
