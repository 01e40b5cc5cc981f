/*
 * Turns queued device events into the state of one frame and decides which ranks may see it.
 * BeginFrame clears what lasted a single frame, takes up the requested captures, and then applies
 * the queue, holding back events that would change one control twice. Several sources can hold the
 * same control, and SetSource derives presses and releases from whether any is left. The queries
 * at the end combine that state with the captures.
 */
#include "Engine/Input/Private/InputState.h"

#include <algorithm>
#include <utility>

namespace Axle {
namespace {

/// How far the stick must lean before it counts as an arrow key.
constexpr float k_stickArrowThreshold = 0.5f;
/// Spreading keys of the controls that are not buttons.
constexpr int k_stickSpreadKey = InputState::k_controlCount;
// Controls use 0 up to k_controlCount - 1 and the stick uses k_controlCount, so finger 0 gets
// k_controlCount + 1 and shares its key with neither.
constexpr int k_touchSpreadBase = InputState::k_controlCount + 1;
/// The touch that a mouse with its left button down makes.
constexpr int k_mouseTouchId = -1;
/// A touch that begins within this many frames of the same finger lifting, and this many Display pixels of where it
/// lifted, is a further tap of a multiple tap.
constexpr std::uint64_t k_multiTapFrames = 18;
constexpr float k_multiTapDistance = 40.0f;

// Joins lambdas into one visitor. A lambda naming the exact event type is preferred over the one
// taking auto, which therefore catches the rest.
template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};

// The comparisons are strict, so a lean of exactly 0.5 presses nothing, while (0.6, 0.7) presses
// right and up together.
struct StickArrows {
    bool left, right, down, up;
    explicit StickArrows(Vec2 stick)
        : left(stick.x < -k_stickArrowThreshold),
          right(stick.x > k_stickArrowThreshold),
          down(stick.y < -k_stickArrowThreshold),
          up(stick.y > k_stickArrowThreshold) {}
    bool operator==(const StickArrows&) const = default;
};

} // namespace

// The order matters: last frame's changes are cleared first, then captures change hands, and only
// then are new events applied.
void InputState::BeginFrame() {
    ++m_frame;
    for (ControlState& control : m_controls) {
        control.pressed = control.released = false;
        // Lifted at the start of the frame after the control came up, so the release itself was
        // still hidden from lower ranks.
        if (control.sources == 0) {
            control.hiddenBelow = -1;
        }
    }
    m_pointerDelta = Vec2(0.0f);
    m_wheel = Vec2(0.0f);
    m_typed.clear();
    // Ended touches stay in the list for the frame in which they end, so listeners can see them.
    // They are remembered for multiple taps before being erased.
    for (const Touch& touch : m_touches) {
        if (touch.phase == Touch::Phase::Ended) {
            RememberTap(touch);
        }
    }
    std::erase_if(m_touches, [](const Touch& touch) { return touch.phase == Touch::Phase::Ended; });
    for (Touch& touch : m_touches) {
        touch.phase = Touch::Phase::Stationary;
        touch.delta = Vec2(0.0f);
    }
    // Done before the events, so a key that goes down in this frame is not taken for one held when
    // a capture ended.
    TakeUpCaptures();

    // A second change of one control in a frame waits for the next, with everything after it on that control.
    std::vector<InputEvent> later;
    std::vector<int> changed;
    std::vector<int> deferred;
    // The queue is emptied first and refilled with the leftovers afterwards.
    for (InputEvent& event : std::exchange(m_queued, {})) {
        const int key = SpreadKey(event);
        if (key >= 0) {
            const bool changes = WouldChange(event);
            // For down, up, down of one key in a single frame, the first down is applied, the up
            // is put off as a second change, and the last down is put off because the key is
            // already deferred. The three then take three frames, in order.
            if (std::ranges::count(deferred, key) || (changes && std::ranges::count(changed, key))) {
                deferred.push_back(key);
                later.push_back(std::move(event));
                continue;
            }
            if (changes) {
                changed.push_back(key);
            }
        }
        Apply(event);
    }
    m_queued = std::move(later);
}

// Events with the same key must keep their order and may change it once a frame. A key of -1
// exempts an event, so wheel turns, pointer moves and text are applied at once.
int InputState::SpreadKey(const InputEvent& event) const {
    return std::visit(Overloaded{
                          [](const InputEvents::KeyChange& change) { return Control(change.key); },
                          [](const InputEvents::PadChange& change) { return Control(change.button); },
                          [](const InputEvents::PointerChange& change) { return Control(change.button); },
                          [](const InputEvents::StickMove&) { return k_stickSpreadKey; },
                          [](const InputEvents::TouchChange& change) { return k_touchSpreadBase + change.id; },
                          [](const auto&) { return -1; },
                      },
                      event);
}

// Compares with the state as left by the events already applied in this frame. Repeats, such as a
// second down of a held key, are no change and do not use up the frame.
bool InputState::WouldChange(const InputEvent& event) const {
    const auto differs = [this](int control, bool down) {
        // Only the control's own source counts: an arrow key pressed while the stick holds the
        // same arrow is still a change.
        return ((m_controls[control].sources & Direct) != 0) != down;
    };
    return std::visit(
        Overloaded{
            [&](const InputEvents::KeyChange& change) { return differs(Control(change.key), change.down); },
            [&](const InputEvents::PadChange& change) { return differs(Control(change.button), change.down); },
            [&](const InputEvents::PointerChange& change) { return differs(Control(change.button), change.down); },
            [&](const InputEvents::StickMove& move) { return !(StickArrows(move.position) == StickArrows(m_stick)); },
            [&](const InputEvents::TouchChange& change) {
                // A finger moving is reported as down while present, so it counts as no change and
                // several moves fit in one frame.
                const bool present =
                    std::ranges::any_of(m_touches, [&](const Touch& touch) { return touch.id == change.id; });
                return present != change.down;
            },
            [](const auto&) { return false; },
        },
        event);
}

void InputState::Apply(const InputEvent& event) {
    std::visit(Overloaded{
                   [&](const InputEvents::KeyChange& change) { SetSource(Control(change.key), Direct, change.down); },
                   [&](const InputEvents::PadChange& change) {
                       SetSource(Control(change.button), Direct, change.down);
                       constexpr std::pair<PadButton, std::pair<Key, Source>> alsoArrows[] = {
                           {PadButton::Left, {Key::Left, DPad}},
                           {PadButton::Right, {Key::Right, DPad}},
                           {PadButton::Up, {Key::Up, DPad}},
                           {PadButton::Down, {Key::Down, DPad}},
                           {PadButton::LeftTrigger, {Key::Left, TriggerSource}},
                           {PadButton::RightTrigger, {Key::Right, TriggerSource}},
                       };
                       // The arrow key gets its own source bit for the d-pad or trigger, so
                       // letting go of one does not release an arrow that another still holds.
                       for (const auto& [button, arrow] : alsoArrows) {
                           if (button == change.button) {
                               SetSource(Control(arrow.first), arrow.second, change.down);
                           }
                       }
                   },
                   [&](const InputEvents::StickMove& move) { ApplyStick(move.position); },
                   [&](const InputEvents::PadCount& count) { m_padCount = count.connected; },
                   [&](const InputEvents::PointerMove& move) {
                       // Deltas add up over the frame: moves from 10 to 15 and on to 22 give 5 + 7
                       // = 12.
                       m_pointerDelta += move.position - m_pointer;
                       m_pointer = move.position;
                       for (Touch& touch : m_touches) {
                           if (touch.id == k_mouseTouchId) {
                               touch.delta += move.position - touch.position;
                               touch.position = move.position;
                               // Began is kept, so listeners do not miss the start of a touch that
                               // moves within its first frame.
                               touch.phase = touch.phase == Touch::Phase::Began ? touch.phase : Touch::Phase::Moved;
                           }
                       }
                   },
                   [&](const InputEvents::PointerChange& change) { ApplyPointerButton(change.button, change.down); },
                   [&](const InputEvents::Wheel& wheel) { m_wheel += wheel.notches; },
                   [&](const InputEvents::TouchChange& change) { ApplyTouch(change); },
                   [&](const InputEvents::TextTyped& typed) { m_typed += typed.text; },
                   [&](const InputEvents::ReleaseAll&) { ReleaseAll(); },
               },
               event);
}

// Pressed is set when the first source arrives and released when the last one leaves. If d-pad and
// stick both hold Left, dropping the d-pad releases nothing; dropping the stick as well does. The
// flags are only added to here, as BeginFrame clears them.
void InputState::SetSource(int control, Source source, bool down) {
    ControlState& state = m_controls[control];
    const bool wasHeld = state.sources != 0;
    state.sources = down ? (state.sources | source) : (state.sources & ~source);
    const bool isHeld = state.sources != 0;
    state.pressed |= isHeld && !wasHeld;
    state.released |= wasHeld && !isHeld;
}

// Sets all four arrows on each move, so swinging from left to right releases Left and presses
// Right in one go.
void InputState::ApplyStick(Vec2 position) {
    const StickArrows arrows(position);
    m_stick = position;
    SetSource(Control(Key::Left), StickSource, arrows.left);
    SetSource(Control(Key::Right), StickSource, arrows.right);
    SetSource(Control(Key::Down), StickSource, arrows.down);
    SetSource(Control(Key::Up), StickSource, arrows.up);
}

void InputState::ApplyPointerButton(PointerButton button, bool down) {
    SetSource(Control(button), Direct, down);
    // While a finger works the pointer, the left button makes no mouse touch, since that finger
    // already has a touch of its own.
    if (button != PointerButton::Left || m_pointerFinger) {
        return;
    }
    const auto mouse = std::ranges::find(m_touches, k_mouseTouchId, &Touch::id);
    if (down && mouse == m_touches.end()) {
        BeginTouch(k_mouseTouchId, m_pointer);
    } else if (!down && mouse != m_touches.end()) {
        // Only marked here, not erased; BeginFrame drops it after the listeners have had a frame
        // to see it end.
        mouse->phase = Touch::Phase::Ended;
    }
}

// Covers a finger's landing, moving and lifting. A lift for an unknown id matches neither branch
// and is ignored.
void InputState::ApplyTouch(const InputEvents::TouchChange& change) {
    const auto found = std::ranges::find(m_touches, change.id, &Touch::id);
    if (change.down && found == m_touches.end()) {
        BeginTouch(change.id, change.position);
        // A finger takes the pointer only if no other finger has it and the left button is up, so
        // it cannot interfere with a mouse drag. Fingers already down do not inherit the pointer
        // when its finger lifts.
        if (!m_pointerFinger && m_controls[Control(PointerButton::Left)].sources == 0) {
            // The first finger also works the pointer and its left button.
            m_pointerFinger = change.id;
            m_pointerDelta += change.position - m_pointer;
            m_pointer = change.position;
            SetSource(Control(PointerButton::Left), Direct, true);
        }
    } else if (found != m_touches.end()) {
        found->delta += change.position - found->position;
        found->position = change.position;
        // A touch in its first frame stays Began while it moves, but a lift makes it Ended in
        // either case.
        if (found->phase != Touch::Phase::Began) {
            found->phase = change.down ? Touch::Phase::Moved : Touch::Phase::Ended;
        } else if (!change.down) {
            found->phase = Touch::Phase::Ended;
        }
        if (m_pointerFinger == change.id) {
            m_pointerDelta += change.position - m_pointer;
            m_pointer = change.position;
            if (!change.down) {
                m_pointerFinger.reset();
                SetSource(Control(PointerButton::Left), Direct, false);
            }
        }
    }
}

void InputState::BeginTouch(int id, Vec2 position) {
    Touch touch{id, Touch::Phase::Began, position, Vec2(0.0f)};
    const auto last = std::ranges::find(m_lastTaps, id, &LastTap::id);
    // The remembered frame is the one after the lift. A touch that ended in frame 100 is noted as
    // 101, so a new one counts as a further tap up to frame 119, as 119 - 101 = 18. Each further
    // tap adds one to the count; otherwise it stays at 1.
    if (last != m_lastTaps.end() && m_frame - last->frame <= k_multiTapFrames &&
        glm::distance(last->position, position) <= k_multiTapDistance) {
        touch.tapCount = last->tapCount + 1;
    }
    m_touches.push_back(touch);
}

// Keeps one entry per id, replacing the older one, so the list does not grow with repeated taps.
// The mouse's touch is remembered too, which makes double clicks count as taps.
void InputState::RememberTap(const Touch& touch) {
    const LastTap tap{touch.id, touch.position, m_frame, touch.tapCount};
    const auto last = std::ranges::find(m_lastTaps, touch.id, &LastTap::id);
    if (last != m_lastTaps.end()) {
        *last = tap;
    } else {
        m_lastTaps.push_back(tap);
    }
}

// Clears all sources of a control together, so even an arrow held by both key and stick comes up
// at once. Only controls that were held report a release.
void InputState::ReleaseAll() {
    for (int control = 0; control < k_controlCount; ++control) {
        if (m_controls[control].sources != 0) {
            m_controls[control].sources = 0;
            m_controls[control].released = true;
        }
    }
    for (Touch& touch : m_touches) {
        touch.phase = Touch::Phase::Ended;
    }
    // Forgotten so that the next finger to land can take over the pointer.
    m_pointerFinger.reset();
    m_stick = Vec2(0.0f);
}

// Touches only the requested table. The captures in force stay as they are until TakeUpCaptures,
// so listeners within one frame all see the same devices.
void InputState::RequestCapture(Device device, Rank rank, bool capture) {
    m_requested[static_cast<int>(rank)][static_cast<int>(device)] = capture;
}

void InputState::TakeUpCaptures() {
    for (int rank = 0; rank < k_rankCount; ++rank) {
        for (int device = 0; device < k_deviceCount; ++device) {
            // Passes on only captures that are in force and no longer requested, meaning those
            // that end now.
            if (!m_captures[rank][device] || m_requested[rank][device]) {
                continue;
            }
            // What is held as the capture ends belongs to the capture until it comes up.
            for (int control = 0; control < k_controlCount; ++control) {
                ControlState& state = m_controls[control];
                if (state.sources != 0 && static_cast<int>(DeviceOf(control)) == device) {
                    // The maximum matters when two captures end together: with ranks 1 and 3 the
                    // control stays hidden below 3, whichever is handled first.
                    state.hiddenBelow = static_cast<std::int8_t>(std::max<int>(state.hiddenBelow, rank));
                }
            }
        }
    }
    m_captures = m_requested;
}

// Only strictly higher ranks can hide a device, so a rank is not blinded by its own capture.
bool InputState::Sees(Device device, Rank rank) const {
    for (int higher = static_cast<int>(rank) + 1; higher < k_rankCount; ++higher) {
        if (m_captures[higher][static_cast<int>(device)]) {
            return false;
        }
    }
    return true;
}

// Two tests: no capture above this rank now, and no leftover from one that ended. If a Sheet's
// capture (rank 3) ends while Escape is held, the Game (rank 0) fails the second until Escape has
// come up.
bool InputState::IsVisible(int control, Rank rank) const {
    return Sees(DeviceOf(control), rank) && static_cast<int>(rank) >= m_controls[control].hiddenBelow;
}

bool InputState::IsHeld(int control, Rank rank) const {
    return m_controls[control].sources != 0 && IsVisible(control, rank);
}

bool InputState::WasPressed(int control, Rank rank) const {
    return m_controls[control].pressed && IsVisible(control, rank);
}

bool InputState::WasReleased(int control, Rank rank) const {
    return m_controls[control].released && IsVisible(control, rank);
}

bool InputState::WasAnyKeyPressed(Rank rank) const {
    // Stops before the pointer's buttons, so a click does not count as a key.
    for (int control = 0; control < k_pointerBase; ++control) {
        if (WasPressed(control, rank)) {
            return true;
        }
    }
    return false;
}

} // namespace Axle
