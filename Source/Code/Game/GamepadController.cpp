/*
 * Keeps a connected flag in step with the input system's pad count through an endless polling
 * routine begun at creation, and maps control schemes to display text.
 */
#include "Code/Game/GamepadController.h"

#include "Engine/Base/Console.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"

#include <array>

namespace Axle {

AXLE_REGISTER(GamepadController, Component);

std::string_view GamepadController::ControlTypeText(ControlType type) {
    // Indexed by ControlType's numeric values, so the order must match the enum: TWO_BUTTONS is 3
    // and gives "Two Buttons".
    static constexpr std::array<std::string_view, 4> k_texts{"Normal Mode", "Swipe Mode", "Accelerometer",
                                                             "Two Buttons"};
    const auto index = static_cast<std::size_t>(type);
    // A value cast from outside the enum, such as 4, gives empty text instead of making at()
    // throw.
    return index < k_texts.size() ? k_texts.at(index) : std::string_view();
}

void GamepadController::OnCreate() {
    Owner().SetName(std::string(k_objectName));
    StartRoutine(CheckForControllers());
}

Routine GamepadController::CheckForControllers() {
    for (;;) {
        // Polling comes before the wait, so a pad already plugged in is noticed without a full
        // interval's delay.
        Poll();
        co_await Seconds(k_pollInterval);
    }
}

void GamepadController::Poll() {
    // Only whether any pad is there counts, not which.
    const bool anyPad = k_input.PadCount() > 0;
    // Acts only on a change, so a steady state logs nothing; a pad unplugged and replugged between
    // two polls goes unnoticed.
    if (m_connected && !anyPad) {
        m_connected = false;
        Console::Log("[GamepadController] - Gamepad Disconnected");
    } else if (!m_connected && anyPad) {
        m_connected = true;
        Console::Log("[GamepadController] - Gamepad Connected");
    }
}

} // namespace Axle
