#pragma once

#include "Plugins/WexelAnalytics/Providers/AnalyticsStrategyBase.h"

namespace Axle {

class AmplitudeAnalyticsConfiguration;

/// Carries the hub's calls to the product analytics service. Without its settings record it cannot start; without
/// the service's instance it logs one error and then does nothing.
class AmplitudeAnalyticsStrategy : public AnalyticsStrategyBase {
public:
    static constexpr std::string_view DataProcessorId = "Amplitude";

    /// Throws when no settings record is given: the API key comes from it.
    void Initialize(const AnalyticsProviderConfiguration* configuration) override;
    void StartSession() override;
    void EndSession() override;
    std::string GetProviderName() const override { return "Amplitude"; }
    void Log(const std::string& eventName) override;
    void Log(const std::string& eventName, const TextDictionary& parameters) override;
    void Log(const std::string& eventName, const ValueMap& parameters) override;
    void LogUserProperties(const ValueMap& properties) override;
    void LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string& rewardType,
                          float bonus) override;
    void LogPurchaseAttempt(const AnalyticsPurchaseData& purchaseData) override;
    void LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                          const std::string& name, float discount) override;
    void ApplicationPaused(bool paused) override;
    void SetUserId(const std::string& id) override;
    std::vector<std::string> GetDataProcessors() const override { return {std::string(DataProcessorId)}; }

private:
    void Message(std::string_view text) const;

    const AmplitudeAnalyticsConfiguration* m_configuration = nullptr;
    bool m_hasInstance = false;
};

} // namespace Axle
