#pragma once

#include "Engine/Scene/Component.h"

#include <string_view>

namespace Axle {

namespace UI {
class Selectable;
}

/// Watches whether a gamepad is connected, and holds the control scheme and the UI control mode that the menus set.
/// Game creates one on an object of its own unless its scene provides one.
class GamepadController : public Component {
public:
    enum class ControlType { DPAD = 0, SWIPE = 1, ACCELEROMETER = 2, TWO_BUTTONS = 3 };
    enum class UIMode { None = 0, Enabled = 1, Disabled = 2 };

    AXLE_FIELDS(m_connected, m_controlType, m_uiMode)

    static constexpr std::string_view k_objectName = "GamepadController";
    /// Seconds of game time between polls; the poll stands still while the game is paused at time scale 0.
    static constexpr float k_pollInterval = 1.0f;

    bool IsConnected() const { return m_connected; }
    ControlType Control() const { return m_controlType; }
    void SetControl(ControlType type) { m_controlType = type; }
    UIMode UIControlMode() const { return m_uiMode; }
    /// Screens call it as they gain focus and leave; the HUD as it switches its controls.
    void EnableUIControl(bool enable) { m_uiMode = enable ? UIMode::Enabled : UIMode::Disabled; }

    /// The menus hand over their first control; gamepad focus is the event system's, so nothing is kept.
    void SetFirstSelectedItem(const Ref<UI::Selectable>& /*selectable*/) {}
    void SetSelectedGameObject(const Ref<UI::Selectable>& /*selectable*/) {}
    bool IsSelectedGameObject(const Ref<UI::Selectable>& /*selectable*/) const { return false; }

    /// What the pause screen shows for a scheme while a gamepad is connected.
    static std::string_view ControlTypeText(ControlType type);

protected:
    void OnCreate() override;

private:
    /// Polls for as long as the controller lives.
    Routine CheckForControllers();
    void Poll();

    bool m_connected = false;
    ControlType m_controlType = ControlType::TWO_BUTTONS;
    UIMode m_uiMode = UIMode::None;
};

} // namespace Axle
