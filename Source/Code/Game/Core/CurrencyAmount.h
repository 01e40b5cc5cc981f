#pragma once

#include "Engine/Scene/Declare.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Axle {

/// A quantity of one currency: the unit of every price, reward and spend. Currency names are "Premium", "Free" (a
/// price that is always affordable) and a truck's name followed by "Coins". Copied freely; the wallet may trim a copy
/// that it is handed, never the authored one.
struct CurrencyAmount {
    AXLE_FIELDS(m_sName, m_nQuantity)

    static constexpr std::string_view k_free = "Free";

    std::string m_sName;
    std::int32_t m_nQuantity = 0;
    /// What was asked for before the wallet's cap trimmed the quantity; -1 until then.
    std::int32_t m_originalQuantity = -1;

    CurrencyAmount() = default;
    CurrencyAmount(std::string name, std::int32_t quantity) : m_sName(std::move(name)), m_nQuantity(quantity) {}

    static CurrencyAmount Zero() { return {std::string(k_free), 0}; }

    const std::string& Name() const { return m_sName; }
    std::int32_t Quantity() const { return m_nQuantity; }
    void SetQuantity(std::int32_t quantity) { m_nQuantity = quantity; }
    bool IsFree() const { return m_sName == k_free || m_nQuantity == 0; }

    /// The quantity scaled in single precision and rounded up: half of 25 is 13.
    CurrencyAmount operator*(float factor) const {
        return {m_sName, static_cast<std::int32_t>(std::ceil(static_cast<float>(m_nQuantity) * factor))};
    }
    CurrencyAmount operator*(std::int32_t factor) const { return {m_sName, m_nQuantity * factor}; }

    bool operator==(const CurrencyAmount& other) const {
        return m_sName == other.m_sName && m_nQuantity == other.m_nQuantity;
    }
};

} // namespace Axle
