/*
 * Turns SDL events into the engine's own input events and passes them to FeedInput. Gamepads
 * handles controller events and keeps the open controllers by instance id, along with whether each
 * trigger is held; TranslateDeviceEvent handles keyboard, text, mouse and touch and keeps no
 * state. Keys and buttons go through lookup tables, and those without an entry are dropped.
 * Positions are flipped on the way, because SDL measures y from the top and the engine from the
 * bottom.
 */
#include "Engine/Host/Private/SdlEvents.h"

#include "Engine/Input/Input.h"

#include <algorithm>
#include <array>

namespace Axle::Host {
namespace {

/// A trigger pulled this far counts as pressed; SDL reports triggers from 0 to 32767.
constexpr int k_triggerThreshold = 16384;
constexpr float k_axisRange = 32767.0f;

struct KeyName {
    SDL_Keycode code;
    Key key;
};

// clang-format off
constexpr KeyName k_keys[] = {
    {SDLK_F1, Key::F1}, {SDLK_F2, Key::F2}, {SDLK_F3, Key::F3}, {SDLK_F4, Key::F4}, {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6}, {SDLK_F7, Key::F7}, {SDLK_F8, Key::F8}, {SDLK_F9, Key::F9}, {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11}, {SDLK_F12, Key::F12},
    {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down},
    {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_ESCAPE, Key::Escape}, {SDLK_SPACE, Key::Space},
    {SDLK_TAB, Key::Tab}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_INSERT, Key::Insert},
    {SDLK_HOME, Key::Home}, {SDLK_END, Key::End}, {SDLK_PAGEUP, Key::PageUp}, {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_COMMA, Key::Comma}, {SDLK_PERIOD, Key::Period}, {SDLK_MINUS, Key::Minus}, {SDLK_EQUALS, Key::Equals},
    {SDLK_SLASH, Key::Slash}, {SDLK_BACKSLASH, Key::Backslash}, {SDLK_SEMICOLON, Key::Semicolon},
    {SDLK_QUOTE, Key::Quote}, {SDLK_BACKQUOTE, Key::Backquote}, {SDLK_LEFTBRACKET, Key::LeftBracket},
    {SDLK_RIGHTBRACKET, Key::RightBracket}, {SDLK_KP_PLUS, Key::KeypadPlus}, {SDLK_KP_MINUS, Key::KeypadMinus},
    {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl}, {SDLK_LALT, Key::LeftAlt}, {SDLK_RALT, Key::RightAlt},
    {SDLK_MENU, Key::Menu}, {SDLK_APPLICATION, Key::Menu},
};

struct PadName {
    SDL_GameControllerButton button;
    PadButton pad;
};

// Face buttons are mapped by their place on the pad, not by their letter: SDL's A is the lowest of
// the four and becomes South.
constexpr PadName k_padButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South}, {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West}, {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start}, {SDL_CONTROLLER_BUTTON_BACK, PadButton::Select},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
};
// clang-format on

std::optional<Key> KeyOf(SDL_Keycode code) {
    // Letters are mapped by offset, so Key::A and the letters after it have to stay consecutive
    // and in alphabetical order. SDLK_c is 2 past SDLK_a and gives the key 2 past Key::A. The
    // digits below rely on the same rule from Key::Digit0.
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    const auto found = std::ranges::find(k_keys, code, &KeyName::code);
    return found == std::end(k_keys) ? std::nullopt : std::optional(found->key);
}

std::optional<PointerButton> PointerButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return PointerButton::Left;
    case SDL_BUTTON_RIGHT: return PointerButton::Right;
    case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
    default: return std::nullopt;
    }
}

} // namespace

// Closes what is still open, so it has to run while SDL's controller support is still up.
Gamepads::~Gamepads() {
    for (auto& [id, pad] : m_pads) {
        SDL_GameControllerClose(pad.controller);
    }
}

// Answers whether the event was a controller event at all, not whether it fed any input: an
// unmapped button or an unknown pad still answers true.
bool Gamepads::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Added(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Removed(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto found = std::ranges::find(k_padButtons, static_cast<SDL_GameControllerButton>(event.cbutton.button),
                                             &PadName::button);
        if (found != std::end(k_padButtons)) {
            FeedInput(InputEvents::PadChange{found->pad, event.type == SDL_CONTROLLERBUTTONDOWN});
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // Motion from a pad that is not open is dropped here, since there is no trigger state to
        // compare with. This also guarantees that FeedStick finds the id.
        const auto pad = m_pads.find(event.caxis.which);
        if (pad == m_pads.end()) {
            return true;
        }
        // Turns the trigger's range into single presses and releases by feeding only changes.
        // Values of 0, 20000, 30000 and 10000 in a row give nothing, a press, nothing and a
        // release; exactly 16384 does not yet count as pulled.
        const auto trigger = [&](bool& held, PadButton button) {
            const bool pulled = event.caxis.value > k_triggerThreshold;
            if (pulled != held) {
                held = pulled;
                FeedInput(InputEvents::PadChange{button, pulled});
            }
        };
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
            trigger(pad->second.leftTrigger, PadButton::LeftTrigger);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            trigger(pad->second.rightTrigger, PadButton::RightTrigger);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            // The event carries one axis only, while a stick move needs both, so FeedStick reads
            // the pair from the controller.
            FeedStick(event.caxis.which);
        }
        return true;
    }
    default: return false;
    }
}

// SDL gives a device index when a controller is added but an instance id in its later events, so
// the id is looked up here and used as the key.
void Gamepads::Added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (m_pads.contains(id)) {
        // SDL counts how often a controller is opened. Closing gives back only this extra opening,
        // and the one held in m_pads stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    m_pads[id].controller = controller;
    FeedInput(InputEvents::PadCount{static_cast<int>(m_pads.size())});
}

void Gamepads::Removed(SDL_JoystickID id) {
    const auto pad = m_pads.find(id);
    if (pad == m_pads.end()) {
        return;
    }
    // The controller is closed before its entry goes, as the entry holds the only pointer kept to
    // it. The count fed afterwards already leaves this pad out.
    SDL_GameControllerClose(pad->second.controller);
    m_pads.erase(pad);
    FeedInput(InputEvents::PadCount{static_cast<int>(m_pads.size())});
}

void Gamepads::FeedStick(SDL_JoystickID id) {
    SDL_GameController* controller = m_pads.at(id).controller;
    const auto axis = [&](SDL_GameControllerAxis which) {
        // SDL's axes run from -32768 to 32767, so the lowest value divides to slightly below -1
        // and is clamped. A stick pushed fully up reads -32768, becomes -1 and is fed as 1 after
        // the sign change.
        return std::clamp(SDL_GameControllerGetAxis(controller, which) / k_axisRange, -1.0f, 1.0f);
    };
    // SDL's y grows downwards.
    FeedInput(InputEvents::StickMove{Vec2(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY))});
}

void TranslateDeviceEvent(const SDL_Event& event, int displayWidth, int displayHeight) {
    // Measures y from the bottom edge: on a display 1080 high, an SDL y of 100 becomes 980.
    const auto fromTop = [&](float x, float y) { return Vec2(x, static_cast<float>(displayHeight) - y); };
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // SDL repeats the key-down event while a key is held. Only the first is passed on, so one
        // press gives one change.
        if (const auto key = KeyOf(event.key.keysym.sym); key && event.key.repeat == 0) {
            FeedInput(InputEvents::KeyChange{*key, event.type == SDL_KEYDOWN});
        }
        break;
    // Text comes separately from keys because SDL has already applied the layout and modifiers to
    // it. Held keys do repeat here.
    case SDL_TEXTINPUT: FeedInput(InputEvents::TextTyped{event.text.text}); break;
    case SDL_MOUSEMOTION:
        // Touches arrive as touches; SDL's mouse copies of them are left out.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            FeedInput(InputEvents::PointerMove{
                fromTop(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const auto button = PointerButtonOf(event.button.button);
            button && event.button.which != SDL_TOUCH_MOUSEID) {
            FeedInput(InputEvents::PointerChange{*button, event.type == SDL_MOUSEBUTTONDOWN});
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            FeedInput(InputEvents::Wheel{Vec2(event.wheel.preciseX, event.wheel.preciseY)});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // SDL gives finger positions as fractions of the window, so they are scaled before the
        // flip: y of 0.25 at a height of 1080 is 270 from the top and 810 from the bottom. Both
        // down and motion report the finger as touching.
        FeedInput(InputEvents::TouchChange{static_cast<int>(event.tfinger.fingerId),
                                           fromTop(event.tfinger.x * static_cast<float>(displayWidth),
                                                   event.tfinger.y * static_cast<float>(displayHeight)),
                                           event.type != SDL_FINGERUP});
        break;
    default: break;
    }
}

} // namespace Axle::Host
