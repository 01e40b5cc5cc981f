#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// The app analytics service's start-up. Its dependency check answers on a later frame; the setting
/// "appAnalytics.dependencies" makes it succeed, fail or never answer. Each call is logged to
/// "Services/appanalytics.jsonl"; the user id and whether collection is on are kept in "Services/appanalytics.json"
/// across launches. Main thread only.
namespace Axle::AppAnalytics {

enum class DependencyStatus { Available = 0, UnavailableMissing = 1, UnavailableOther = 2 };

/// Checks that the service can run; the callback hears the answer on a later frame, or never.
void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete);

enum class LogLevel { Verbose, Debug, Info, Warning, Error, Assert };

/// One event parameter: an integer, a floating value or a text.
struct Parameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

void SetLogLevel(LogLevel level);
void SetAnalyticsCollectionEnabled(bool enabled);
/// Names and values go as they are: the service's limits are the caller's business.
void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
/// Sets each name to its value, in order.
void SetUserProperties(const std::vector<std::pair<std::string, std::string>>& properties);
void SetUserId(const std::string& id);

} // namespace Axle::AppAnalytics
