#include "Plugins/WexelAnalytics/Providers/WexelSupportStrategy.h"

#include "Engine/Base/NumberText.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderConfiguration.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSupport/WexelSupport.h"

#include <fmt/core.h>

namespace Axle {

void WexelSupportStrategy::LeaveBreadcrumb(const std::string& text) {
    if (const Ref<WexelSupport> support = WexelSingleton<WexelSupport>::Get()) {
        support->LeaveBreadcrumb(text);
    }
}

void WexelSupportStrategy::LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string&, float) {
    LeaveBreadcrumb("CurrencyGiven." + givenCurrency + std::to_string(amount));
}

void WexelSupportStrategy::LogPurchaseAttempt(const AnalyticsPurchaseData& purchaseData) {
    LeaveBreadcrumb("IAP." + purchaseData.ProductID);
}

void WexelSupportStrategy::LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string&,
                                            const std::string& name, float) {
    LeaveBreadcrumb(fmt::format("Spent {} {} on {}", amount, spentCurrency, name));
}

void EditorAnalyticStrategy::Initialize(const AnalyticsProviderConfiguration* configuration) {
    const auto* settings = dynamic_cast<const EditorProviderConfiguration*>(configuration);
    m_logging = settings && settings->LogEventsToConsole;
}

void EditorAnalyticStrategy::Print(std::string_view text) const {
    if (m_logging) {
        WexelCore::Log(AnalyticsText::VerbosePrefix("EditorAnalytics") + " " + std::string(text));
    }
}

void EditorAnalyticStrategy::StartSession() {
    Print("StartSession");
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
    std::string text = fmt::format("Analytics Event: {}\n", eventName);
    for (const auto& [key, value] : parameters) {
        text += fmt::format("\t{} => {}\n", key, value);
    }
    Print(text);
}

void EditorAnalyticStrategy::Log(const std::string& eventName, const ValueMap& parameters) {
    std::string text = fmt::format("Analytics Event: {}\n", eventName);
    for (const auto& [key, value] : parameters) {
        text += fmt::format("\t{} => {}\n", key, AnalyticsText::ValueText(value));
    }
    Print(text);
}

void EditorAnalyticStrategy::LogObject(const std::string& eventName, AnalyticsRecord& dataObject) {
    Print(fmt::format("Log ({}) => ({})", eventName, AnalyticsText::ValueText(dataObject.ToValue())));
}

void EditorAnalyticStrategy::LogUserProperties(const ValueMap& properties) {
    Log("User Properties Updated", properties);
}

void EditorAnalyticStrategy::LogCurrencyGiven(const std::string&, int amount, const std::string& rewardType,
                                              float bonus) {
    Print(fmt::format("CurrencyGiven. Amount: {}, RewardType: {}, Bonus: {}", amount, rewardType, FloatText(bonus)));
}

void EditorAnalyticStrategy::LogPurchaseAttempt(const AnalyticsPurchaseData& data) {
    Print(fmt::format("PurchaseAttempt id: {}, IAP {}, price : {}", data.ProductID, data.GameItem,
                      DoubleText(data.LocalPrice)));
}

void EditorAnalyticStrategy::LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                                              const std::string& name, float discount) {
    Print(fmt::format("LogCurrencySpent Spent: {}, Amount: {}, Type: {}, Name: {}, Discount: {})", spentCurrency,
                      amount, type, name, FloatText(discount)));
}

void EditorAnalyticStrategy::SetUserId(const std::string& id) {
    Print("SetUserId (" + id + ")");
}

void EditorAnalyticStrategy::EnableAgeRestrictions(bool enable) {
    Print(fmt::format("EnableAgeRestrictions({})", BoolText(enable)));
}

void EditorAnalyticStrategy::EnableNoTracking(bool enable) {
    Print(fmt::format("EnableNoTracking({})", BoolText(enable)));
}

} // namespace Axle
