/*
 * Measures frame rate and memory for developers and shows both through the debug panel. The
 * counter adds up frames until an interval runs out, turns them into a reading and keeps the
 * extremes until Diagnostics resets them. Diagnostics owns no measurements: it sets the interval
 * through UpdateRate, keeps its object in front of the main camera and toggles the counter from
 * its panel section. The memory section stands apart and measures only when its button is pressed.
 */
#include "Code/Diagnostics/Diagnostics.h"

#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Base/Format.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelNotifications/WexelNotifications.h"

#include <malloc.h>

#include <cmath>
#include <fstream>

namespace Axle {

AXLE_REGISTER(FPSCounter, Component);
AXLE_REGISTER(Diagnostics, Component);
AXLE_REGISTER(DebugMemoryInfo, Component);

namespace {

constexpr int k_defaultMinFPS = 58;
constexpr int k_sectionPriority = 90;
constexpr Colour k_red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour k_green{0.0f, 1.0f, 0.0f, 1.0f};

/// Resident bytes of the process: what stands for the heap here.
std::int64_t ResidentBytes() {
    // The file counts in pages: the second field is the resident size, so 256 pages give 1048576
    // bytes. If the file can't be opened, both values stay 0 and so does the result.
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

} // namespace

void FPSCounter::OnCreate() {
    m_textMesh = Owner().Find<TextMesh>();
    m_renderer = Owner().Find<Renderer>();
    m_timeUntilUpdate = 1.0f;
    if (MinFPS == 0) {
        MinFPS = k_defaultMinFPS;
    }
}

bool FPSCounter::IsShowing() const {
    return m_renderer && m_renderer->IsEnabled();
}

void FPSCounter::SetIsShowing(bool showing) {
    if (m_renderer) {
        m_renderer->SetEnabled(showing);
    }
    // Readings taken while hidden left the text alone; a steady rate would otherwise never replace it.
    if (showing && m_previousFPS > 0) {
        // The renderer must be enabled by now, because ShowReading does nothing while the counter
        // is hidden.
        ShowReading(m_previousFPS);
    }
}

void FPSCounter::OnUpdate() {
    const Ref<Diagnostics> diagnostics =
        WexelSingleton<Diagnostics>::Exists() ? WexelSingleton<Diagnostics>::Get() : Ref<Diagnostics>();
    // A rate of 2 readings per second gives an interval of 0.5 s. Without a Diagnostics instance,
    // or with a rate of 0 or below, the interval is one second, which also avoids a division by
    // zero.
    CountFrame(Time::Delta(), diagnostics && diagnostics->UpdateRate > 0.0f ? 1.0f / diagnostics->UpdateRate : 1.0f);
}

void FPSCounter::CountFrame(float frameSeconds, float interval) {
    ++m_updateCount;
    m_timeUntilUpdate -= frameSeconds;
    m_timeCounted += frameSeconds;
    if (m_timeUntilUpdate >= 0.0f) {
        return;
    }
    // The frames divide by the time they really took: the first interval lasts a second whatever the rate, and
    // every interval overruns by part of a frame.
    const int reading = static_cast<int>(std::nearbyint(static_cast<double>(m_updateCount) / m_timeCounted));
    if (reading != m_previousFPS) {
        ShowReading(reading);
        // A minimum of 0 means no reading yet, so the first one replaces it instead of losing to
        // it. Changed readings of 60, 55 and 61 after a reset leave 55 and 61.
        MinSinceLastReset = MinSinceLastReset == 0 ? reading : std::min(MinSinceLastReset, reading);
        MaxSinceLastReset = std::max(MaxSinceLastReset, reading);
        m_previousFPS = reading;
    }
    // The countdown starts afresh and the overrun is dropped, so the time and frame counts must
    // return to zero with it.
    m_timeUntilUpdate = interval;
    m_timeCounted = 0.0f;
    m_updateCount = 0;
}

void FPSCounter::ShowReading(int reading) {
    if (IsShowing() && m_textMesh) {
        m_textMesh->SetText(Format("FPS: {0}", reading));
        // A reading equal to MinFPS is still green: with 58, only 57 and below turn red.
        m_textMesh->SetColour(reading < MinFPS ? k_red : k_green);
    }
}

void Diagnostics::OnCreate() {
    SetInstance();
    // Inactive children are searched too, so a counter on a switched-off object is still found.
    m_fpsCounter = Owner().FindInChildren<FPSCounter>(Inactive::Include);
    if (m_fpsCounter) {
        m_fpsCounter->SetIsShowing(false);
    }
}

void Diagnostics::OnEnable() {
    if (WexelSingleton<DebugPanel>::Exists()) {
        // The callback holds a bare pointer to this component, so OnDisable has to remove the
        // section under the same name.
        DebugPanel::RegisterSection("Diagnostics", k_sectionPriority, [this] { DrawSection(); });
    }
}

void Diagnostics::OnDisable() {
    DebugPanel::UnregisterSection("Diagnostics");
}

int Diagnostics::MinFps() const {
    return m_fpsCounter ? m_fpsCounter->MinSinceLastReset : 0;
}

int Diagnostics::MaxFps() const {
    return m_fpsCounter ? m_fpsCounter->MaxSinceLastReset : 0;
}

void Diagnostics::ResetFPS() {
    if (m_fpsCounter) {
        m_fpsCounter->MinSinceLastReset = 0;
        m_fpsCounter->MaxSinceLastReset = 0;
    }
}

// Moves the object to the centre of the view after the frame. A call that finds no stored camera
// only looks one up, so placement begins with a later call.
void Diagnostics::OnAfterFrame() {
    if (!m_mainCamera) {
        m_mainCamera = Camera::Main();
        return;
    }
    const Camera& camera = *m_mainCamera;
    // The middle pixel of the screen, rounded down to a whole pixel.
    const int middleX = Display::Width() / 2;
    const int middleY = Display::Height() / 2;
    Vec3 position =
        camera.ScreenToWorldPoint(Vec3(static_cast<float>(middleX), static_cast<float>(middleY), camera.NearPlane()));
    // The offset runs along the world's z axis, not along the camera's line of sight.
    position.z += ZAxisOffset;
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    const Transform& view = camera.GetTransform();
    // Taking the camera's own forward and up keeps the text parallel to the screen however the
    // camera turns or rolls.
    transform.SetRotation(LookRotation(view.Forward(), view.Up()));
}

void Diagnostics::DrawSection() {
    // With no counter to toggle, both entries are drawn as plain text and neither can be pressed.
    if (!m_fpsCounter) {
        Gui::Text("Toggle FPS");
        Gui::Text("Fire Local Notification");
        return;
    }
    if (Gui::Button("Toggle FPS")) {
        m_fpsCounter->SetIsShowing(!m_fpsCounter->IsShowing());
    }
    Gui::SameLine();
    if (Gui::Button("Fire Local Notification")) {
        WexelDefinition definition;
        definition.m_notificationName = "Default Notification";
        definition.m_title = "Default Notification";
        definition.m_body = "This is a Default Notification";
        definition.m_fireSecondsFromNow = 5;
        definition.m_parameters = {{"key1", "value1"}, {"key2", "value2"}};
        WexelSingleton<WexelNotifications>::Get()->AddLocalNotification(definition);
    }
}

// Picks the unit by size. Whole kilobytes are cut, not rounded, so 2047 bytes read 0001KB; 1572864
// bytes become 1536 KB and then 1.50MB.
std::string DebugMemoryInfo::UsedMemoryText(std::int64_t bytes) {
    if (bytes < 1024) {
        return Format("Used Memory: {0:D4}B", static_cast<int>(bytes));
    }
    if (bytes < 1048576) {
        return Format("Used Memory: {0:D4}KB", static_cast<int>(bytes / 1024));
    }
    const auto kilobytes = bytes / 1024;
    return Format("Used Memory: {0:F2}MB", static_cast<float>(kilobytes) / 1024.0f);
}

void DebugMemoryInfo::OnFirstFrame() {
    m_gcCountStopwatch = std::chrono::steady_clock::now();
    DebugPanel::RegisterSection("Memory Info", k_sectionPriority, [this] { DrawSection(); });
}

void DebugMemoryInfo::OnDestroy() {
    if (WexelSingleton<DebugPanel>::Exists()) {
        DebugPanel::UnregisterSection("Memory Info");
    }
}

void DebugMemoryInfo::MeasureBaseLevelGC() {
    // This first trim is not timed, so the hundred timed ones start from a heap that has already
    // been trimmed.
    malloc_trim(0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        malloc_trim(0);
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The elapsed time is in whole milliseconds, so the average moves in steps of 0.01 ms: 250 ms
    // in total gives 2.50.
    m_gcMilliseconds = static_cast<float>(elapsed.count()) / 100.0f;
    ++m_gcCount;
}

void DebugMemoryInfo::DrawSection() {
    Gui::Text(UsedMemoryText(ResidentBytes()));
    Gui::Text(Format("Seconds since last Garbage Collection: {0:F2}", m_millisecondsSinceLastGC / 1000.0f));
    if (Gui::Button("Measure")) {
        MeasureBaseLevelGC();
        const auto now = std::chrono::steady_clock::now();
        // The time shown is the gap between the last two presses, or from the first frame to the
        // first press. It does not run on between presses.
        m_millisecondsSinceLastGC =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - m_gcCountStopwatch).count());
        m_gcCountStopwatch = now;
    }
    Gui::SameLine();
    Gui::Text(Format("Base level garbage collect: {0:0.00}ms", m_gcMilliseconds));
}

} // namespace Axle
