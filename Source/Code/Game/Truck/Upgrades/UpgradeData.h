#pragma once

#include "Code/Game/Truck/Upgrades/UpgradeList.h"

#include <memory>

namespace Axle {

/// One truck's upgrade table: a list per part. Named after the truck with "_Upgrades".
class UpgradeData : public Asset {
public:
    AXLE_FIELDS(m_componentData, m_truckType)

    static constexpr std::string_view k_assetSuffix = "_Upgrades";

    const std::vector<std::shared_ptr<UpgradeList>>& Lists() const { return m_componentData; }
    const std::string& TruckType() const { return m_truckType; }

    /// The first list of that part; null when the table has none.
    UpgradeList* FindList(UpgradePart part) const;
    /// The first list that is a T, of the part when one is given.
    template <class T>
    T* GetList(std::optional<UpgradePart> part = std::nullopt) const {
        for (const std::shared_ptr<UpgradeList>& list : m_componentData) {
            if (auto* wanted = dynamic_cast<T*>(list.get()); wanted && (!part || wanted->GetUpgradePart() == *part)) {
                return wanted;
            }
        }
        return nullptr;
    }

    // Per part, forwarded to the part's list; without one: -1, none, -1, -1, none, -1, "", 1 and nothing.
    std::int32_t GetCost(UpgradePart part, int level, bool applyDiscount) const;
    const UpgradeItem* GetItem(UpgradePart part, int level) const;
    float GetValue(UpgradePart part, int level) const;
    float GetWaitTime(UpgradePart part, int level) const;
    std::optional<CurrencyAmount> GetSkipCost(UpgradePart part, int level, bool applyDiscount) const;
    std::int32_t GetPurchaseXP(UpgradePart part, int level) const;
    std::string GetDescription(UpgradePart part, int level) const;
    float GetDiscountMultiplier(UpgradePart part) const;
    void SetDiscountMultiplier(UpgradePart part, float multiplier) const;
    /// The parts whose list is discounted below 1.
    int CountDiscountedUpgradesForTruck() const;

    /// Takes imported lists; the truck is the table's name without "_Upgrades".
    void SetWorkSheets(std::vector<std::shared_ptr<UpgradeList>> lists, std::string_view tableName);

    void OnLoaded() override;

private:
    std::vector<std::shared_ptr<UpgradeList>> m_componentData;
    std::string m_truckType = "Micro";
};

} // namespace Axle
