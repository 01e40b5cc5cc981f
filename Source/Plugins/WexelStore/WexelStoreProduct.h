#pragma once

#include "Engine/Scene/Declare.h"

#include <cstdint>
#include <string>

namespace Axle {

/// One product of the store's catalogue as the currency registry sees it: the id a purchase starts with, the amount
/// of currency it grants, the currency it grants (empty for products that are no currency pack) and its authored
/// price.
struct WexelStoreProduct {
    AXLE_FIELDS(m_sProductIdentifier, m_nQuantity, m_sGameItem, m_bIsConsumable, m_sReferencePrice)

    std::string m_sProductIdentifier;
    std::int32_t m_nQuantity = 0;
    /// The registered currency that a completed purchase grants; empty when none.
    std::string m_sGameItem;
    bool m_bIsConsumable = false;
    /// Authored price in the store's reference currency, as decimal text; empty when none is authored.
    std::string m_sReferencePrice;
};

} // namespace Axle
