/*
 * Drives coroutines as routines that belong to components. Start runs a routine at once up to its
 * first wait, Suspend records that wait in the RoutineRun, and ResumeAfterFrame,
 * ResumeAfterFixedStep and ResumeAtEndOfFrame continue those whose wait is over. m_current is the
 * run being resumed, which tells Suspend whose wait it is given. End empties a slot of m_runs
 * without erasing it, so indexes hold while routines start and stop each other.
 */
#include "Engine/Base/Console.h"
#include "Engine/Scene/Private/Clock.h"
#include "Engine/Scene/Private/Scheduler.h"

namespace Axle {
namespace {

constexpr double k_timeTolerance = Clock::k_waitTolerance;

double GameNow() {
    const Clock& clock = Clock::Current();
    // A wait begun inside a fixed step counts from the time of that step, not of the frame.
    return clock.inFixedStep ? clock.stepNow : clock.now;
}

bool IsOver(const RoutineRun& run) {
    // End and Stop retire the run, after which its handle no longer resolves. That is how a
    // waiting routine learns that the other is over.
    return run.wait.kind == Wait::Kind::Routine && !Object::Resolve(run.wait.routine);
}

} // namespace

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (owner.m_destroyed || !owner.m_owner || !owner.m_owner->IsActive()) {
        throw std::logic_error("A routine cannot start on \"" + (owner.m_owner ? owner.Owner().FullName() : "") +
                               "\", which is inactive or destroyed");
    }
    auto run = std::make_unique<RoutineRun>(std::move(routine), owner);
    if (!run->Top()) {
        return {};
    }
    RoutineRun& started = *run;
    // Taken before Resume, because a routine that never waits is finished and freed by the time
    // Resume returns. The owner's count is raised first too, as End lowers it.
    const RoutineHandle handle(started.GetHandle());
    m_runs.push_back(std::move(run));
    ++owner.m_routineCount;
    Resume(started, started.Top());
    return handle;
}

void Scheduler::Resume(RoutineRun& run, std::coroutine_handle<> point) {
    run.running = true;
    // A routine may start another while it runs. The outer one is put back afterwards, so that its
    // own next wait is recorded on it.
    RoutineRun* const outer = std::exchange(m_current, &run);
    point.resume();
    m_current = outer;
    run.running = false;
    if (run.IsDone()) {
        if (const std::exception_ptr failure = run.Failure()) {
            Console::Guarded([&] { std::rethrow_exception(failure); });
        }
        End(run);
    } else if (run.stopped) {
        // Stop could not free a frame that was still running, so it left that to this point.
        End(run);
    }
}

void Scheduler::Suspend(const Wait& wait, std::coroutine_handle<> waiting) {
    if (!m_current) {
        throw std::logic_error("Only a routine that a component started can wait");
    }
    RoutineRun& run = *m_current;
    run.waiting = waiting;
    run.wait = wait;
    switch (wait.kind) {
    case Wait::Kind::EndOfFrame: run.since = m_frameEnds; break;
    case Wait::Kind::FixedStep: run.since = m_fixedSteps; break;
    case Wait::Kind::Seconds:
        run.since = Clock::Current().frames;
        run.due = GameNow() + wait.seconds;
        break;
    case Wait::Kind::RealSeconds:
        run.since = Clock::Current().frames;
        run.due = Time::RealNow() + wait.seconds;
        break;
    case Wait::Kind::NextFrame:
    case Wait::Kind::Routine: run.since = Clock::Current().frames; break;
    }
}

void Scheduler::Stop(RoutineRun& run) {
    if (run.stopped) {
        return;
    }
    run.stopped = true;
    run.EndNow();
    // Destroying a coroutine that is not suspended is undefined, so a routine that stops itself is
    // only marked here and ended by Resume.
    if (!run.running) {
        End(run);
    }
}

void Scheduler::StopAll(const Component& owner) {
    // The count spares the walk for an owner without routines. The index survives routines that
    // are started while others are being stopped.
    for (std::size_t i = 0; owner.m_routineCount > 0 && i < m_runs.size(); ++i) {
        if (RoutineRun* run = m_runs[i].get(); run && run->owner == &owner) {
            Stop(*run);
        }
    }
}

void Scheduler::StopEverything() {
    // Ending a routine destroys its locals, which may start new ones, so this repeats until every
    // slot is empty. It must be called from outside any routine, because a running one keeps its
    // slot.
    while (std::ranges::any_of(m_runs, [](const auto& run) { return run != nullptr; })) {
        for (std::size_t i = 0; i < m_runs.size(); ++i) {
            if (RoutineRun* run = m_runs[i].get()) {
                Stop(*run);
            }
        }
    }
    m_runs.clear();
}

void Scheduler::End(RoutineRun& run) {
    if (!run.stopped) {
        run.stopped = true;
        run.EndNow();
    }
    --run.owner->m_routineCount;
    const auto slot = std::ranges::find_if(m_runs, [&](const auto& held) { return held.get() == &run; });
    // The frame's locals are destroyed here and may start or stop routines, so the slot is emptied first.
    const std::unique_ptr<RoutineRun> ending = std::move(*slot);
}

template <class IsReady>
bool Scheduler::ResumeReady(const IsReady& isReady) {
    bool resumed = false;
    // The count is fixed first, so routines started during the pass are left out. Start has
    // already run them to their first wait.
    for (std::size_t i = 0, count = m_runs.size(); i < count; ++i) {
        RoutineRun* run = m_runs[i].get();
        if (run && !run->running && !run->stopped && isReady(*run)) {
            resumed = true;
            Resume(*run, run->waiting);
        }
    }
    std::erase(m_runs, nullptr);
    // ResumeAfterFrame repeats while this is true, so a chain of routines that each wait for the
    // next can unwind in one frame.
    return resumed;
}

void Scheduler::ResumeAfterFrame() {
    const Clock& clock = Clock::Current();
    const double real = Time::RealNow();
    ResumeReady([&](const RoutineRun& run) {
        // Even a wait of 0 seconds begun in frame 10 goes on in frame 11 at the earliest.
        const bool nextFrame = run.since < clock.frames;
        switch (run.wait.kind) {
        case Wait::Kind::NextFrame: return nextFrame;
        case Wait::Kind::Seconds: return nextFrame && clock.now + k_timeTolerance >= run.due;
        case Wait::Kind::RealSeconds: return nextFrame && real + k_timeTolerance >= run.due;
        case Wait::Kind::Routine: return IsOver(run);
        default: return false;
        }
    });
    // A routine that waits for one which ended just now goes on in this frame.
    while (ResumeReady(IsOver)) {
    }
}

void Scheduler::ResumeAfterFixedStep() {
    ResumeReady(
        [&](const RoutineRun& run) { return run.wait.kind == Wait::Kind::FixedStep && run.since < m_fixedSteps; });
}

void Scheduler::ResumeAtEndOfFrame() {
    // Raised before resuming. When it goes from 3 to 4, waits that recorded 3 go on, and one begun
    // during this pass records 4 and is left for the next.
    ++m_frameEnds;
    ResumeReady(
        [&](const RoutineRun& run) { return run.wait.kind == Wait::Kind::EndOfFrame && run.since < m_frameEnds; });
}

} // namespace Axle
