/*
 * Runs a truck's step to its next prestige level: whether it is allowed, what it costs and the
 * payment itself. The level is kept in the player preferences under a key made from the truck
 * type, and the look-ups here read it afresh. Prestige relies on CanPrestige for its checks, then
 * pays, saves the new level and announces it, in that order. The price is derived from the final
 * upgrade prices, so it follows the discounts and the level cap in force.
 */
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

namespace {

constexpr std::int32_t k_prestigePriceStep = 1000;
/// The order in which the parts' final prices are summed. The sum is exact, so the order only documents the design.
constexpr std::array<UpgradePart, 4> k_prestigePriceParts{UpgradePart::Engine, UpgradePart::Suspension,
                                                          UpgradePart::Tilt, UpgradePart::Tyres};

// "Micro" gives "MicroPrestigeLevel". Changing the suffix would orphan the levels already saved.
std::string PrestigeLevelKey(const std::string& truckType) {
    return truckType + std::string(UpgradeLibrary::k_prestigeLevelKey);
}

} // namespace

int UpgradeLibrary::GetPrestigeLevel(const std::string& truckType) {
    return WexelPlayerPrefs::GetInt(PrestigeLevelKey(truckType), 0, true);
}

void UpgradeLibrary::SetPrestigeLevel(const std::string& truckType, int level) {
    WexelPlayerPrefs::SetInt(PrestigeLevelKey(truckType), std::max(level, 0), true);
}

int UpgradeLibrary::GetMaxPrestigeLevel(std::string_view truckType) const {
    return m_prestiges ? m_prestiges->GetMaxLevel(truckType) : 1;
}

const PrestigeItem* UpgradeLibrary::GetPrestige(std::string_view truckType, int level) const {
    return m_prestiges ? m_prestiges->GetItem(truckType, level) : nullptr;
}

const PrestigeItem* UpgradeLibrary::GetPrestige(const std::string& truckType) const {
    return GetPrestige(std::string_view(truckType), GetPrestigeLevel(truckType));
}

// A null result tells CanPrestige that there is no further level to reach.
const PrestigeItem* UpgradeLibrary::GetNextPrestige(const std::string& truckType) const {
    return GetPrestige(std::string_view(truckType), GetPrestigeLevel(truckType) + 1);
}

bool UpgradeLibrary::CanPrestige(const std::string& truckType, int selectedPrestigeLevel, bool checkCanAfford,
                                 bool checkCanAffordWithRainbow) const {
    if (!TruckServices::IsPrestigeEnabled() || !GetNextPrestige(truckType)) {
        return false;
    }
    // A selection of any level other than the saved one is refused, even if that level exists.
    if (selectedPrestigeLevel != GetPrestigeLevel(truckType)) {
        return false;
    }
    // A temporary truck at this level answers whether each part has reached its cap.
    const Truck truck(truckType, selectedPrestigeLevel);
    for (const auto& component : truck.UpgradeComponents()) {
        if (!component->IsMaxLevel()) {
            return false;
        }
    }
    if (!checkCanAfford) {
        return true;
    }
    // Without a wallet the answer is false when the price is checked. Prestige depends on this.
    const IWallet* wallet = IWallet::Current();
    if (!wallet) {
        return false;
    }
    const CurrencyAmount cost = GetPrestigeCost(truckType);
    return wallet->CanAfford(cost) || (checkCanAffordWithRainbow && wallet->CanAffordWithRainbow(cost));
}

bool UpgradeLibrary::Prestige(const std::string& truckType) {
    const int level = GetPrestigeLevel(truckType);
    if (!CanPrestige(truckType, level, true, true)) {
        return false;
    }
    // Not null here: CanPrestige was asked to check the price and would have refused without a
    // wallet.
    IWallet& wallet = *IWallet::Current();
    const CurrencyAmount cost = GetPrestigeCost(truckType);
    // The coins are taken whole below; only a shortfall needs a spend, which Premium tops up.
    if (wallet.GetBalance(cost.Name()) < cost.Quantity() &&
        !wallet.RemoveFromBalance(cost, "Prestige", "Rainbow", true, false)) {
        return false;
    }
    // Any surplus goes too: with a price of 22000, a balance of 30000 is not reduced to 8000 but
    // reset.
    wallet.ResetBalance(cost.Name());
    // Saved before the event goes out, so a listener that reads the level finds the new one.
    SetPrestigeLevel(truckType, level + 1);
    TruckServices::PrestigeLevelUp()(truckType, level + 1);
    return true;
}

// Final prices of 10000, 12000, 9000 and 11000 sum to 42000 and average 10500, which steps up to
// 11000 and costs 22000 at the default scaler.
CurrencyAmount UpgradeLibrary::GetPrestigeCost(const std::string& truckType) const {
    std::int32_t sum = 0;
    for (UpgradePart part : k_prestigePriceParts) {
        sum += GetFinalUpgradeCost(truckType, part, true).value_or(CurrencyAmount()).Quantity();
    }
    const float mean = static_cast<float>(sum) * 0.25f;
    const auto roundedMean = static_cast<std::int32_t>(std::nearbyint(mean));
    // The step comes before the scaler, so a mean below 500 costs 0, and a scaler of 1.5 can leave
    // a price such as 16500 between steps.
    const std::int32_t stepped = RoundToNearest(roundedMean, k_prestigePriceStep);
    const auto price = static_cast<std::int32_t>(std::nearbyint(static_cast<float>(stepped) * m_prestigeCostScaler));
    return {truckType + std::string(k_coinsSuffix), price};
}

} // namespace Axle
