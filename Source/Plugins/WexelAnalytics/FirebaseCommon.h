#pragma once

#include "Engine/Base/WorldLocal.h"
#include "Platform/AppAnalytics/AppAnalytics.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

/// The app analytics service's one-time dependency check, which gates every use of that service. Callers that come
/// before the answer wait in a queue and hear it in the order they came. Main thread only.
class FirebaseCheckAndFixDependencies {
public:
    using Callback = std::function<void(bool)>;

    static void StartDependencyCheck(Callback onComplete);

    static bool DependenciesCheckComplete() { return *m_dependenciesCheckComplete; }
    static bool DependenciesCheckStarted() { return *m_dependenciesCheckStarted; }
    static AppAnalytics::DependencyStatus DependencyStatus() { return *m_dependencyStatus; }
    /// Real seconds since the application started.
    static float DependenciesCheckStartedTimeSinceStartup() { return *m_dependenciesCheckStartedTimeSinceStartup; }
    static float DependenciesCheckCompleteTimeSinceStarted() { return *m_dependenciesCheckCompleteTimeSinceStarted; }

private:
    static void OnCheckComplete(AppAnalytics::DependencyStatus status);
    static void DebugLog(std::string_view text);

    inline static WorldLocal<bool> m_dependenciesCheckStarted{false};
    inline static WorldLocal<bool> m_dependenciesCheckComplete{false};
    inline static WorldLocal<AppAnalytics::DependencyStatus> m_dependencyStatus{
        AppAnalytics::DependencyStatus::UnavailableOther};
    inline static WorldLocal<float> m_dependenciesCheckStartedTimeSinceStartup{0.0f};
    inline static WorldLocal<float> m_dependenciesCheckCompleteTimeSinceStarted{0.0f};
    inline static WorldLocal<std::vector<Callback>> m_onCompleteCallbacks{};
    inline static WorldLocal<bool> m_enableDebugLogs{false};
};

/// The service's default app: what a successful start-up hands to the service's clients.
struct FirebaseAppHandle {
    std::string name = "[DEFAULT]";
};

/// The shared start-up of the app analytics service's clients: each registers once and hears, in registration order,
/// whether the dependency check succeeded, with the default app. Main thread only.
class FirebaseCommon {
public:
    using Callback = std::function<void(bool, const std::optional<FirebaseAppHandle>&)>;

    static void Initialize(Callback complete);
    static const std::optional<FirebaseAppHandle>& FirebaseApp() { return *g_firebaseApp; }

private:
    static void DependencyCheckComplete(bool success);

    inline static WorldLocal<std::optional<FirebaseAppHandle>> g_firebaseApp{};
    inline static WorldLocal<bool> m_hasBeenInitialized{false};
    inline static WorldLocal<bool> m_dependencyCheckComplete{false};
    inline static WorldLocal<bool> m_dependencyCheckSucceeded{false};
    inline static WorldLocal<std::vector<Callback>> m_complete{};
};

} // namespace Axle
