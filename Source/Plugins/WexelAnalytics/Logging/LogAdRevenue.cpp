/*
 * Connects advert, deep link and store events to the analytics services through small scene
 * components. Each component subscribes in OnEnable and removes itself in OnDisable. Advert
 * revenue arrives through the shared RevenuePaid event and goes straight to the attribution or app
 * analytics platform layer, while deep links and store receipts are first reshaped and then sent
 * to the WexelAnalytics hub. The store is reached through one registered pointer, which is null
 * until a store is set.
 */
#include "Plugins/WexelAnalytics/Logging/LogAdRevenue.h"

#include "Engine/Base/NumberText.h"
#include "Engine/Scene/Register.h"
#include "Platform/AppAnalytics/AppAnalytics.h"
#include "Platform/Attribution/Attribution.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"

#include <array>

namespace Axle {

AXLE_REGISTER(LogAdRevenue, Component);
AXLE_REGISTER(LogAdImpression, Component);
AXLE_REGISTER(LogDeepLink, Component);
AXLE_REGISTER(LogStorePurchaseAttempt, Component);
AXLE_REGISTER(LogStoreProductList, Component);

namespace AnalyticsSources {

namespace {
WorldLocal<IStoreAnalyticsSource*> g_store{nullptr};
WorldLocal<Event<const AdRevenueInfo&>> g_revenuePaid;
} // namespace

IStoreAnalyticsSource* Store() {
    return *g_store;
}
void SetStore(IStoreAnalyticsSource* store) {
    *g_store = store;
}
Event<const AdRevenueInfo&>& RevenuePaid() {
    return *g_revenuePaid;
}

} // namespace AnalyticsSources

void LogAdRevenue::OnEnable() {
    AnalyticsSources::RevenuePaid().Add(this, &LogAdRevenue::OnRevenuePaid);
}
void LogAdRevenue::OnDisable() {
    AnalyticsSources::RevenuePaid().RemoveAll(this);
}

void LogAdRevenue::OnRevenuePaid(const AdRevenueInfo& info) {
    // The currency is fixed because the revenue is already in US dollars; no conversion happens
    // here.
    Attribution::LogAdRevenue(info.NetworkName, "AppLovinMax", "USD", info.Revenue,
                              {{"country", info.CountryCode},
                               {"ad_unit", info.AdUnitIdentifier},
                               {"ad_type", info.AdType},
                               {"placement", info.Placement}});
}

void LogAdImpression::OnEnable() {
    AnalyticsSources::RevenuePaid().Add(this, &LogAdImpression::OnRevenuePaid);
}
void LogAdImpression::OnDisable() {
    AnalyticsSources::RevenuePaid().RemoveAll(this);
}

// Sends the advert format where the attribution report sends the advert type, and leaves out
// country and placement. The amount stays a number rather than text, with its currency beside it.
void LogAdImpression::OnRevenuePaid(const AdRevenueInfo& info) {
    AppAnalytics::LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                             {"ad_source", info.NetworkName},
                                             {"ad_unit_name", info.AdUnitIdentifier},
                                             {"ad_format", info.AdFormat},
                                             {"value", info.Revenue},
                                             {"currency", std::string("USD")}});
}

void LogDeepLink::OnEnable() {
    // The event belongs to the class and not to a hub object, so subscribing needs no hub; the hub
    // is looked up only when there is something to log.
    WexelAnalytics::OnAppOpenAttribution->Add(this, &LogDeepLink::OnAppOpenAttribution);
}
void LogDeepLink::OnDisable() {
    WexelAnalytics::OnAppOpenAttribution->RemoveAll(this);
}

// The event is logged whatever the outcome flag says, with those properties that the data can
// supply.
void LogDeepLink::OnAppOpenAttribution(bool, const ValueMap& data) {
    // Left is the key in the attribution data, right the property name in the logged event. Data
    // with "c" = "spring" and "is_retargeting" = true gives only Campaign = "spring", because keys
    // outside this table are not copied.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> k_copied{{
        {"c", "Campaign"},
        {"media_source", "MediaSource"},
        {"af_sub0", "SubscriberParameter 0"},
        {"af_sub1", "SubscriberParameter 1"},
        {"af_sub2", "SubscriberParameter 2"},
        {"af_sub3", "SubscriberParameter 3"},
        {"af_sub4", "SubscriberParameter 4"},
        {"deep_link_value", "DeepLinkValue"},
        {"deep_link_sub1", "DeepLinkSubscriberParam"},
    }};
    ValueMap properties;
    for (const auto& [from, to] : k_copied) {
        // A missing key adds no property at all, rather than an empty one. The copied properties
        // follow the order of the table, not that of the data.
        if (const Value* value = data.Find(from)) {
            properties.Append(std::string(to), *value);
        }
    }
    // Calling an empty std::function throws, so the hook must be tested before use.
    if (GetAdditionalEventProperties) {
        // A later value of a key replaces the earlier one, which keeps its place.
        for (const auto& [key, value] : GetAdditionalEventProperties()) {
            properties[key] = value;
        }
    }
    if (const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get()) {
        hub->Log(m_eventName, &properties);
    }
}

void LogStorePurchaseAttempt::OnEnable() {
    // With no store set at this moment nothing is subscribed, and the component does not try again
    // until it is next enabled.
    if (IStoreAnalyticsSource* store = AnalyticsSources::Store()) {
        store->PurchaseReceiptReceived().Add(this, &LogStorePurchaseAttempt::OnPurchaseReceipt);
    }
}
void LogStorePurchaseAttempt::OnDisable() {
    // The pointer is read again instead of being remembered, so a store that has cleared its
    // registration in the meantime is not touched.
    if (IStoreAnalyticsSource* store = AnalyticsSources::Store()) {
        store->PurchaseReceiptReceived().RemoveAll(this);
    }
}

void LogStorePurchaseAttempt::OnPurchaseReceipt(const StoreReceipt& receipt) {
    IStoreAnalyticsSource* store = AnalyticsSources::Store();
    // A null store also leaves the product empty, so the check below guarantees that the store can
    // be used for the reference currency further down.
    const std::optional<StoreProductPrices> product = store ? store->GetProduct(receipt.m_sProductID) : std::nullopt;
    // Receipts without text, without a product id or for a product outside the catalogue are
    // dropped. An unsuccessful one that has all three goes on, with its outcome in Successful.
    if (!product || receipt.m_sData.empty() || receipt.m_sProductID.empty()) {
        return;
    }
    WexelAnalytics::PurchaseData data;
    data.ProductID = receipt.m_sProductID;
    data.GameItem = product->m_sGameItem;
    // A receipt has no quantity field, so each one counts as a single unit.
    data.Quantity = 1;
    // Store prices are invariant texts: a device locale with a decimal comma must not make them 0.
    data.LocalPrice = ParseDouble(product->m_sPrice).value_or(0.0);
    // A price text that cannot be parsed becomes 0.0 and the purchase is still reported: "4.99"
    // gives 4.99, while an empty text gives 0.0.
    data.ReferencePrice = ParseDouble(product->m_sReferencePrice).value_or(0.0);
    data.ReferenceCurrencyCode = store->ReferenceCurrencyCode();
    data.LocalCurrencyCode = product->m_sCurrencyCode;
    data.TransactionID = receipt.m_sTransactionID;
    data.Base64Receipt = receipt.m_sData;
    data.TransactionReceipt = receipt.m_rawData;
    data.Signature = receipt.m_sSignature;
    // Kept apart from Successful: restoring a non-consumable can succeed without being a new sale.
    data.IsActualSale = receipt.m_bActualPurchase;
    data.Successful = receipt.m_bSuccessful;
    if (const Ref<WexelAnalytics> hub = WexelSingleton<WexelAnalytics>::Get()) {
        hub->LogPurchaseAttempt(data);
    }
}

void LogStoreProductList::OnEnable() {
    // Follows the same rule as the purchase component: the store has to be set before this one is
    // enabled.
    if (IStoreAnalyticsSource* store = AnalyticsSources::Store()) {
        store->StoreSetup().Add(this, &LogStoreProductList::OnStoreSetup);
    }
}
void LogStoreProductList::OnDisable() {
    if (IStoreAnalyticsSource* store = AnalyticsSources::Store()) {
        store->StoreSetup().RemoveAll(this);
    }
}

} // namespace Axle
