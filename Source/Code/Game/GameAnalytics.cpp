#include "Code/Game/GameAnalytics.h"

#include "Code/Game/GameMenuAnalytics.h"
#include "Code/Game/Player/PlayerServices.h"
#include "Code/Game/Truck/TruckServices.h"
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

/// The remote values as the player reads them: a value that does not parse gives the default, as in the hub.
class PlayerRemoteValues : public PlayerServices::IRemoteValues {
public:
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get();
        return hub ? hub->GetABTestAttributeString(key, fallback) : fallback;
    }
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override {
        const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get();
        return hub ? hub->GetABTestAttributeInt(key, fallback) : fallback;
    }
};

WorldLocal<PlayerRemoteValues> g_playerRemoteValues;
WorldLocal<MenuAnalyticsServices> g_menuServices;

float RemoteFloat(const std::string& key, float fallback) {
    const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get();
    return hub ? hub->GetABTestAttributeFloat(key, fallback) : fallback;
}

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
    TruckServices::SetRemoteFloats(&RemoteFloat);
    PlayerServices::SetRemoteValues(&*g_playerRemoteValues);
    UIServices::SetServices(&*g_menuServices);
}

} // namespace Axle::GameAnalytics
