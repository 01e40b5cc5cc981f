/*
 * Answers questions about one truck's upgrades by finding the list for a part and passing the
 * level on to it. Each query has its own fallback for a part without a list, so callers need no
 * check of their own before asking.
 */
#include "Code/Game/Truck/Upgrades/UpgradeData.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(UpgradeData, Asset);

// The table keeps ownership of the list. SetWorkSheets replaces the lists, so do not hold this
// pointer across an import.
UpgradeList* UpgradeData::FindList(UpgradePart part) const {
    return GetList<UpgradeList>(part);
}

std::int32_t UpgradeData::GetCost(UpgradePart part, int level, bool applyDiscount) const {
    const UpgradeList* list = FindList(part);
    // The -1 marks a missing list and stays distinct from a price of 0.
    return list ? list->GetCost(level, applyDiscount) : -1;
}

const UpgradeItem* UpgradeData::GetItem(UpgradePart part, int level) const {
    const UpgradeList* list = FindList(part);
    return list ? list->GetItemFromLevel(level) : nullptr;
}

float UpgradeData::GetValue(UpgradePart part, int level) const {
    const UpgradeList* list = FindList(part);
    return list ? list->GetValue(level) : -1.0f;
}

float UpgradeData::GetWaitTime(UpgradePart part, int level) const {
    const UpgradeList* list = FindList(part);
    return list ? list->GetWaitTime(level) : -1.0f;
}

std::optional<CurrencyAmount> UpgradeData::GetSkipCost(UpgradePart part, int level, bool applyDiscount) const {
    const UpgradeList* list = FindList(part);
    return list ? list->GetSkipCost(level, applyDiscount) : std::nullopt;
}

std::int32_t UpgradeData::GetPurchaseXP(UpgradePart part, int level) const {
    const UpgradeList* list = FindList(part);
    return list ? list->GetPurchaseXP(level) : -1;
}

std::string UpgradeData::GetDescription(UpgradePart part, int level) const {
    const UpgradeList* list = FindList(part);
    return list ? list->GetDescription(level) : std::string();
}

float UpgradeData::GetDiscountMultiplier(UpgradePart part) const {
    const UpgradeList* list = FindList(part);
    // A multiplier of 1 leaves prices unchanged, so a missing list counts as not discounted.
    return list ? list->DiscountMultiplier() : 1.0f;
}

// Const only for the table itself: the list is reached through a pointer and does change, for
// everyone who shares it.
void UpgradeData::SetDiscountMultiplier(UpgradePart part, float multiplier) const {
    if (UpgradeList* list = FindList(part)) {
        list->SetDiscountMultiplier(multiplier);
    }
}

int UpgradeData::CountDiscountedUpgradesForTruck() const {
    int discounted = 0;
    for (UpgradePart part : k_upgradeParts) {
        const UpgradeList* list = FindList(part);
        // Multipliers of 0.8, 1, 1 and 0.5 count as 2; a part without a list adds nothing.
        discounted += list && list->DiscountMultiplier() < 1.0f ? 1 : 0;
    }
    return discounted;
}

void UpgradeData::SetWorkSheets(std::vector<std::shared_ptr<UpgradeList>> lists, std::string_view tableName) {
    m_componentData = std::move(lists);
    // "Micro_Upgrades" gives the truck "Micro"; a name without the suffix is taken whole.
    if (tableName.ends_with(k_assetSuffix)) {
        tableName.remove_suffix(k_assetSuffix.size());
    }
    m_truckType = std::string(tableName);
}

void UpgradeData::OnLoaded() {
    // A table holds every part of one truck; a hole would price a part at 0 and leave the vehicle untuned.
    for (const std::shared_ptr<UpgradeList>& list : m_componentData) {
        // FindList would silently pass over a null entry, so it is caught here by throwing.
        if (!list) {
            throw std::runtime_error("an upgrade list is missing");
        }
    }
}

} // namespace Axle
