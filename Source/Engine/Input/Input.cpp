/*
 * Gives listeners a ranked view of one shared device state. FeedInput queues events, the World's
 * InputSystem applies them in the Input stage, and InputView then answers from the result. Each
 * view holds just its rank, which it passes along so that captures by higher ranks can hide
 * devices from it.
 */
#include "Engine/Input/Input.h"

#include "Engine/Input/Private/InputState.h"
#include "Engine/Scene/World.h"

namespace Axle {
namespace {

/// The World's devices, brought up to date at the start of each frame.
class InputSystem : public System {
public:
    // Other stages are ignored, because a second BeginFrame within a frame would wipe the presses
    // and releases before listeners had seen them.
    void Run(FrameStage stage) override {
        if (stage == FrameStage::Input) {
            state.BeginFrame();
        }
    }

    InputState state;
};

InputState& State() {
    return World::Use<InputSystem>().state;
}

// Keys, pad buttons and pointer buttons share one numbering, which lets the state treat them
// alike.
template <class Control>
int Id(Control control) {
    return InputState::Control(control);
}

} // namespace

bool InputView::IsHeld(Key key) const {
    return State().IsHeld(Id(key), m_rank);
}
bool InputView::WasPressed(Key key) const {
    return State().WasPressed(Id(key), m_rank);
}
bool InputView::WasReleased(Key key) const {
    return State().WasReleased(Id(key), m_rank);
}
bool InputView::IsHeld(PadButton button) const {
    return State().IsHeld(Id(button), m_rank);
}
bool InputView::WasPressed(PadButton button) const {
    return State().WasPressed(Id(button), m_rank);
}
bool InputView::WasReleased(PadButton button) const {
    return State().WasReleased(Id(button), m_rank);
}
bool InputView::IsHeld(PointerButton button) const {
    return State().IsHeld(Id(button), m_rank);
}
bool InputView::WasPressed(PointerButton button) const {
    return State().WasPressed(Id(button), m_rank);
}
bool InputView::WasReleased(PointerButton button) const {
    return State().WasReleased(Id(button), m_rank);
}

bool InputView::WasAnyKeyPressed() const {
    return State().WasAnyKeyPressed(m_rank);
}

bool InputView::WasSubmitPressed() const {
    return WasPressed(Key::Enter) || WasPressed(PadButton::South);
}

bool InputView::WasBackPressed() const {
    return WasPressed(Key::Escape) || WasPressed(PadButton::East);
}

// Opposite arrows cancel out: 1 - 1 gives 0. The stick wins only when it is strictly longer, so a
// slight lean of (0.3, 0), too small to hold an arrow, comes back as it is. The result is not
// normalised: two arrows give (1, 1).
Vec2 InputView::Direction() const {
    const auto axis = [this](Key negative, Key positive) {
        return (IsHeld(positive) ? 1.0f : 0.0f) - (IsHeld(negative) ? 1.0f : 0.0f);
    };
    const Vec2 arrows(axis(Key::Left, Key::Right), axis(Key::Down, Key::Up));
    const InputState& state = State();
    const Vec2 stick = state.Sees(InputState::Device::Keys, m_rank) ? state.Stick() : Vec2(0.0f);
    return glm::length(stick) > glm::length(arrows) ? stick : arrows;
}

// Unlike the movement below, the position ignores captures, so each rank can ask where the pointer
// is.
Vec2 InputView::PointerPosition() const {
    return State().PointerPosition();
}

Vec2 InputView::PointerDelta() const {
    const InputState& state = State();
    return state.Sees(InputState::Device::Pointer, m_rank) ? state.PointerDelta() : Vec2(0.0f);
}

Vec2 InputView::WheelNotches() const {
    const InputState& state = State();
    return state.Sees(InputState::Device::Pointer, m_rank) ? state.WheelNotches() : Vec2(0.0f);
}

// A hidden pointer yields an empty span. The span owns nothing, and BeginFrame changes the
// touches, so copy what must outlast the frame.
std::span<const Touch> InputView::Touches() const {
    const InputState& state = State();
    return state.Sees(InputState::Device::Pointer, m_rank) ? state.Touches() : std::span<const Touch>();
}

std::string_view InputView::TypedText() const {
    const InputState& state = State();
    return state.Sees(InputState::Device::Keys, m_rank) ? state.TypedText() : std::string_view();
}

int InputView::PadCount() const {
    return State().PadCount();
}

// Merely records the wish for this rank; BeginFrame puts it into force. Asking again with the same
// value changes nothing.
void InputView::CaptureKeys(bool capture) const {
    State().RequestCapture(InputState::Device::Keys, m_rank, capture);
}

void InputView::CapturePointer(bool capture) const {
    State().RequestCapture(InputState::Device::Pointer, m_rank, capture);
}

void FeedInput(InputEvent event) {
    State().Queue(std::move(event));
}

} // namespace Axle
