/*
 * Runs the callbacks of components in a fixed order. An enabled component first waits in
 * m_firstFrames for OnFirstFrame, then moves through m_joining into the list of each phase it is
 * not idle in. A pass merges and sorts the newcomers before it walks its list. One bit for each
 * list in m_listedPhases keeps a component from being entered twice.
 */
#include "Engine/Scene/Private/Scheduler.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Private/Clock.h"

namespace Axle {
namespace {

WorldLocal<Scheduler*> g_scheduler{nullptr};

} // namespace

Scheduler& Scheduler::Current() {
    if (!*g_scheduler) {
        throw std::logic_error("There is no World");
    }
    return **g_scheduler;
}

Scheduler::Scheduler() {
    *g_scheduler = this;
}

Scheduler::~Scheduler() {
    // Done while Current still finds this Scheduler, since the locals of ended routines may start
    // or stop others.
    StopEverything();
    *g_scheduler = nullptr;
}

void Scheduler::Enabled(Component& component) {
    // A component that is enabled again after its first frame goes straight back to the phases. If
    // its old entry is still in a list, the bit is set and Join leaves it there.
    if (component.m_hadFirstFrame) {
        Join(component);
    } else if (!(component.m_listedPhases & k_awaitingFirstFrame)) {
        component.m_listedPhases |= k_awaitingFirstFrame;
        m_firstFrames.push_back(&component);
    }
}

void Scheduler::Join(Component& component) {
    for (int phase = 0; phase < Component::PhaseCount; ++phase) {
        const auto bit = static_cast<std::uint8_t>(1 << phase);
        if (!(component.m_idlePhases & bit) && !(component.m_listedPhases & bit)) {
            component.m_listedPhases |= bit;
            m_joining[phase].push_back({component.Order(), component.m_serial, &component});
        }
    }
}

// Those enabled by a first-frame callback have theirs in the same pass.
void Scheduler::RunFirstFrames() {
    // Walked by index, because a callback may enable other components and so grow the vector.
    for (std::size_t i = 0; i < m_firstFrames.size(); ++i) {
        Component& component = *m_firstFrames[i];
        component.m_listedPhases &= ~k_awaitingFirstFrame;
        // A component disabled before its turn leaves the queue with its bit cleared, so the next
        // Enabled queues it again and it still gets its first frame.
        if (!component.m_running || component.m_hadFirstFrame) {
            continue;
        }
        component.m_hadFirstFrame = true;
        Console::Guarded([&] { component.OnFirstFrame(); });
        if (component.m_running) {
            Join(component);
        }
    }
    m_firstFrames.clear();
}

void Scheduler::RunFixedStep() {
    // Counted before the callbacks, so a routine that begins to wait during step 5 records 5 and
    // goes on after step 6, not after this one.
    ++m_fixedSteps;
    RunPhase(Component::FixedStep, &Component::OnFixedStep);
}

void Scheduler::RunUpdates() {
    RunPhase(Component::Update, &Component::OnUpdate);
}

void Scheduler::RunAfterFrames() {
    RunPhase(Component::AfterFrame, &Component::OnAfterFrame);
}

void Scheduler::MergeJoining(Phase phase) {
    std::vector<Entry>& joining = m_joining[phase];
    if (joining.empty()) {
        return;
    }
    std::vector<Entry>& list = m_lists[phase];
    list.insert(list.end(), joining.begin(), joining.end());
    joining.clear();
    // Equal orders fall back on the serial, so the sequence does not depend on when a component
    // joined.
    std::ranges::sort(list, [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });
}

// Components that join during the pass wait for the next one, so the list keeps its length while it is walked.
void Scheduler::RunPhase(Phase phase, void (Component::*callback)()) {
    MergeJoining(phase);
    std::vector<Entry>& list = m_lists[phase];
    const auto bit = static_cast<std::uint8_t>(1 << phase);
    bool dropped = false;
    for (Entry& entry : list) {
        Component& component = *entry.component;
        if (component.m_running) {
            Console::Guarded([&] { (component.*callback)(); });
        }
        // Tested after the callback, which may have disabled the component or left the phase idle.
        // Clearing the bit lets Join list it again, and the nulled entry is erased only once the
        // walk is over.
        if (!component.m_running || (component.m_idlePhases & bit)) {
            component.m_listedPhases &= ~bit;
            entry.component = nullptr;
            dropped = true;
        }
    }
    if (dropped) {
        std::erase_if(list, [](const Entry& entry) { return !entry.component; });
    }
}

void Scheduler::SweepDestroyed() {
    // Reads through every entry, so this must not run inside RunPhase, which leaves null entries
    // until its walk ends.
    const auto isGone = [](const Component* component) { return component->m_destroyed; };
    for (int phase = 0; phase < Component::PhaseCount; ++phase) {
        std::erase_if(m_lists[phase], [&](const Entry& entry) { return isGone(entry.component); });
        std::erase_if(m_joining[phase], [&](const Entry& entry) { return isGone(entry.component); });
    }
    std::erase_if(m_firstFrames, isGone);
}

} // namespace Axle
