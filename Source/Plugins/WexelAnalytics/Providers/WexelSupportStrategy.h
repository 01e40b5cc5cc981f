/*
 * Declares two analytics strategies that overwrite the same base calls but deliver them
 * differently. WexelSupportStrategy reduces each call to one line for LeaveBreadcrumb and has no
 * fields of its own. EditorAnalyticStrategy formats the calls for Print, whose output depends on a
 * flag that Initialize takes from the settings record.
 */
#pragma once

#include "Plugins/WexelAnalytics/Providers/AnalyticsStrategyBase.h"

namespace Axle {

/// Leaves a breadcrumb in customer support for every analytics event, so that a conversation shows what the player
/// did last. Only names go: parameters and records are left out.
class WexelSupportStrategy : public AnalyticsStrategyBase {
public:
    std::string GetProviderName() const override { return "WexelSupport"; }
    void Log(const std::string& eventName) override { LeaveBreadcrumb(eventName); }
    // The parameters are dropped, so an event leaves the same breadcrumb with or without them.
    void Log(const std::string& eventName, const TextDictionary&) override { LeaveBreadcrumb(eventName); }
    void Log(const std::string& eventName, const ValueMap&) override { LeaveBreadcrumb(eventName); }
    // The record is never converted to a value here, so logging an object costs no more than
    // logging its name.
    void LogObject(const std::string& eventName, AnalyticsRecord&) override { LeaveBreadcrumb(eventName); }
    void LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string& rewardType,
                          float bonus) override;
    void LogPurchaseAttempt(const AnalyticsPurchaseData& purchaseData) override;
    void LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                          const std::string& name, float discount) override;

private:
    // Static because it needs nothing from the strategy: the support instance is looked up at the
    // time of the call.
    static void LeaveBreadcrumb(const std::string& text);
};

/// Prints every analytics call to the console, while its settings record asks for that.
class EditorAnalyticStrategy : public AnalyticsStrategyBase {
public:
    void Initialize(const AnalyticsProviderConfiguration* configuration) override;
    void StartSession() override;
    void EndSession() override;
    // Stores the id without printing it, unlike SetUserId, which prints its id and stores nothing.
    void SetSessionId(const std::string& sessionId) override { m_sessionId = sessionId; }
    void SetEventId(int eventId) override { m_eventId = eventId; }
    std::string GetProviderName() const override { return "Editor"; }
    void Log(const std::string& eventName) override;
    void Log(const std::string& eventName, const TextDictionary& parameters) override;
    void Log(const std::string& eventName, const ValueMap& parameters) override;
    void LogObject(const std::string& eventName, AnalyticsRecord& dataObject) override;
    void LogUserProperties(const ValueMap& properties) override;
    void LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string& rewardType,
                          float bonus) override;
    void LogPurchaseAttempt(const AnalyticsPurchaseData& purchaseData) override;
    void LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                          const std::string& name, float discount) override;
    void SetUserId(const std::string& id) override;
    void EnableAgeRestrictions(bool enable) override;
    void EnableNoTracking(bool enable) override;

private:
    // The one place that tests m_logging, so a new method should write through it to respect the
    // setting.
    void Print(std::string_view text) const;

    // Stays false until Initialize receives an EditorProviderConfiguration with LogEventsToConsole
    // set.
    bool m_logging = false;
    std::string m_sessionId;
    int m_eventId = 0;
};

} // namespace Axle
