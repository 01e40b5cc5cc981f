#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Scene/Component.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <chrono>
#include <cstdint>

namespace Axle {

class Camera;
class Renderer;
class TextMesh;

/// Counts frames per second over short intervals and shows the reading as coloured 3D text in front of the camera.
/// It keeps the lowest and highest reading since its last reset, which analytics resets at a race's start and
/// reports at its end. A hidden counter still measures.
class FPSCounter : public Component {
public:
    AXLE_FIELDS(MinFPS)

    /// Below this a reading shows red; 58 when left at 0.
    int MinFPS = 0;
    /// 0 while there is no reading since the reset.
    int MinSinceLastReset = 0;
    int MaxSinceLastReset = 0;

    bool IsShowing() const;
    void SetIsShowing(bool showing);
    int PreviousFPS() const { return m_previousFPS; }
    /// One frame of the given game seconds; `interval` is the live reading interval.
    void CountFrame(float frameSeconds, float interval);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowReading(int reading);

    Ref<TextMesh> m_textMesh;
    Ref<Renderer> m_renderer;
    float m_timeUntilUpdate = 1.0f;
    /// Game seconds counted in the current interval, which the reading divides by.
    float m_timeCounted = 0.0f;
    int m_updateCount = 0;
    int m_previousFPS = 0;
};

/// Carries the frame-rate counter in front of the main camera and adds the "Diagnostics" section to the debug
/// panel.
class Diagnostics : public WexelSingleton<Diagnostics> {
public:
    AXLE_FIELDS(UpdateRate, ZAxisOffset)

    /// Counter readings per second.
    float UpdateRate = 2.0f;
    /// Added to the counter's world z, metres.
    float ZAxisOffset = 0.0f;

    int MinFps() const;
    int MaxFps() const;
    void ResetFPS();
    Ref<FPSCounter> Counter() const { return m_fpsCounter; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

private:
    void DrawSection();

    Ref<Camera> m_mainCamera;
    Ref<FPSCounter> m_fpsCounter;
};

/// The "Memory Info" section of the debug panel: heap size, time between collections and a collection benchmark.
/// The game has no collecting heap: the process's resident memory stands for the heap and the allocator's trim for a
/// collection.
class DebugMemoryInfo : public Component {
public:
    /// Milliseconds per full collection in the last benchmark.
    float m_gcMilliseconds = 0.0f;

    void MeasureBaseLevelGC();
    /// "Used Memory: 1023B", "Used Memory: 0002KB" or "Used Memory: 3.00MB".
    static std::string UsedMemoryText(std::int64_t bytes);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void DrawSection();

    int m_millisecondsSinceLastGC = 0;
    long m_gcCount = 0;
    std::chrono::steady_clock::time_point m_gcCountStopwatch = std::chrono::steady_clock::now();
};

} // namespace Axle
