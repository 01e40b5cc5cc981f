#include "Code/Game/GameAnalytics.h"

#include "Plugins/WexelAnalytics/AnalyticsProviderDescriptors.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelStore/WexelCurrency.h"

namespace Axle::GameAnalytics {

namespace {

/// Hands the currency registry's reports to the hub.
class CurrencyAnalytics : public WexelCurrency::IAnalytics {
public:
    void LogCurrencyGiven(const std::string& currency, std::int32_t amount, const std::string& rewardType,
                          float bonus) override {
        if (const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get()) {
            hub->LogCurrencyGiven(currency, amount, rewardType, bonus);
        }
    }
    void LogCurrencySpent(const std::string& currency, std::int32_t amount, const std::string& itemType,
                          const std::string& item, float discount) override {
        if (const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get()) {
            hub->LogCurrencySpent(currency, amount, itemType, item, discount);
        }
    }
    void LogCurrencyBalance(const std::string& currency, std::int32_t balance) override {
        if (const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get()) {
            hub->LogCurrencyBalance(currency, balance);
        }
    }
};

WorldLocal<CurrencyAnalytics> g_currencyAnalytics;

AnalyticsProviders ServicesOfThisPlatform() {
    if (AnalyticsProvider::GetPlatformType() == AnalyticsProviderConfiguration::PlatformType::Editor) {
        return {std::make_shared<EditorAnalyticsProvider>()};
    }
    return {std::make_shared<AmplitudeAnalyticsProvider>(), std::make_shared<AppsflyerAnalyticsProvider>(),
            std::make_shared<FirebaseAnalyticsProvider>(), std::make_shared<FirebaseCrashlyticsProvider>(),
            std::make_shared<WexelSupportAnalyticsProvider>()};
}

} // namespace

void StartAnalyticsHub(const std::string& userId, std::function<void()> applyLatestABTestData) {
    WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
    AnalyticsConfigurationBuilder builder;
    builder.VerboseLogging(WexelCore::IsDevelopmentBuild())
        .WithAnalyticsProviders(ServicesOfThisPlatform())
        .AutoInitializeAttribution(true)
        .LogAdRevenue(true)
        .LogStoreAnalytics(true);
    hub.Init(builder.Build());
    if (applyLatestABTestData) {
        hub.ABTestDataReceived.Add(std::move(applyLatestABTestData));
    }
    hub.SetUserID(userId);
    hub.StartSession();
    WexelCurrency::SetAnalytics(&*g_currencyAnalytics);
}

} // namespace Axle::GameAnalytics
