#pragma once

#include "Engine/Base/Maths.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Styled drawing for overlays that place their own parts, such as the developer panel. Positions and sizes are in
/// the GUI's screen: y down from the top left, in Display pixels divided by the overlay's scale.
namespace Axle::Gui {

/// How one kind of part looks. A style that is all transparent draws nothing but still takes presses.
struct Style {
    Vec4 text{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 normal{0.0f, 0.0f, 0.0f, 0.0f};
    Vec4 hovered{0.0f, 0.0f, 0.0f, 0.0f};
    Vec4 pressed{0.0f, 0.0f, 0.0f, 0.0f};
    /// Corner radius and inner padding, in GUI units.
    float rounding = 0.0f;
    Vec2 padding{8.0f, 6.0f};
};

/// A look for a whole overlay: the text size and the styles that its parts pick by index.
struct Skin {
    float textSize = 18.0f;
    std::vector<Style> customStyles;
};

/// Lays the overlay out in a screen `scale` times smaller than the Display and draws it `scale` times larger, from
/// the next frame on. Text is set at the drawn size, so it stays sharp. Clamped to 0.25..16.
void SetScale(float scale);
/// The GUI's screen in this frame.
Vec2 ScreenSize();
/// Sets the text size of the overlay from the next frame on.
void SetTextSize(float size);

/// While held, the pointer and the keys are hidden from everything below the overlay, not only while over a window.
void HoldInput(bool hold);

/// A button placed on its own at `rect`; no style draws an invisible one. True when pressed in this frame.
bool ButtonAt(std::string_view id, const Rect& rect, std::string_view label, const Style* style);

/// A borderless panel at `rect` in `style`'s normal colour, with `draw` inside.
void Area(std::string_view id, const Rect& rect, const Style& style, const std::function<void()>& draw);
/// Skips down by `height` GUI units.
void Space(float height);
/// A scroll view over the rest of the current area. The caller keeps the position; the wheel and the bar move it.
void ScrollView(std::string_view id, Vec2& scroll, const std::function<void()>& draw);
/// A button in the current layout; `stretch` makes it as wide as the layout.
bool Button(std::string_view label, const Style& style, bool stretch);
void Label(std::string_view text, const Style& style);
/// A vertical group as wide as the layout, in `style`. An exception from `draw` puts the GUI's stacks back and
/// calls `failed` with its message inside the group; the caller reports it.
void Group(std::string_view id, const Style& style, const std::function<void()>& draw,
           const std::function<void(std::string_view)>& failed);

} // namespace Axle::Gui
