#include "Platform/AppAnalytics/AppAnalytics.h"

#include "Engine/Base/Names.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/World.h"
#include "Platform/ServiceLog.h"

namespace Axle::AppAnalytics {

namespace {

enum class CheckAnswer { Succeed, Fail, Never };

const Setting k_answer{"appAnalytics.dependencies", CheckAnswer::Succeed,
                       "How the app analytics dependency check answers: Succeed, Fail or Never"};

constexpr std::string_view k_service = "appanalytics";

} // namespace

void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) {
    const CheckAnswer answer = k_answer();
    ServiceLog::Append(k_service, "checkDependencies", {{"answer", Value(EnumName(answer))}});
    if (answer == CheckAnswer::Never) {
        return;
    }
    const DependencyStatus status =
        answer == CheckAnswer::Succeed ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    World::Post([onComplete = std::move(onComplete), status] {
        ServiceLog::Append(k_service, "dependenciesChecked", {{"status", Value(EnumName(status))}});
        onComplete(status);
    });
}

namespace {

/// The kept state, with one field of it changed.
void Keep(std::string_view key, Value value) {
    Value state = ServiceLog::ReadState(k_service).value_or(Value(ValueMap{}));
    state.AsMap()[key] = std::move(value);
    ServiceLog::WriteState(k_service, state);
}

Value ParameterValue(const Parameter& parameter) {
    return std::visit([](const auto& value) { return Value(value); }, parameter.value);
}

} // namespace

void SetLogLevel(LogLevel level) {
    ServiceLog::Append(k_service, "setLogLevel", {{"level", Value(EnumName(level))}});
}

void SetAnalyticsCollectionEnabled(bool enabled) {
    Keep("collectionEnabled", Value(enabled));
    ServiceLog::Append(k_service, "setAnalyticsCollectionEnabled", {{"enabled", Value(enabled)}});
}

void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    ValueMap values;
    for (const Parameter& parameter : parameters) {
        values.Append(parameter.name, ParameterValue(parameter));
    }
    ServiceLog::Append(k_service, "logEvent", {{"event", Value(name)}, {"parameters", Value(std::move(values))}});
}

void SetUserProperties(const std::vector<std::pair<std::string, std::string>>& properties) {
    ValueMap values;
    for (const auto& [name, value] : properties) {
        values[name] = Value(value);
    }
    ServiceLog::Append(k_service, "setUserProperties", {{"properties", Value(std::move(values))}});
}

void SetUserId(const std::string& id) {
    Keep("userId", Value(id));
    ServiceLog::Append(k_service, "setUserId", {{"userId", Value(id)}});
}

} // namespace Axle::AppAnalytics
