#pragma once

#include "Engine/Base/Bytes.h"

#include <cstdint>
#include <string>

namespace Axle {

/// One store purchase as the analytics services receive it (WexelAnalytics::PurchaseData).
struct AnalyticsPurchaseData {
    std::string ProductID;
    /// The game item that the product grants.
    std::string GameItem;
    std::int32_t Quantity = 0;
    /// In the store's local currency.
    double LocalPrice = 0.0;
    /// In the reference currency.
    double ReferencePrice = 0.0;
    std::string ReferenceCurrencyCode;
    std::string LocalCurrencyCode;
    std::string TransactionID;
    std::string Base64Receipt;
    Bytes TransactionReceipt;
    std::string Signature;
    bool Successful = false;
    /// A consumable, or a first purchase made outside a restore.
    bool IsActualSale = false;
};

} // namespace Axle
