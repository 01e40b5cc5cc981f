#pragma once

#include "Code/Game/Truck/Upgrades/UpgradeItem.h"
#include "Engine/Scene/Resources.h"

#include <optional>
#include <vector>

namespace Axle {

/// The rows of one part of one truck. The rows and the part are authored; the two multipliers are run-time state
/// that starts at 1 whenever the table is loaded.
class UpgradeList : public Asset {
public:
    AXLE_FIELDS()

    /// The row at a position: a negative one gives the first row; past the end, none.
    virtual const UpgradeItem* GetItem(int position) const = 0;
    /// The last row of that level; none when no row has it.
    virtual const UpgradeItem* GetItemFromLevel(int level) const = 0;
    /// The row's price in single precision, truncated; -1 without a row.
    virtual std::int32_t GetCost(int level, bool applyDiscount) const = 0;
    /// -1 without a row.
    virtual float GetValue(int level) const = 0;
    /// Seconds; 0 without a row.
    virtual float GetWaitTime(int level) const = 0;
    /// With the discount applied and rounded up when asked; none without a row.
    virtual std::optional<CurrencyAmount> GetSkipCost(int level, bool applyDiscount) const = 0;
    /// 0 without a row.
    virtual std::int32_t GetPurchaseXP(int level) const = 0;
    /// Empty without a row.
    virtual std::string GetDescription(int level) const = 0;
    virtual UpgradePart GetUpgradePart() const = 0;
    virtual float UpgradeCostMultiplier() const = 0;
    virtual void SetUpgradeCostMultiplier(float multiplier) = 0;
    virtual float DiscountMultiplier() const = 0;
    virtual void SetDiscountMultiplier(float multiplier) = 0;
};

/// An upgrade list with rows of type T.
template <class T>
class UpgradeListOf : public UpgradeList {
public:
    AXLE_FIELDS(m_items, m_upgradePart)

    /// Takes imported rows; the part is the one named like the table, unchanged when none is.
    void SetEntries(std::vector<T> entries, std::string_view tableName) {
        m_items = std::move(entries);
        for (UpgradePart part : k_upgradeParts) {
            if (UpgradePartName(part) == tableName) {
                m_upgradePart = part;
            }
        }
    }
    const std::vector<T>& Items() const { return m_items; }

    const T* GetItem(int position) const override {
        if (m_items.empty() || position >= static_cast<int>(m_items.size())) {
            return nullptr;
        }
        return &m_items[static_cast<std::size_t>(std::max(position, 0))];
    }
    const T* GetItemFromLevel(int level) const override {
        for (auto row = m_items.rbegin(); row != m_items.rend(); ++row) {
            if (row->m_level == level) {
                return &*row;
            }
        }
        return nullptr;
    }
    std::int32_t GetCost(int level, bool applyDiscount) const override {
        const T* row = GetItemFromLevel(level);
        if (!row) {
            return -1;
        }
        const float cost = static_cast<float>(row->m_cost);
        const float price =
            applyDiscount ? m_discountMultiplier * cost * m_upgradeCostMultiplier : m_upgradeCostMultiplier * cost;
        return static_cast<std::int32_t>(price);
    }
    float GetValue(int level) const override {
        const T* row = GetItemFromLevel(level);
        return row ? row->m_value : -1.0f;
    }
    float GetWaitTime(int level) const override {
        const T* row = GetItemFromLevel(level);
        return row ? row->m_time : 0.0f;
    }
    std::optional<CurrencyAmount> GetSkipCost(int level, bool applyDiscount) const override {
        const T* row = GetItemFromLevel(level);
        if (!row) {
            return std::nullopt;
        }
        return applyDiscount ? row->m_skipCost * m_discountMultiplier : row->m_skipCost;
    }
    std::int32_t GetPurchaseXP(int level) const override {
        const T* row = GetItemFromLevel(level);
        return row ? row->m_purchaseXP : 0;
    }
    std::string GetDescription(int level) const override {
        const T* row = GetItemFromLevel(level);
        return row ? row->m_description : std::string();
    }
    UpgradePart GetUpgradePart() const override { return m_upgradePart; }
    float UpgradeCostMultiplier() const override { return m_upgradeCostMultiplier; }
    void SetUpgradeCostMultiplier(float multiplier) override { m_upgradeCostMultiplier = multiplier; }
    float DiscountMultiplier() const override { return m_discountMultiplier; }
    void SetDiscountMultiplier(float multiplier) override { m_discountMultiplier = multiplier; }

private:
    std::vector<T> m_items;
    UpgradePart m_upgradePart = UpgradePart::Engine;
    float m_upgradeCostMultiplier = 1.0f;
    float m_discountMultiplier = 1.0f;
};

class DefaultUpgradeList : public UpgradeListOf<UpgradeItem> {};

/// The tyres' rows, which also size and style the wheels.
class TyreUpgradeList : public UpgradeListOf<TyreItem> {
public:
    /// 1 without a row of that level.
    std::int32_t GetTyreSize(WheelPosition position, int level) const;
    /// Narrow without a row of that level.
    WheelStyle GetTyreStyle(WheelPosition position, int level) const;
};

} // namespace Axle
