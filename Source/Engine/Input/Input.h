#pragma once

#include "Engine/Base/Maths.h"

#include <span>
#include <string>
#include <variant>

namespace Axle {

// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Left, Right, Up, Down,
    Enter, Escape, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Comma, Period, Minus, Equals, Slash, Backslash, Semicolon, Quote, Backquote, LeftBracket, RightBracket,
    KeypadPlus, KeypadMinus,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Menu,
    Count
};

/// The d-pad, the left stick and the triggers also report as the arrow keys. East is "back", South is "submit".
enum class PadButton {
    South, East, West, North, Start, Select, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
    Left, Right, Up, Down,
    Count
};
// clang-format on

enum class PointerButton { Left, Right, Middle, Count };

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };

    int id = 0;
    Phase phase = Phase::Began;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};
    /// 2 for the second of two quick taps at one place, and so on; 1 for a lone touch.
    int tapCount = 1;
};

/// What the host, a script or a test feeds in. Positions are Display pixels from the bottom left.
namespace InputEvents {
struct KeyChange {
    Key key;
    bool down;
};
struct PadChange {
    PadButton button;
    bool down;
};
/// The left stick, each axis -1..1, y up.
struct StickMove {
    Vec2 position;
};
struct PadCount {
    int connected;
};
struct PointerMove {
    Vec2 position;
};
struct PointerChange {
    PointerButton button;
    bool down;
};
struct Wheel {
    Vec2 notches;
};
struct TouchChange {
    int id;
    Vec2 position;
    bool down;
};
struct TextTyped {
    std::string text;
};
/// Focus was lost: whatever is held comes up.
struct ReleaseAll {};
} // namespace InputEvents

using InputEvent =
    std::variant<InputEvents::KeyChange, InputEvents::PadChange, InputEvents::StickMove, InputEvents::PadCount,
                 InputEvents::PointerMove, InputEvents::PointerChange, InputEvents::Wheel, InputEvents::TouchChange,
                 InputEvents::TextTyped, InputEvents::ReleaseAll>;

/// The state of the devices in this frame, as one listener sees it.
class InputView {
public:
    /// Who is looking. While a higher rank holds a capture, lower ranks see idle devices.
    enum class Rank { Game, TextField, Overlay, Sheet };

    explicit constexpr InputView(Rank rank) : m_rank(rank) {}

    bool IsHeld(Key key) const;
    bool WasPressed(Key key) const;
    bool WasReleased(Key key) const;
    bool IsHeld(PadButton button) const;
    bool WasPressed(PadButton button) const;
    bool WasReleased(PadButton button) const;
    bool IsHeld(PointerButton button) const;
    bool WasPressed(PointerButton button) const;
    bool WasReleased(PointerButton button) const;
    bool WasAnyKeyPressed() const;
    /// Enter or the pad's south button.
    bool WasSubmitPressed() const;
    /// Escape or the pad's east button.
    bool WasBackPressed() const;

    /// The arrow keys as axes, or the stick where it is pushed further.
    Vec2 Direction() const;
    /// The mouse, or the first finger, which also works the left button.
    Vec2 PointerPosition() const;
    Vec2 PointerDelta() const;
    Vec2 WheelNotches() const;
    /// The fingers on the screen. A mouse with its left button down counts as one.
    std::span<const Touch> Touches() const;
    /// UTF-8.
    std::string_view TypedText() const;
    int PadCount() const;

    /// Hides devices from lower ranks from the next frame on, until released. What is held when a capture ends
    /// stays hidden until it comes up, so that the press which closes a sheet does not reach the game.
    void CaptureKeys(bool capture) const;
    void CapturePointer(bool capture) const;

private:
    Rank m_rank;
};

/// The game's view of the devices.
inline constexpr InputView k_input{InputView::Rank::Game};

/// Queues an event for the next frame. A press and a release of one control are spread over two frames, so that
/// even the shortest tap is seen as held.
void FeedInput(InputEvent event);

} // namespace Axle
