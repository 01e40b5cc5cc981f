/*
 * Forwards a component's enabling, destruction, routines and searches to the current Lifecycle or
 * Scheduler; the enabled flag is the one thing changed here directly.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Scene/Private/Lifecycle.h"
#include "Engine/Scene/Private/Scheduler.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(Component, Component);

void Component::SetEnabled(bool enabled) {
    // The exchange stores the flag before the other tests, so a component without an owner or on a
    // template still keeps the setting and only the Lifecycle call is skipped.
    if (std::exchange(m_enabled, enabled) == enabled || !m_owner || m_owner->IsTemplate()) {
        return;
    }
    Lifecycle& lifecycle = Lifecycle::Current();
    if (enabled) {
        lifecycle.Enable(*this);
    } else {
        lifecycle.Disable(*this);
    }
}

void Component::Destroy() {
    Lifecycle::Current().Destroy(*this);
}

void Component::DestroyNow() {
    Lifecycle::Current().DestroyNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Scheduler::Current().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Scheduler::Current().StopAll(*this);
}

namespace Detail {

std::vector<Component*> FindComponents(bool (*isWanted)(Component*), Inactive inactive) {
    return Lifecycle::Current().Find(isWanted, inactive);
}

} // namespace Detail
} // namespace Axle
