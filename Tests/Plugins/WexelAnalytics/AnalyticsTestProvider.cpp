#include "Tests/Plugins/WexelAnalytics/AnalyticsTestProvider.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/WorldLocal.h"

namespace Axle {

namespace {
WorldLocal<std::vector<std::string>> g_calls;
} // namespace

std::vector<std::string>& TestAnalyticsStrategy::Calls() {
    return *g_calls;
}

void TestAnalyticsStrategy::Initialize(const AnalyticsProviderConfiguration* configuration) {
    Note(configuration ? "Initialize(" + configuration->ProviderName + ")" : "Initialize(none)");
}

void TestAnalyticsStrategy::Log(const std::string& eventName, const TextDictionary& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters) {
        text += (text.empty() ? "" : ",") + key + "=" + value;
    }
    Note("Log(" + eventName + ";" + text + ")");
}

void TestAnalyticsStrategy::Log(const std::string& eventName, const ValueMap& parameters) {
    Note("LogTyped(" + eventName + ";" + Json::Write(Value(parameters)) + ")");
}

void TestAnalyticsStrategy::LogUserProperties(const ValueMap& properties) {
    Note("UserProperties(" + Json::Write(Value(properties)) + ")");
}

} // namespace Axle
