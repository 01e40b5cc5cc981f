#pragma once

#include "Plugins/WexelAnalytics/AnalyticsProvider.h"

#include <string>
#include <vector>

namespace Axle {

/// A service that writes down every call it gets, as "Call(arguments)".
class TestAnalyticsStrategy : public IAnalyticsProvider {
public:
    /// Calls of every test strategy, in order, each prefixed with its processor name.
    static std::vector<std::string>& Calls();

    explicit TestAnalyticsStrategy(std::string processor = "TestProcessor") : m_processor(std::move(processor)) {}

    bool IsSessionStarted() const override { return m_started; }
    void SetIsSessionStarted(bool started) override { m_started = started; }
    void Initialize(const AnalyticsProviderConfiguration* configuration) override;
    void StartSession() override { Note("StartSession"); }
    void EndSession() override { Note("EndSession"); }
    void SetSessionId(const std::string& sessionId) override { m_sessionId = sessionId; }
    void SetEventId(int eventId) override { m_eventId = eventId; }
    std::string GetProviderName() const override { return "Tester"; }
    void Log(const std::string& eventName) override { Note("Log(" + eventName + ")"); }
    void Log(const std::string& eventName, const TextDictionary& parameters) override;
    void Log(const std::string& eventName, const ValueMap& parameters) override;
    void LogObject(const std::string& eventName, AnalyticsRecord&) override { Note("LogObject(" + eventName + ")"); }
    void LogUserProperties(const ValueMap& properties) override;
    void LogCurrencyGiven(const std::string& currency, int amount, const std::string&, float) override {
        Note("Given(" + currency + "," + std::to_string(amount) + ")");
    }
    void LogPurchaseAttempt(const AnalyticsPurchaseData& data) override {
        Note("Purchase(" + data.TransactionID + ")");
    }
    void LogCurrencySpent(const std::string& currency, int amount, const std::string&, const std::string&,
                          float) override {
        Note("Spent(" + currency + "," + std::to_string(amount) + ")");
    }
    void ApplicationPaused(bool paused) override { Note(paused ? "Paused" : "Resumed"); }
    void SetUserId(const std::string& id) override { Note("User(" + id + ")"); }
    void OnPrivacyDataUpdated(const PrivacyConsent::PrivacyConsentData&) override { Note("Privacy"); }
    std::vector<std::string> GetDataProcessors() const override { return {m_processor}; }
    void EnableAgeRestrictions(bool enable) override { Note(enable ? "AgeRestricted(1)" : "AgeRestricted(0)"); }
    void EnableNoTracking(bool enable) override { Note(enable ? "NoTracking(1)" : "NoTracking(0)"); }

    int m_eventId = -1;
    std::string m_sessionId;

private:
    void Note(const std::string& call) { Calls().push_back(m_processor + ":" + call); }

    std::string m_processor;
    bool m_started = false;
};

/// A second processor name, so that masks and consent routing can tell two services apart.
class OtherTestAnalyticsStrategy : public TestAnalyticsStrategy {
public:
    OtherTestAnalyticsStrategy() : TestAnalyticsStrategy("OtherProcessor") {}
};

/// A strategy that cannot start.
class BrokenTestAnalyticsStrategy : public TestAnalyticsStrategy {
public:
    void Initialize(const AnalyticsProviderConfiguration*) override { throw std::runtime_error("no key"); }
};

template <class Strategy>
class BasicTestAnalyticsProvider : public AnalyticsProvider {
public:
    explicit BasicTestAnalyticsProvider(std::string name, bool withConfiguration = true) : m_name(std::move(name)) {
        SetProvider<Strategy>("TestAnalyticsStrategy");
        if (withConfiguration) {
            SetConfiguration(TryLoadSettingsForConfiguration<AmplitudeAnalyticsConfiguration>());
        }
    }
    std::string GetProviderName() const override { return m_name; }

private:
    std::string m_name;
};

class TestAnalyticsProvider : public BasicTestAnalyticsProvider<TestAnalyticsStrategy> {
public:
    static constexpr std::string_view Name = "TestAnalytics";
    TestAnalyticsProvider() : BasicTestAnalyticsProvider(std::string(Name)) {}
};

} // namespace Axle
