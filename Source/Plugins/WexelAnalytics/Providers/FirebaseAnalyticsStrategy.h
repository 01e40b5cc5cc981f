#pragma once

#include "Engine/Base/Console.h"
#include "Plugins/WexelAnalytics/FirebaseCommon.h"
#include "Plugins/WexelAnalytics/Providers/AnalyticsStrategyBase.h"

#include <memory>

namespace Axle {

/// Carries the hub's calls to the app analytics service, within the service's published limits: names keep only
/// letters, digits and "_" and are cut to 40 (24 for user properties), text values to 100 (36), and an event
/// carries at most 25 parameters. Purchases and currency go under the service's own recommended names.
class FirebaseAnalyticsStrategy : public AnalyticsStrategyBase {
public:
    static constexpr std::string_view DataProcessorId = "Firebase";
    static constexpr std::size_t k_maxParameters = 25;

    /// Throws when no settings record is given.
    void Initialize(const AnalyticsProviderConfiguration* configuration) override;
    void StartSession() override { SetIsSessionStarted(true); }
    void EndSession() override { SetIsSessionStarted(false); }
    void SetSessionId(const std::string& sessionId) override { m_sessionId = sessionId; }
    std::string GetProviderName() const override { return "Firebase"; }
    void Log(const std::string& eventName) override;
    void Log(const std::string& eventName, const TextDictionary& parameters) override;
    void Log(const std::string& eventName, const ValueMap& parameters) override;
    void LogUserProperties(const ValueMap& properties) override;
    void LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string& rewardType,
                          float bonus) override;
    void LogPurchaseAttempt(const AnalyticsPurchaseData& purchaseData) override;
    void LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                          const std::string& name, float discount) override;
    void SetUserId(const std::string& id) override;
    std::vector<std::string> GetDataProcessors() const override { return {std::string(DataProcessorId)}; }

private:
    void OnFirebaseStarted(bool success, const std::optional<FirebaseAppHandle>& app);

    bool m_bFirebaseLogging = false;
    std::string m_sessionId;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class FirebaseCrashlyticsConfiguration;

/// Mirrors log lines, exceptions the loop caught and analytics events into the crash reports, each kind as the
/// settings record allows, once the service's start-up has answered.
class FirebaseCrashlyticsStrategy : public AnalyticsStrategyBase {
public:
    FirebaseCrashlyticsStrategy() = default;
    FirebaseCrashlyticsStrategy(const FirebaseCrashlyticsStrategy&) = delete;
    FirebaseCrashlyticsStrategy& operator=(const FirebaseCrashlyticsStrategy&) = delete;
    ~FirebaseCrashlyticsStrategy() override;

    /// Throws when no settings record is given.
    void Initialize(const AnalyticsProviderConfiguration* configuration) override;
    void StartSession() override { SetIsSessionStarted(true); }
    void EndSession() override { SetIsSessionStarted(false); }
    std::string GetProviderName() const override { return "Crashlytics"; }
    void Log(const std::string& eventName) override;
    void Log(const std::string& eventName, const TextDictionary& parameters) override;
    void Log(const std::string& eventName, const ValueMap& parameters) override;
    void LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string& rewardType,
                          float bonus) override;
    void LogPurchaseAttempt(const AnalyticsPurchaseData& purchaseData) override;
    void LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                          const std::string& name, float discount) override;
    void SetUserId(const std::string& id) override;

    /// One engine log line, as its kind's flag allows.
    void OnLogEvent(Console::Level type, std::string_view message);
    void LogToCrashlytics(const std::string& message);
    bool IsReady() const { return m_firebaseCrashlyticsReady; }

private:
    void OnFirebaseStarted(bool success, const std::optional<FirebaseAppHandle>& app);
    void FirebaseLog(std::string_view text) const;

    bool m_logging = false;
    const FirebaseCrashlyticsConfiguration* m_configuration = nullptr;
    bool m_firebaseCrashlyticsReady = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Axle
