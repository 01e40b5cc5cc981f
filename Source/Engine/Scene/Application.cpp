/*
 * Holds the run state and the drawing surface in two WorldLocal values, with free functions to
 * read and change them. Most are plain reads and writes, but a change of pause or focus is also
 * told to the scene's Lifecycle when a world exists. Shutdown goes through SetPaused, so that
 * components hear of the pause before the quit.
 */
#include "Engine/Scene/Application.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Private/Lifecycle.h"
#include "Engine/Scene/World.h"

namespace Axle {
namespace {

constexpr int k_highestQuality = 2;

const Setting k_quality{"display.quality", -1,
                        "The quality level from 0 (plain) to 2 (everything); -1 lets the game pick"};

struct RunState {
    bool quitRequested = false;
    bool paused = false;
    bool focused = true;
    bool shutDown = false;
    int targetFrameRate = -1;
    int verticalSyncCount = 1;
    int qualityLevel = k_highestQuality;
    Event<bool> pauseChanged;
};

// Headless runs lay out as on the reference screen.
struct Surface {
    int width = 1920;
    int height = 1080;
    std::string graphicsName;
    bool drawing = true;
};

WorldLocal<RunState> g_run;
WorldLocal<Surface> g_surface;

// Null without a world, so that callers can skip the telling.
Lifecycle* SceneIfAny() {
    return World::Exists() ? &Lifecycle::Current() : nullptr;
}

} // namespace

namespace Application {

std::string Version() {
    return AXLE_VERSION;
}

const Path& DataFolder() {
    return World::Get().Options().dataFolder;
}

void Quit() {
    g_run->quitRequested = true;
}

bool IsQuitRequested() {
    return g_run->quitRequested;
}

void SetPaused(bool paused) {
    // The new state is stored before anyone is told, so a handler that reads IsPaused sees it, and
    // a repeated call with the same value tells nobody.
    if (std::exchange(g_run->paused, paused) == paused) {
        return;
    }
    if (Lifecycle* scene = SceneIfAny()) {
        scene->TellPause(paused);
    }
    Console::Guarded([&] { g_run->pauseChanged(paused); });
}

void SetFocused(bool focused) {
    if (std::exchange(g_run->focused, focused) == focused) {
        return;
    }
    if (Lifecycle* scene = SceneIfAny()) {
        scene->TellFocus(focused);
    }
}

void Shutdown() {
    // The flag is set first, so a second call, even from a quit handler, returns at once.
    if (std::exchange(g_run->shutDown, true)) {
        return;
    }
    // Has no effect when already paused: that pause was told when it began.
    SetPaused(true);
    if (Lifecycle* scene = SceneIfAny()) {
        scene->TellQuit();
    }
}

bool IsPaused() {
    return g_run->paused;
}

bool IsFocused() {
    return g_run->focused;
}

Event<bool>& PauseChanged() {
    return g_run->pauseChanged;
}

int TargetFrameRate() {
    return g_run->targetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    g_run->targetFrameRate = framesPerSecond;
}

int VerticalSyncCount() {
    return g_run->verticalSyncCount;
}

void SetVerticalSyncCount(int count) {
    g_run->verticalSyncCount = std::max(count, 0);
}

// A negative setting leaves the choice to the stored level. Others win but are capped, so 5 reads
// as 2.
int QualityLevel() {
    const int chosen = k_quality();
    return chosen >= 0 ? std::min(chosen, k_highestQuality) : g_run->qualityLevel;
}

void SetQualityLevel(int level) {
    g_run->qualityLevel = std::clamp(level, 0, k_highestQuality);
}

} // namespace Application

namespace Display {

int Width() {
    return g_surface->width;
}

int Height() {
    return g_surface->height;
}

Vec2 Size() {
    return {static_cast<float>(g_surface->width), static_cast<float>(g_surface->height)};
}

bool HasGraphics() {
    return !g_surface->graphicsName.empty();
}

bool IsDrawing() {
    return g_surface->drawing;
}

const std::string& GraphicsName() {
    return g_surface->graphicsName;
}

// A size of 0 x 0 is kept as 1 x 1, so that dividing by the width or height cannot divide by zero.
void SetSize(int width, int height) {
    g_surface->width = std::max(width, 1);
    g_surface->height = std::max(height, 1);
}

// An empty name makes HasGraphics false.
void SetGraphics(std::string deviceName) {
    g_surface->graphicsName = std::move(deviceName);
}

void SetDrawing(bool drawing) {
    g_surface->drawing = drawing;
}

} // namespace Display
} // namespace Axle
