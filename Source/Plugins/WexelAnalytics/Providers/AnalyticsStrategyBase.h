#pragma once

#include "Plugins/WexelAnalytics/IAnalyticsProvider.h"

#include <string>
#include <string_view>

namespace Axle {

/// A service that ignores every call it does not override, with the session flag that every service has.
class AnalyticsStrategyBase : public IAnalyticsProvider {
public:
    bool IsSessionStarted() const override { return m_sessionStarted; }
    void SetIsSessionStarted(bool started) override { m_sessionStarted = started; }
    void Initialize(const AnalyticsProviderConfiguration*) override {}
    void StartSession() override {}
    void EndSession() override {}
    void SetSessionId(const std::string&) override {}
    void SetEventId(int) override {}
    void Log(const std::string&) override {}
    void Log(const std::string&, const TextDictionary&) override {}
    void Log(const std::string&, const ValueMap&) override {}
    void LogObject(const std::string&, AnalyticsRecord&) override {}
    void LogUserProperties(const ValueMap&) override {}
    void LogCurrencyGiven(const std::string&, int, const std::string&, float) override {}
    void LogPurchaseAttempt(const AnalyticsPurchaseData&) override {}
    void LogCurrencySpent(const std::string&, int, const std::string&, const std::string&, float) override {}
    void ApplicationPaused(bool) override {}
    void SetUserId(const std::string&) override {}
    void OnPrivacyDataUpdated(const PrivacyConsent::PrivacyConsentData&) override {}
    std::vector<std::string> GetDataProcessors() const override { return {}; }
    void EnableAgeRestrictions(bool) override {}
    void EnableNoTracking(bool) override {}

private:
    bool m_sessionStarted = false;
};

namespace AnalyticsText {

/// A value as the services write it: numbers in the invariant form, "True" or "False", empty text for null.
std::string ValueText(const Value& value);
/// The text parameters as typed ones, in their order.
ValueMap ToValueMap(const TextDictionary& parameters);
/// The prefix that a service's verbose lines carry: "<color=#ff00ff>WexelAnalytics[Name]</color>".
std::string VerbosePrefix(std::string_view providerName);

} // namespace AnalyticsText

} // namespace Axle
