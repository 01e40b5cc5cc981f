#pragma once

#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/SerializableEnum.h"
#include "Engine/UI/Animator.h"

namespace Axle {

/// On an animated screen's transition states: routes its code as the state starts or ends, with the screen on the
/// animator's object as payload, so that the screen manager hears when the animation begins and ends.
class ScreenTransitionUIEventCodeBroadcast : public UI::StateBehaviour {
public:
    AXLE_FIELDS(m_stateEnterUIEventCode, m_stateExitUIEventCode)

    void OnStateEnter(UI::Animator& animator) override;
    void OnStateExit(UI::Animator& animator) override;

    /// Either may be unset.
    SerializableEnum m_stateEnterUIEventCode;
    SerializableEnum m_stateExitUIEventCode;
};

/// Deactivates the animator's object once its state has played to the end.
class DisableObjectOnEndBehaviour : public UI::StateBehaviour {
public:
    AXLE_FIELDS()
    void OnStateEnter(UI::Animator& animator) override;
    void OnStateUpdate(UI::Animator& animator) override;

private:
    // Per animator: one instance serves every animator of the controller.
    std::vector<Ref<UI::Animator>> m_waiting;
};

/// Routes a string event as its state starts; the navigation listens for such names.
class SelectionBehaviour : public UI::StateBehaviour {
public:
    AXLE_FIELDS(m_selectionEvent)
    void OnStateEnter(UI::Animator& animator) override;

    std::string m_selectionEvent;
};

/// Sets a trigger once its state has played to the end.
class SwitchToAnimationOnEndBehaviour : public UI::StateBehaviour {
public:
    static constexpr std::string_view k_defaultAnimation = "Normal";
    AXLE_FIELDS(m_stateToChangeTo)
    void OnStateEnter(UI::Animator& animator) override;
    void OnStateUpdate(UI::Animator& animator) override;

    std::string m_stateToChangeTo{k_defaultAnimation};

private:
    std::vector<Ref<UI::Animator>> m_waiting;
};

/// Routes its code without a payload, from a button or an animation event. Only codes that take no payload fit.
class UIEventCodeBroadcast : public Component {
public:
    AXLE_FIELDS(m_eventCode)
    AXLE_METHODS(Broadcast)

    void Broadcast();

private:
    UIEventCode m_eventCode = UIEventCode::None;
};

} // namespace Axle
