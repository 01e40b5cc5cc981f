#pragma once

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"
#include "Plugins/WexelAnalytics/Providers/AnalyticsStrategyBase.h"

namespace Axle {

class AppsflyerAnalyticsConfiguration;

/// Carries the hub's calls to the attribution service. The service is started once per process, whichever
/// instance comes first; that start makes the "AppsFlyerConversionData" object that receives its callbacks.
class AppsflyerAnalyticsStrategy : public AnalyticsStrategyBase {
public:
    static constexpr std::string_view DataProcessorId = "Appsflyer";

    /// Throws when no settings record is given: the dev key and app id come from it.
    void Initialize(const AnalyticsProviderConfiguration* configuration) override;
    void StartSession() override;
    void EndSession() override;
    std::string GetProviderName() const override { return "Appsflyer"; }
    void Log(const std::string& eventName) override;
    void Log(const std::string& eventName, const TextDictionary& parameters) override;
    void Log(const std::string& eventName, const ValueMap& parameters) override;
    void LogCurrencyGiven(const std::string& givenCurrency, int amount, const std::string& rewardType,
                          float bonus) override;
    void LogCurrencySpent(const std::string& spentCurrency, int amount, const std::string& type,
                          const std::string& name, float discount) override;
    void SetUserId(const std::string& id) override;
    std::vector<std::string> GetDataProcessors() const override { return {std::string(DataProcessorId)}; }

protected:
    void Message(std::string_view text) const;

    bool m_logging = false;

private:
    inline static WorldLocal<const AppsflyerAnalyticsConfiguration*> m_configuration{nullptr};
    inline static WorldLocal<bool> m_hasBeenInitialized{false};
};

/// Install conversion data and app-open attribution, replayed from the callback object and then followed.
class AppsflyerAttributionProvider : public AppsflyerAnalyticsStrategy, public IAttributionProvider {
public:
    const AttributionCallback& OnConversionDataReceived() const override { return m_onConversionDataReceived; }
    void SetOnConversionDataReceived(AttributionCallback callback) override {
        m_onConversionDataReceived = std::move(callback);
    }
    const AttributionCallback& OnAppOpenAttribution() const override { return m_onAppOpenAttribution; }
    void SetOnAppOpenAttribution(AttributionCallback callback) override {
        m_onAppOpenAttribution = std::move(callback);
    }
    /// Needs the callback object that the registered strategy made; warns and does nothing without it.
    void InitializeAttribution(const AnalyticsProviderConfiguration* config) override;
    void StartAttributionSession() override {}
    ValueMap GetConversionData() const override;
    ValueMap GetAttributionData() const override;
    bool ConversionReceived() const override { return m_conversionReceived; }
    void SetConversionReceived(bool received) override { m_conversionReceived = received; }
    bool AttributionReceived() const override { return m_attributionReceived; }
    void SetAttributionReceived(bool received) override { m_attributionReceived = received; }

    void ConversionDataReceived(bool success, const ValueMap& data);
    void AppOpenAttribution(bool success, const ValueMap& data);

private:
    AttributionCallback m_onConversionDataReceived;
    AttributionCallback m_onAppOpenAttribution;
    bool m_conversionReceived = false;
    bool m_attributionReceived = false;
};

/// Receives the attribution service's callbacks and keeps their data for those who ask later.
class WexelAnalyticsAppsFlyerEventBridge : public Component {
public:
    /// The enabled bridge; empty when none is.
    static Ref<WexelAnalyticsAppsFlyerEventBridge> Instance() { return *m_instance; }

    Event<bool, const ValueMap&> OnDidReceiveConversionData;
    Event<bool, const ValueMap&> OnAppOpenAttribution;

    bool ConversionReceived() const { return m_conversionReceived; }
    bool AttributionReceived() const { return m_attributionReceived; }
    const ValueMap& ConversionData() const { return m_conversionData; }
    const ValueMap& AttributionData() const { return m_attributionData; }

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    inline static WorldLocal<Ref<WexelAnalyticsAppsFlyerEventBridge>> m_instance{};

    bool m_conversionReceived = false;
    bool m_attributionReceived = false;
    ValueMap m_conversionData;
    ValueMap m_attributionData;
};

} // namespace Axle
