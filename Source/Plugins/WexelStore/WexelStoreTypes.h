#pragma once

#include "Engine/Base/Value.h"
#include "Plugins/WexelStore/WexelStoreProduct.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

class WexelStore;

/// The store's records, each shared by the facade, its strategy and the game.
namespace WexelStoreTypes {

/// One catalogue entry. Its owner creates it and the catalogue shares it; the strategy writes the platform's data
/// into the same object, so every holder sees the localised price once the store is set up.
struct Product : WexelStoreProduct {
    AXLE_FIELDS(m_sProductIdentifier, m_nQuantity, m_sGameItem, m_bIsConsumable, m_sReferencePrice)

    enum class Availability { k_eUnknown = -1, k_eUnavailable = 0, k_eAvailable = 1 };

    Product() { m_nQuantity = 1; }
    Product(const WexelStoreProduct& product) : WexelStoreProduct(product) {}

    Availability m_available = Availability::k_eUnknown;
    std::string m_sTitle;
    std::string m_sDescription;
    /// A plain decimal number with a point.
    std::string m_sPrice;
    std::string m_sCurrencySymbol;
    std::string m_sCurrencyCode;
    std::string m_sFormattedPrice;
    /// The platform holds a receipt for it, or it was bought in this process.
    bool m_bHasBeenPurchased = false;
    ValueMap m_extraData;
};

/// One completed transaction as the receipt listeners see it.
struct Receipt {
    Receipt() = default;
    Receipt(std::string productId, std::string transactionId, std::string data, Bytes rawData, std::string signature,
            bool successful, bool actualPurchase)
        : m_sProductID(std::move(productId)),
          m_sTransactionID(std::move(transactionId)),
          m_sData(std::move(data)),
          m_rawData(std::move(rawData)),
          m_sSignature(std::move(signature)),
          m_bSuccessful(successful),
          m_bActualPurchase(actualPurchase) {}

    std::string m_sProductID;
    std::string m_sTransactionID;
    std::string m_sData;
    /// The UTF-8 bytes of m_sData.
    Bytes m_rawData;
    std::string m_sSignature;
    bool m_bSuccessful = false;
    bool m_bActualPurchase = false;
};

/// What a strategy is bound to: the facade whose events it raises.
struct StoreConfiguration {
    WexelStore* Parent = nullptr;
    bool VerboseLogging = false;
};

struct Storefront {
    std::string CountryCode;
    std::string Identifier;
};

struct CurrencyAmount {
    std::string m_sName;
    std::int32_t m_nQuantity = 0;
};

/// A named set of currency amounts that the facade grants itself when a product names it.
struct Bundle {
    std::string m_sName;
    /// Null until the first amount is added; kept in the order of adding.
    std::optional<std::vector<CurrencyAmount>> m_currencyAmounts;
};

using ProductPtr = std::shared_ptr<Product>;

} // namespace WexelStoreTypes

} // namespace Axle
