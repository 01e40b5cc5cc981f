/*
 * Builds the analytics hub and joins it to the game's currency, store and advert code through
 * small adapters. StartAnalyticsHub connects the sources, configures the hub with the providers of
 * the platform, then names the user and opens the session. After that the data flows by itself:
 * currency reports pass through CurrencyAnalytics, receipts and prices through StoreAnalytics, and
 * paid impressions through ForwardRevenue. The two adapter objects are handed on by address, so
 * they have to outlive whoever holds those pointers.
 */
#include "Code/Game/GameAnalytics.h"

#include "Engine/Base/Names.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderDescriptors.h"
#include "Plugins/WexelAnalytics/Logging/AnalyticsSources.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelStore/WexelCurrency.h"
#include "Plugins/WexelStore/WexelStore.h"

namespace Axle::GameAnalytics {

namespace {

/// Hands the currency registry's reports to the hub.
class CurrencyAnalytics : public WexelCurrency::IAnalytics {
public:
    void LogCurrencyGiven(const std::string& currency, std::int32_t amount, const std::string& rewardType,
                          float bonus) override {
        // The hub is looked up anew for each report and no reference is kept; while there is none,
        // the report is dropped and the grant itself is not disturbed.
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

/// Shows the store to the purchase analytics: its receipts, its set-up and its catalogue's prices.
class StoreAnalytics : public IStoreAnalyticsSource {
public:
    /// Listens to the live store; it must exist.
    void Attach(WexelStore& store) {
        m_store = Ref<WexelStore>(&store);
        // Both listeners hold a bare pointer to this object, so it must not go away while the
        // store can still raise these events. A second Attach would add a second pair, and one
        // receipt would then be reported twice.
        store.PurchaseReceiptReceived.Add([this](const WexelStore::Receipt& receipt) { ForwardReceipt(receipt); });
        store.Events().StoreSetup.Add([this] { m_storeSetup(); });
    }

    Event<const StoreReceipt&>& PurchaseReceiptReceived() override { return m_receiptReceived; }
    Event<>& StoreSetup() override { return m_storeSetup; }
    std::optional<StoreProductPrices> GetProduct(const std::string& productId) const override {
        // No attached store and an unknown product id end the same way, as a product without
        // prices.
        const WexelStore::Product* product = m_store ? m_store->GetProduct(productId) : nullptr;
        if (!product) {
            return std::nullopt;
        }
        return StoreProductPrices{product->m_sGameItem, product->m_sPrice, product->m_sReferencePrice,
                                  product->m_sCurrencyCode};
    }
    std::string ReferenceCurrencyCode() const override { return m_store ? m_store->ReferenceCurrencyCode : "USD"; }

private:
    void ForwardReceipt(const WexelStore::Receipt& receipt) {
        // The values are matched to StoreReceipt by position, so a change in the order of its
        // fields has to be repeated here.
        m_receiptReceived(StoreReceipt{receipt.m_sProductID, receipt.m_sTransactionID, receipt.m_sData,
                                       receipt.m_rawData, receipt.m_sSignature, receipt.m_bActualPurchase,
                                       receipt.m_bSuccessful});
    }

    Ref<WexelStore> m_store;
    Event<const StoreReceipt&> m_receiptReceived;
    Event<> m_storeSetup;
};

WorldLocal<StoreAnalytics> g_storeAnalytics;

/// The advert facade's paid impressions, in the analytics' own terms.
void ForwardRevenue(const WexelAds::RevenueInfo& info) {
    AnalyticsSources::RevenuePaid()(AdRevenueInfo{info.CountryCode, info.AdUnitIdentifier, EnumName(info.AdType),
                                                  info.Placement, info.NetworkName, info.AdFormat, info.Revenue});
}

/// Before the hub starts, so that its store and advert listeners find their sources.
void ConnectSources() {
    // Without a store no source is set, while the advert revenue below is still connected.
    if (WexelSingleton<WexelStore>::Exists()) {
        g_storeAnalytics->Attach(*WexelSingleton<WexelStore>::Get());
        AnalyticsSources::SetStore(&*g_storeAnalytics);
    }
    WexelAds::RevenuePaid().Add(&ForwardRevenue);
}

AnalyticsProviders ServicesOfThisPlatform() {
    // The editor returns early with its single provider, so play there starts none of the device
    // services.
    if (AnalyticsProvider::GetPlatformType() == AnalyticsProviderConfiguration::PlatformType::Editor) {
        return {std::make_shared<EditorAnalyticsProvider>()};
    }
    return {std::make_shared<AmplitudeAnalyticsProvider>(), std::make_shared<AppsflyerAnalyticsProvider>(),
            std::make_shared<FirebaseAnalyticsProvider>(), std::make_shared<FirebaseCrashlyticsProvider>(),
            std::make_shared<WexelSupportAnalyticsProvider>()};
}

} // namespace

void StartAnalyticsHub(const std::string& userId, std::function<void()> applyLatestABTestData) {
    ConnectSources();
    WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
    AnalyticsConfigurationBuilder builder;
    builder.VerboseLogging(WexelCore::IsDevelopmentBuild())
        .WithAnalyticsProviders(ServicesOfThisPlatform())
        .AutoInitializeAttribution(true)
        .LogAdRevenue(true)
        .LogStoreAnalytics(true);
    hub.Init(builder.Build());
    // An empty function is never registered. The listener is added after Init but before the
    // session starts, so values that arrive from the session's start onwards find it in place.
    if (applyLatestABTestData) {
        hub.ABTestDataReceived.Add(std::move(applyLatestABTestData));
    }
    hub.SetUserID(userId);
    hub.StartSession();
    // This comes last, when the hub has its user and session; balances and grants reported earlier
    // do not pass through this adapter.
    WexelCurrency::SetAnalytics(&*g_currencyAnalytics);
}

} // namespace Axle::GameAnalytics
