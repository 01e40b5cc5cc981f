#pragma once

#include <functional>

/// The app analytics service's start-up. Its dependency check answers on a later frame; the setting
/// "appAnalytics.dependencies" makes it succeed, fail or never answer. Each call is logged to
/// "Services/appanalytics.jsonl". Main thread only.
namespace Axle::AppAnalytics {

enum class DependencyStatus { Available = 0, UnavailableMissing = 1, UnavailableOther = 2 };

/// Checks that the service can run; the callback hears the answer on a later frame, or never.
void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete);

} // namespace Axle::AppAnalytics
