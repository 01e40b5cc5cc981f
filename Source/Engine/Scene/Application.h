#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Maths.h"

namespace Axle {

/// The running program, as its code sees it.
namespace Application {

/// Dotted, such as "2.1.0".
std::string Version();
/// Where the player's files live.
const Path& DataFolder();

/// Asks the host to pause, quit and end after this frame.
void Quit();
bool IsQuitRequested();

// For the host: each tells every active component, when the state changes.
void SetPaused(bool paused);
void SetFocused(bool focused);
/// Delivers the pause, which is what saves progress, and then the quit.
void Shutdown();
bool IsPaused();
bool IsFocused();
/// Raised after the components have heard of a pause or a resume; engine stores save here.
Event<bool>& PauseChanged();

/// The host sleeps to hold this rate; 0 or less means the display's own.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
int VerticalSyncCount();
void SetVerticalSyncCount(int count);

/// 0 (plain) to 2 (everything). The setting "display.quality" wins over what is set here.
int QualityLevel();
void SetQualityLevel(int level);

} // namespace Application

/// The surface that is drawn on. Its coordinates are pixels from the bottom left corner.
namespace Display {

int Width();
int Height();
Vec2 Size();
/// True when an OpenGL ES 3 context is current. Without one the program runs as usual but draws nothing.
bool HasGraphics();
/// True when this frame is to be drawn. Tools that run faster than real time skip most frames.
bool IsDrawing();
/// The graphics device's name; empty without graphics.
const std::string& GraphicsName();

// For the host.
void SetSize(int width, int height);
void SetGraphics(std::string deviceName);
void SetDrawing(bool drawing);

} // namespace Display
} // namespace Axle
