#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The immediate-mode GUI of the developer tools. A frame is open from the start of the UI's input step until the
/// render, so any update may add windows; nothing is drawn in a frame that added none. It draws over every canvas
/// and takes the pointer and keys from the game while they are over it or typing into it.
namespace Axle::Gui {

/// Draws a window with `draw` inside it. An exception from `draw` is logged once, the GUI's stacks are put back
/// and the window shows the failure in its place, so one broken section cannot break the others or the frame.
/// False when the window is collapsed or no frame is open. With `open`, the window has a close box.
bool Window(std::string_view title, const std::function<void()>& draw, bool* open = nullptr);

/// The same as a collapsible part of the current window.
bool Section(std::string_view title, const std::function<void()>& draw);

void Text(std::string_view text);
void TextColoured(std::string_view text, float r, float g, float b);
bool Button(std::string_view label);
/// A button `height` GUI units high, as wide as its label.
bool Button(std::string_view label, float height);
bool Checkbox(std::string_view label, bool& value);
bool Slider(std::string_view label, float& value, float min, float max);
bool SliderInt(std::string_view label, int& value, int min, int max);
bool InputText(std::string_view label, std::string& text);
void SameLine();
void Separator();

/// True between the start of a frame's input step and its render.
bool IsFrameOpen();
/// Whether the GUI takes the pointer or the keys this frame.
bool WantsPointer();
bool WantsKeys();
/// How many sections have failed since the start, for tests and the overlay's own report.
int FailureCount();

} // namespace Axle::Gui
