#pragma once

#include <functional>
#include <string>

/// The game's analytics start-up: the hub with the services of this platform, the user and the session.
namespace Axle::GameAnalytics {

/// Makes the hub and starts it: in the editor with the console logger alone; on a device with product analytics,
/// attribution, app analytics, crash reports and support breadcrumbs, in that order. Fresh remote values call
/// `applyLatestABTestData`. The currency registry's grants and spends go to the hub from then on. Once per process.
void StartAnalyticsHub(const std::string& userId, std::function<void()> applyLatestABTestData);

} // namespace Axle::GameAnalytics
