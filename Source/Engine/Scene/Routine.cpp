/*
 * Passes waits and stop requests to the current Scheduler; Stop does nothing once the run's handle
 * no longer resolves.
 */
#include "Engine/Scene/Routine.h"

#include "Engine/Scene/Private/Scheduler.h"

namespace Axle {

void Wait::await_suspend(std::coroutine_handle<> waiting) const {
    Scheduler::Current().Suspend(*this, waiting);
}

void RoutineHandle::Stop() const {
    if (auto* run = dynamic_cast<RoutineRun*>(Object::Resolve(m_run))) {
        Scheduler::Current().Stop(*run);
    }
}

} // namespace Axle
