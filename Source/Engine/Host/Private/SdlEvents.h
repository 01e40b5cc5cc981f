#pragma once

#include <SDL.h>

#include <map>

namespace Axle::Host {

/// The gamepads that are plugged in, opened as they arrive.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Answers whether the event was a gamepad's, having fed it to the input.
    bool Translate(const SDL_Event& event);

private:
    void Added(int deviceIndex);
    void Removed(SDL_JoystickID id);
    void FeedStick(SDL_JoystickID id);

    struct Pad {
        SDL_GameController* controller = nullptr;
        bool leftTrigger = false;
        bool rightTrigger = false;
    };
    std::map<SDL_JoystickID, Pad> m_pads;
};

/// Feeds a key, pointer, wheel, touch or text event to the input. The display's height turns SDL's top-down
/// positions into bottom-up ones.
void TranslateDeviceEvent(const SDL_Event& event, int displayWidth, int displayHeight);

} // namespace Axle::Host
