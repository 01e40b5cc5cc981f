/*
 * Turns animator state callbacks into routed events, object deactivation or animator triggers. The
 * two behaviours that act at a state's end share a pair of helpers: AwaitEnd records the animator
 * on entry, and ReachedEnd reports the end once during the updates and drops the record. Entering
 * the state again arms it anew.
 */
#include "Code/Game/UI/Behaviours/UIBehaviours.h"

#include "Code/Game/UI/ScreenBase.h"
#include "Engine/Scene/Register.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(ScreenTransitionUIEventCodeBroadcast, UI::StateBehaviour);
AXLE_REGISTER(DisableObjectOnEndBehaviour, UI::StateBehaviour);
AXLE_REGISTER(SelectionBehaviour, UI::StateBehaviour);
AXLE_REGISTER(SwitchToAnimationOnEndBehaviour, UI::StateBehaviour);
AXLE_REGISTER(UIEventCodeBroadcast, Component);

namespace {

// The flag exists to run the lambda during static initialisation, which makes the enum known to
// the type registry.
[[maybe_unused]] const bool s_registered = [] {
    TypeRegistry::AddEnum<UIEventCode>();
    return true;
}();

void RouteScreenCode(const SerializableEnum& code, UI::Animator& animator) {
    // A value of -1 counts as no code, just like an unset one.
    if (!code.HasValue() || code.Enum().value == -1) {
        return;
    }
    ScreenBase* screen = animator.Owner().Find<ScreenBase>().Get();
    EventRouter::Global().RouteEvent(code.Enum(), screen);
}

/// Marks the animator as waiting for its state's end; true once, when the end has come.
bool ReachedEnd(std::vector<Ref<UI::Animator>>& waiting, UI::Animator& animator) {
    const auto found = std::ranges::find_if(waiting, [&](const Ref<UI::Animator>& a) { return a.Get() == &animator; });
    // A normalised time of 1 is one full play of the state: 0.99 still waits, 1.0 fires.
    if (found == waiting.end() || animator.NormalisedTime() < 1.0f) {
        return false;
    }
    // Without this the action would repeat on each later update while the state stays active.
    waiting.erase(found);
    return true;
}

void AwaitEnd(std::vector<Ref<UI::Animator>>& waiting, UI::Animator& animator) {
    // Recorded once at most, since a second record would fire the action a second time.
    if (std::ranges::none_of(waiting, [&](const Ref<UI::Animator>& a) { return a.Get() == &animator; })) {
        waiting.emplace_back(animator);
    }
}

} // namespace

void ScreenTransitionUIEventCodeBroadcast::OnStateEnter(UI::Animator& animator) {
    RouteScreenCode(m_stateEnterUIEventCode, animator);
}

void ScreenTransitionUIEventCodeBroadcast::OnStateExit(UI::Animator& animator) {
    RouteScreenCode(m_stateExitUIEventCode, animator);
}

void DisableObjectOnEndBehaviour::OnStateEnter(UI::Animator& animator) {
    AwaitEnd(m_waiting, animator);
}

void DisableObjectOnEndBehaviour::OnStateUpdate(UI::Animator& animator) {
    if (ReachedEnd(m_waiting, animator)) {
        animator.Owner().SetActive(false);
    }
}

void SelectionBehaviour::OnStateEnter(UI::Animator& /*animator*/) {
    if (!m_selectionEvent.empty()) {
        EventRouter::Global().RouteEvent(m_selectionEvent);
    }
}

void SwitchToAnimationOnEndBehaviour::OnStateEnter(UI::Animator& animator) {
    AwaitEnd(m_waiting, animator);
}

void SwitchToAnimationOnEndBehaviour::OnStateUpdate(UI::Animator& animator) {
    if (ReachedEnd(m_waiting, animator)) {
        animator.SetTrigger(m_stateToChangeTo);
    }
}

void UIEventCodeBroadcast::Broadcast() {
    EventRouter::Global().RouteEvent(m_eventCode);
}

} // namespace Axle
