/*
 * Runs the Firebase dependency check once and passes its result through two queues. FirebaseCommon
 * collects its clients and registers a single callback with FirebaseCheckAndFixDependencies, which
 * keeps a queue of its own and starts the platform's check. Both store the result and set their
 * completion flag before running their queue, so a callback that registers another one gets it
 * answered immediately.
 */
#include "Plugins/WexelAnalytics/FirebaseCommon.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

namespace {

float SecondsSinceStartup() {
    return static_cast<float>(Time::RealNow());
}

/// Runs and empties a queue; callbacks queued meanwhile are answered at once by their callers' own path.
template <class Callback, class... Args>
void RunQueue(std::vector<Callback>& queue, const Args&... args) {
    const std::vector<Callback> waiting = std::move(queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    queue.clear();
    for (const Callback& callback : waiting) {
        if (callback) {
            callback(args...);
        }
    }
}

} // namespace

void FirebaseCheckAndFixDependencies::DebugLog(std::string_view text) {
    if (*m_enableDebugLogs) {
        Console::Log("FirebaseCheckAndFixDependencies " + std::string(text));
    }
}

void FirebaseCheckAndFixDependencies::StartDependencyCheck(Callback onComplete) {
    if (*m_dependenciesCheckComplete) {
        DebugLog("Dependency check complete. Calling callback immediately.");
        if (onComplete) {
            onComplete(*m_dependencyStatus == AppAnalytics::DependencyStatus::Available);
        }
        return;
    }
    // Queued before the check starts, so the caller is included however soon the answer comes. An
    // empty callback may be queued too; RunQueue skips it.
    m_onCompleteCallbacks->push_back(std::move(onComplete));
    if (*m_dependenciesCheckStarted) {
        DebugLog("Dependency check started. Storing callback to call when complete.");
        return;
    }
    DebugLog("Starting Firebase dependency check.");
    *m_dependenciesCheckStarted = true;
    *m_dependenciesCheckStartedTimeSinceStartup = SecondsSinceStartup();
    AppAnalytics::CheckAndFixDependencies(&OnCheckComplete);
}

// A failed check also counts as complete: it is not repeated, and later callers are told false at
// once.
void FirebaseCheckAndFixDependencies::OnCheckComplete(AppAnalytics::DependencyStatus status) {
    *m_dependenciesCheckCompleteTimeSinceStarted = SecondsSinceStartup();
    *m_dependenciesCheckComplete = true;
    *m_dependencyStatus = status;
    if (status != AppAnalytics::DependencyStatus::Available) {
        WexelCore::LogError("Could not resolve all Firebase dependencies: " + EnumName(status));
    }
    // Logged before the queue runs, while its size still gives the number of waiting callbacks.
    DebugLog("Dependency check finished with result " + EnumName(status) +
             ". Number of callbacks to invoke: " + std::to_string(m_onCompleteCallbacks->size()));
    RunQueue(*m_onCompleteCallbacks, status == AppAnalytics::DependencyStatus::Available);
}

void FirebaseCommon::Initialize(Callback complete) {
    if (*m_dependencyCheckComplete) {
        if (complete) {
            complete(*m_dependencyCheckSucceeded, *g_firebaseApp);
        }
        return;
    }
    m_complete->push_back(std::move(complete));
    // Only the first caller starts the check; later ones just wait in the queue.
    if (!*m_hasBeenInitialized) {
        *m_hasBeenInitialized = true;
        FirebaseCheckAndFixDependencies::StartDependencyCheck(&DependencyCheckComplete);
    }
}

void FirebaseCommon::DependencyCheckComplete(bool success) {
    if (!success) {
        WexelCore::LogError("Firebase: Could not resolve all Firebase dependencies.");
    }
    *g_firebaseApp = FirebaseAppHandle{};
    *m_dependencyCheckSucceeded = success;
    *m_dependencyCheckComplete = true;
    // The flags are already set here, so an Initialize call made from a callback is answered
    // directly instead of joining a queue that will not run again.
    RunQueue(*m_complete, success, *g_firebaseApp);
}

} // namespace Axle
