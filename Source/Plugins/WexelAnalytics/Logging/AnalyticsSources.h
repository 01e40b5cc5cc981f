#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"

#include <optional>
#include <string>

namespace Axle {

/// One completed store transaction, as the store hands it out.
struct StoreReceipt {
    std::string m_sProductID;
    std::string m_sTransactionID;
    /// The receipt in Base64; empty when the store gave none.
    std::string m_sData;
    Bytes m_rawData;
    std::string m_sSignature;
    /// A consumable, or a first purchase made outside a restore.
    bool m_bActualPurchase = false;
    bool m_bSuccessful = false;
};

/// The prices of one catalogue product, as the store's texts give them.
struct StoreProductPrices {
    std::string m_sGameItem;
    /// In the store's local currency, with "." as the point.
    std::string m_sPrice;
    /// In the reference currency.
    std::string m_sReferencePrice;
    std::string m_sCurrencyCode;
};

/// What the store analytics need of the store. The store installs itself; until then nothing is reported.
class IStoreAnalyticsSource {
public:
    virtual ~IStoreAnalyticsSource() = default;
    virtual Event<const StoreReceipt&>& PurchaseReceiptReceived() = 0;
    virtual Event<>& StoreSetup() = 0;
    /// Nothing for a product that is not in the catalogue.
    virtual std::optional<StoreProductPrices> GetProduct(const std::string& productId) const = 0;
    virtual std::string ReferenceCurrencyCode() const = 0;
};

/// One paid advert impression, as the advert facade reports it.
struct AdRevenueInfo {
    std::string CountryCode;
    std::string AdUnitIdentifier;
    /// The advert type's enumerator name, such as "k_rewardedVideo".
    std::string AdType;
    std::string Placement;
    std::string NetworkName;
    std::string AdFormat;
    /// In US dollars.
    double Revenue = 0.0;
};

/// Where the store and the advert facade meet the analytics components.
namespace AnalyticsSources {

/// Null until the store installs itself; it must outlive its registration or clear it with null.
IStoreAnalyticsSource* Store();
void SetStore(IStoreAnalyticsSource* store);
/// Raised by the advert facade for every paid impression.
Event<const AdRevenueInfo&>& RevenuePaid();

} // namespace AnalyticsSources

} // namespace Axle
