/*
 * Answers upgrade queries for a truck by first resolving its type to a table through
 * GetUpgradeData, then passing the part and level on to that table. Each of these look-ups has its
 * own neutral answer for when no table is found. Coin prices are multiplied by the cost scaler
 * once per saved prestige level and rounded to 25, while skip costs go out as the table gives
 * them. Discounts are set on the resolved table, so trucks that fall back to the same table share
 * them.
 */
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"

#include "Code/Game/Truck/TruckServices.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(UpgradeLibrary, Component);

UpgradeData* UpgradeLibrary::GetUpgradeData(std::string_view truckType) const {
    if (truckType.empty()) {
        return nullptr;
    }
    // Null entries are skipped, and the first table of a type wins over later duplicates. The
    // pointer it returns stays owned by m_upgrades.
    auto find = [&](std::string_view type) -> UpgradeData* {
        for (const std::shared_ptr<UpgradeData>& data : m_upgrades) {
            if (data && data->TruckType() == type) {
                return data.get();
            }
        }
        return nullptr;
    };
    if (UpgradeData* own = find(truckType)) {
        return own;
    }
    // The fallback type has already been searched for as the truck's own, so a second search is
    // spared.
    return truckType != k_fallbackTruckType ? find(k_fallbackTruckType) : nullptr;
}

std::optional<CurrencyAmount> UpgradeLibrary::GetCost(const std::string& truckType, UpgradePart part, int level,
                                                      bool applyDiscount) const {
    const UpgradeData* data = GetUpgradeData(truckType);
    if (!data) {
        return std::nullopt;
    }
    // The discount is applied before the prestige scaling and the rounding, so a discounted price
    // is still a multiple of 25.
    const std::int32_t base = data->GetCost(part, level, applyDiscount);
    const int prestige = GetPrestigeLevel(truckType);
    // Single precision as the prices were designed, then halves to even: 132.5 pays 132.
    const float scaled = std::pow(m_upgradeCostScaler, static_cast<float>(prestige)) * static_cast<float>(base);
    // With the default scaler, a base of 1000 at prestige 2 scales to about 1322.5, becomes 1322
    // here and 1325 after the rounding to 25. A base of -1 ends as 0.
    const auto rounded = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(scaled)));
    return CurrencyAmount(truckType + std::string(k_coinsSuffix), RoundToNearest(rounded, 25));
}

std::optional<CurrencyAmount> UpgradeLibrary::GetFinalUpgradeCost(const std::string& truckType, UpgradePart part,
                                                                  bool applyDiscount) const {
    // The cap and the scaling inside GetCost both read the saved prestige level, so they agree
    // with each other.
    const int cap = GetMaxLevel(truckType, part, GetPrestigeLevel(truckType));
    return GetCost(truckType, part, cap, applyDiscount);
}

std::optional<CurrencyAmount> UpgradeLibrary::GetSkipCost(const std::string& truckType, UpgradePart part, int level,
                                                          bool applyDiscount) const {
    const UpgradeData* data = GetUpgradeData(truckType);
    return data ? data->GetSkipCost(part, level, applyDiscount) : std::nullopt;
}

const UpgradeItem* UpgradeLibrary::GetItem(std::string_view truckType, UpgradePart part, int level) const {
    const UpgradeData* data = GetUpgradeData(truckType);
    return data ? data->GetItem(part, level) : nullptr;
}

float UpgradeLibrary::GetValue(std::string_view truckType, UpgradePart part, int level) const {
    const UpgradeData* data = GetUpgradeData(truckType);
    return data ? data->GetValue(part, level) : -1.0f;
}

float UpgradeLibrary::GetWaitTime(std::string_view truckType, UpgradePart part, int level) const {
    const UpgradeData* data = GetUpgradeData(truckType);
    return data ? data->GetWaitTime(part, level) : 0.0f;
}

std::int32_t UpgradeLibrary::GetPurchaseXP(std::string_view truckType, UpgradePart part, int level) const {
    const UpgradeData* data = GetUpgradeData(truckType);
    return data ? data->GetPurchaseXP(part, level) : 0;
}

std::string UpgradeLibrary::GetDescription(std::string_view truckType, UpgradePart part, int level) const {
    const UpgradeData* data = GetUpgradeData(truckType);
    return data ? data->GetDescription(part, level) : std::string(k_defaultDescription);
}

float UpgradeLibrary::GetDiscountMultiplier(std::string_view truckType, UpgradePart part) const {
    const UpgradeData* data = GetUpgradeData(truckType);
    return data ? data->GetDiscountMultiplier(part) : 1.0f;
}

// Const because the library's own fields stay as they are; the change lands in the table. A type
// without its own table changes the fallback table for all trucks that resolve to it.
void UpgradeLibrary::SetDiscountMultiplier(std::string_view truckType, UpgradePart part, float multiplier) const {
    if (const UpgradeData* data = GetUpgradeData(truckType)) {
        data->SetDiscountMultiplier(part, multiplier);
    }
}

// Walks the tables themselves rather than truck types, so each one is reset whether or not a truck
// uses it.
void UpgradeLibrary::ResetDiscountMultipliers() {
    for (const std::shared_ptr<UpgradeData>& data : m_upgrades) {
        if (!data) {
            continue;
        }
        for (const std::shared_ptr<UpgradeList>& list : data->Lists()) {
            list->SetDiscountMultiplier(1.0f);
        }
    }
}

// The part is ignored: all parts of a truck share one cap. A row limit of 15 gives 12, and a limit
// of 0 gives 1.
int UpgradeLibrary::GetMaxLevel(const std::string& truckType, UpgradePart /*part*/, int prestigeLevel) const {
    if (!TruckServices::IsPrestigeEnabled()) {
        return k_defaultMaximumUpgradeLevel;
    }
    const int level = prestigeLevel < 0 ? GetPrestigeLevel(truckType) : prestigeLevel;
    const PrestigeItem* item = GetPrestige(truckType, level);
    if (!item) {
        return k_defaultMaximumUpgradeLevel;
    }
    return std::clamp(item->UpgradeLimit(), k_minimumUpgradeLevel, k_absoluteMaximumUpgradeLevel);
}

// The factor must not be 0. For 25 halfway is 13, so 1312 goes down to 1300 and 1313 up to 1325. A
// negative remainder never reaches halfway, which is why -20 gives 0.
std::int32_t UpgradeLibrary::RoundToNearest(std::int32_t number, std::int32_t factor) {
    const std::int32_t whole = number / factor;
    const std::int32_t remainder = number - whole * factor;
    const auto halfway = static_cast<std::int32_t>(std::ceil(static_cast<float>(factor) * 0.5f));
    return whole * factor + (remainder >= halfway ? factor : 0);
}

void UpgradeLibrary::OnDestroy() {
    for (RouterSubscription& subscription : m_subscriptions) {
        subscription.Dispose();
    }
}

// Prices are computed at each call from these two scalers, so new values take hold with the next
// price query.
void UpgradeLibrary::ApplyLatestABTestData() {
    WexelCore::Log("UpgradeLibrary: applying latest AB test data");
    m_upgradeCostScaler = TruckServices::RemoteFloat("UpgradeCostScale", k_defaultUpgradeCostScaler);
    m_prestigeCostScaler = TruckServices::RemoteFloat("PrestigeCostScale", k_defaultPrestigeCostScaler);
}

} // namespace Axle
