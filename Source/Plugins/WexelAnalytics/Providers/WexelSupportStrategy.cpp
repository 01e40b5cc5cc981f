/*
 * Writes analytics calls out as short readable texts for two receivers. The support strategy sends
 * currency and purchase calls through LeaveBreadcrumb, which looks up the support singleton each
 * time. The editor strategy sends its calls through Print, which tests the flag set by Initialize,
 * so nothing is printed before that. The editor methods build their text first and leave the
 * decision to Print.
 */
#include "Plugins/WexelAnalytics/Providers/WexelSupportStrategy.h"

#include "Engine/Base/Format.h"
#include "Engine/Base/NumberText.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderConfiguration.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSupport/WexelSupport.h"

#include <fmt/core.h>

namespace Axle {

void WexelSupportStrategy::LeaveBreadcrumb(const std::string& text) {
    // Without a support instance the breadcrumb is dropped; nothing is queued for later.
    if (const Ref<WexelSupport> support = WexelSingleton<WexelSupport>::Get()) {
        support->LeaveBreadcrumb(text);
    }
}

void WexelSupportStrategy::LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string&, float) {
    // The amount follows the currency with no separator: 50 of "Gold" gives
    // "CurrencyGiven.Gold50".
    LeaveBreadcrumb("CurrencyGiven." + givenCurrency + std::to_string(amount));
}

void WexelSupportStrategy::LogPurchaseAttempt(const AnalyticsPurchaseData& purchaseData) {
    // The Successful flag is not consulted, so a failed attempt leaves a breadcrumb too.
    LeaveBreadcrumb("IAP." + purchaseData.ProductID);
}

void WexelSupportStrategy::LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string&,
                                            const std::string& name, float) {
    // For example, 30, "Gems" and "Sword" give "Spent 30 Gems on Sword".
    LeaveBreadcrumb(Format("Spent {0} {1} on {2}", amount, spentCurrency, name));
}

void EditorAnalyticStrategy::Initialize(const AnalyticsProviderConfiguration* configuration) {
    const auto* settings = dynamic_cast<const EditorProviderConfiguration*>(configuration);
    // A null record, or one of another type, makes the cast give null and leaves printing off
    // instead of throwing.
    m_logging = settings && settings->LogEventsToConsole;
}

void EditorAnalyticStrategy::Print(std::string_view text) const {
    if (m_logging) {
        WexelCore::Log(AnalyticsText::VerbosePrefix("EditorAnalytics") + " " + std::string(text));
    }
}

void EditorAnalyticStrategy::StartSession() {
    Print("StartSession");
    // The session state changes even while printing is off.
    SetIsSessionStarted(true);
}

void EditorAnalyticStrategy::EndSession() {
    Print("EndSession");
    SetIsSessionStarted(false);
}

void EditorAnalyticStrategy::Log(const std::string& eventName) {
    Print("Analytics event: (" + eventName + ")");
}

void EditorAnalyticStrategy::Log(const std::string& eventName, const TextDictionary& parameters) {
    // The event and its parameters, one indented line each, are gathered into a single text, so
    // the prefix is printed once per event.
    std::string text = Format("Analytics Event: {0}\n", eventName);
    for (const auto& [key, value] : parameters) {
        text += Format("\t{0} => {1}\n", key, value);
    }
    Print(text);
}

void EditorAnalyticStrategy::Log(const std::string& eventName, const ValueMap& parameters) {
    std::string text = Format("Analytics Event: {0}\n", eventName);
    for (const auto& [key, value] : parameters) {
        text += Format("\t{0} => {1}\n", key, AnalyticsText::ValueText(value));
    }
    Print(text);
}

void EditorAnalyticStrategy::LogObject(const std::string& eventName, AnalyticsRecord& dataObject) {
    // ToValue runs even while printing is off, because the argument is built before Print tests
    // the flag.
    Print(Format("Log ({0}) => ({1})", eventName, AnalyticsText::ValueText(dataObject.ToValue())));
}

void EditorAnalyticStrategy::LogUserProperties(const ValueMap& properties) {
    // Reuses the event layout, with a fixed title in place of an event name.
    Log("User Properties Updated", properties);
}

void EditorAnalyticStrategy::LogCurrencyGiven(const std::string&, int amount, const std::string& rewardType,
                                              float bonus) {
    Print(Format("CurrencyGiven. Amount: {0}, RewardType: {1}, Bonus: {2}", amount, rewardType, FloatText(bonus)));
}

void EditorAnalyticStrategy::LogPurchaseAttempt(const AnalyticsPurchaseData& data) {
    Print(Format("PurchaseAttempt id: {0}, IAP {1}, price : {2}", data.ProductID, data.GameItem,
                 DoubleText(data.LocalPrice)));
}

void EditorAnalyticStrategy::LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                                              const std::string& name, float discount) {
    Print(Format("LogCurrencySpent Spent: {0}, Amount: {1}, Type: {2}, Name: {3}, Discount: {4})", spentCurrency,
                 amount, type, name, FloatText(discount)));
}

void EditorAnalyticStrategy::SetUserId(const std::string& id) {
    Print("SetUserId (" + id + ")");
}

void EditorAnalyticStrategy::EnableAgeRestrictions(bool enable) {
    // Only reports the request; no state of the strategy changes.
    Print(Format("EnableAgeRestrictions({0})", BoolText(enable)));
}

void EditorAnalyticStrategy::EnableNoTracking(bool enable) {
    Print(Format("EnableNoTracking({0})", BoolText(enable)));
}

} // namespace Axle
