#pragma once

#include "Engine/Scene/Component.h"

#include <array>
#include <memory>
#include <vector>

namespace Axle {

/// A started routine: its coroutine, its owner and what it waits for.
class RoutineRun final : public Object {
public:
    RoutineRun(Routine routine, Component& owner) : routine(std::move(routine)), owner(&owner) {}

    std::coroutine_handle<> Top() const { return routine.m_frame; }
    bool IsDone() const { return routine.m_frame.done(); }
    std::exception_ptr Failure() const { return routine.m_frame.promise().exception; }
    void EndNow() { Retire(); }

    Routine routine;
    Component* owner;
    /// The innermost routine that waits, which may be one that the started routine awaits.
    std::coroutine_handle<> waiting;
    Wait wait{Wait::Kind::NextFrame};
    /// Game or real time at which a wait for seconds ends.
    double due = 0.0;
    /// The frame, or the count of passes, at which the wait began.
    std::int64_t since = 0;
    bool running = false;
    bool stopped = false;
};

/// The per-frame callbacks of components and the routines. One for each World.
///
/// A component joins a phase's list once it has had OnFirstFrame, unless the phase's default callback has already
/// marked it idle. Entries stay in place while a component is disabled and are dropped when a pass meets them, so a
/// steady frame neither sorts nor allocates.
class Scheduler {
public:
    static Scheduler& Current();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Called when a component's OnEnable has run.
    void Enabled(Component& component);
    void RunFirstFrames();
    void RunFixedStep();
    void RunUpdates();
    void RunAfterFrames();
    /// Drops entries of destroyed components, which must happen before their memory goes.
    void SweepDestroyed();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineRun& run);
    void StopAll(const Component& owner);
    /// Records what the running routine waits for; called as it suspends.
    void Suspend(const Wait& wait, std::coroutine_handle<> waiting);
    void ResumeAfterFrame();
    void ResumeAfterFixedStep();
    void ResumeAtEndOfFrame();
    /// Ends every routine, as the World does at its end.
    void StopEverything();

private:
    struct Entry {
        int order;
        std::uint64_t serial;
        Component* component;
    };
    using Phase = Component::Phase;
    static constexpr std::uint8_t k_awaitingFirstFrame = 1 << Component::PhaseCount;

    void Join(Component& component);
    void RunPhase(Phase phase, void (Component::*callback)());
    void MergeJoining(Phase phase);
    void Resume(RoutineRun& run, std::coroutine_handle<> point);
    void End(RoutineRun& run);
    template <class IsReady>
    bool ResumeReady(const IsReady& isReady);

    std::array<std::vector<Entry>, Component::PhaseCount> m_lists;
    std::array<std::vector<Entry>, Component::PhaseCount> m_joining;
    std::vector<Component*> m_firstFrames;

    std::vector<std::unique_ptr<RoutineRun>> m_runs;
    RoutineRun* m_current = nullptr;
    std::int64_t m_fixedSteps = 0;
    std::int64_t m_frameEnds = 0;
};

} // namespace Axle
