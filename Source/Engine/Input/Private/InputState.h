#pragma once

#include "Engine/Input/Input.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Axle {

/// The devices as the frames see them: the events of each frame applied in order, a press and a release of one
/// control spread over two frames, and the captures of each rank.
class InputState {
public:
    using Rank = InputView::Rank;
    enum class Device { Keys, Pointer };

    void Queue(InputEvent event) { m_queued.push_back(std::move(event)); }
    /// Starts a frame: clears what lasted one frame, takes up the new captures and applies the queued events.
    void BeginFrame();

    bool IsHeld(int control, Rank rank) const;
    bool WasPressed(int control, Rank rank) const;
    bool WasReleased(int control, Rank rank) const;
    bool WasAnyKeyPressed(Rank rank) const;
    bool Sees(Device device, Rank rank) const;

    Vec2 Stick() const { return m_stick; }
    Vec2 PointerPosition() const { return m_pointer; }
    Vec2 PointerDelta() const { return m_pointerDelta; }
    Vec2 WheelNotches() const { return m_wheel; }
    std::span<const Touch> Touches() const { return m_touches; }
    std::string_view TypedText() const { return m_typed; }
    int PadCount() const { return m_padCount; }

    void RequestCapture(Device device, Rank rank, bool capture);

    /// Controls are numbered keys first, then pad buttons, then pointer buttons.
    static constexpr int k_padBase = static_cast<int>(Key::Count);
    static constexpr int k_pointerBase = k_padBase + static_cast<int>(PadButton::Count);
    static constexpr int k_controlCount = k_pointerBase + static_cast<int>(PointerButton::Count);
    static constexpr int Control(Key key) { return static_cast<int>(key); }
    static constexpr int Control(PadButton button) { return k_padBase + static_cast<int>(button); }
    static constexpr int Control(PointerButton button) { return k_pointerBase + static_cast<int>(button); }

private:
    static constexpr int k_rankCount = 4;
    static constexpr int k_deviceCount = 2;
    /// What holds a control down: an arrow key may be held by the keyboard, the d-pad, the stick and a trigger at once.
    enum Source : std::uint8_t { Direct = 1, DPad = 2, StickSource = 4, TriggerSource = 8 };

    struct ControlState {
        std::uint8_t sources = 0;
        bool pressed = false;
        bool released = false;
        /// Hidden from the ranks below this one until it comes up, after a capture ended while it was held.
        std::int8_t hiddenBelow = -1;
    };

    /// The control that the event changes, for spreading; -1 when it changes none.
    int SpreadKey(const InputEvent& event) const;
    bool WouldChange(const InputEvent& event) const;
    void Apply(const InputEvent& event);
    void SetSource(int control, Source source, bool down);
    void ApplyStick(Vec2 position);
    void ApplyTouch(const InputEvents::TouchChange& change);
    void ApplyPointerButton(PointerButton button, bool down);
    /// Starts a touch, counting it as a further tap when the same finger lifted near it a moment ago.
    void BeginTouch(int id, Vec2 position);
    void RememberTap(const Touch& touch);
    void ReleaseAll();
    void TakeUpCaptures();
    bool IsVisible(int control, Rank rank) const;
    Device DeviceOf(int control) const { return control >= k_pointerBase ? Device::Pointer : Device::Keys; }

    std::vector<InputEvent> m_queued;
    std::array<ControlState, k_controlCount> m_controls{};
    std::array<std::array<bool, k_deviceCount>, k_rankCount> m_requested{};
    std::array<std::array<bool, k_deviceCount>, k_rankCount> m_captures{};

    Vec2 m_stick{0.0f};
    Vec2 m_pointer{0.0f};
    Vec2 m_pointerDelta{0.0f};
    Vec2 m_wheel{0.0f};
    std::vector<Touch> m_touches;
    /// Where and when each finger last lifted, for counting taps.
    struct LastTap {
        int id;
        Vec2 position;
        std::uint64_t frame;
        int tapCount;
    };
    std::vector<LastTap> m_lastTaps;
    std::uint64_t m_frame = 0;
    /// The finger that works the pointer, or none.
    std::optional<int> m_pointerFinger;
    std::string m_typed;
    int m_padCount = 0;
};

} // namespace Axle
