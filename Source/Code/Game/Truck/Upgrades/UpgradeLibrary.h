#pragma once

#include "Code/Game/Truck/Prestiges/PrestigeData.h"
#include "Code/Game/Truck/Upgrades/UpgradeData.h"
#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Engine/Scene/Component.h"

#include <memory>
#include <optional>

namespace Axle {

/// Every truck's upgrade and prestige tables, and the rules that turn a table price into what the player pays:
/// scaled per prestige level and rounded to 25. A component among the game object's children.
/// UpgradeLibrary.cpp holds the upgrade look-ups, UpgradeLibraryPrestige.cpp the prestige loop.
class UpgradeLibrary : public Component {
public:
    AXLE_FIELDS(m_upgrades, m_prestiges)
    AXLE_METHODS(ApplyLatestABTestData, ResetDiscountMultipliers)

    static constexpr std::string_view k_ProfileSaveLevelSuffix = "Level";
    static constexpr int k_minimumUpgradeLevel = 1;
    static constexpr int k_defaultMaximumUpgradeLevel = 10;
    static constexpr int k_absoluteMaximumUpgradeLevel = 12;
    static constexpr std::string_view k_defaultDescription = "";
    static constexpr std::string_view k_upgradesLocalisationSheet = "Upgrades";
    static constexpr std::string_view k_prestigeLevelKey = "PrestigeLevel";
    static constexpr float k_defaultUpgradeCostScaler = 1.15f;
    static constexpr float k_defaultPrestigeCostScaler = 2.0f;
    static constexpr std::string_view k_fallbackTruckType = "Micro";
    static constexpr std::string_view k_coinsSuffix = "Coins";

    /// The truck's own table, else the "Micro" table; none for an empty type.
    UpgradeData* GetUpgradeData(std::string_view truckType) const;
    /// The price of reaching the level in the truck's coins: the row cost scaled by 1.15 per saved prestige level
    /// and rounded to 25. A missing row costs 0; none without a table.
    std::optional<CurrencyAmount> GetCost(const std::string& truckType, UpgradePart part, int level,
                                          bool applyDiscount) const;
    /// The price of the last level at the truck's saved prestige level.
    std::optional<CurrencyAmount> GetFinalUpgradeCost(const std::string& truckType, UpgradePart part,
                                                      bool applyDiscount) const;
    std::optional<CurrencyAmount> GetSkipCost(const std::string& truckType, UpgradePart part, int level,
                                              bool applyDiscount) const;
    const UpgradeItem* GetItem(std::string_view truckType, UpgradePart part, int level) const;
    /// -1 without a table, list or row.
    float GetValue(std::string_view truckType, UpgradePart part, int level) const;
    /// Seconds: 0 without a table or row, -1 without the part's list.
    float GetWaitTime(std::string_view truckType, UpgradePart part, int level) const;
    /// 0 without a table or row, -1 without the part's list.
    std::int32_t GetPurchaseXP(std::string_view truckType, UpgradePart part, int level) const;
    std::string GetDescription(std::string_view truckType, UpgradePart part, int level) const;
    float GetDiscountMultiplier(std::string_view truckType, UpgradePart part) const;
    void SetDiscountMultiplier(std::string_view truckType, UpgradePart part, float multiplier) const;
    void ResetDiscountMultipliers();
    /// The level cap at a prestige level (the saved one when negative): 10 without prestige, else the prestige
    /// row's limit within 1..12.
    int GetMaxLevel(const std::string& truckType, UpgradePart part, int prestigeLevel) const;
    /// The multiple of the factor nearest to the number, a remainder of half the factor (rounded up) or more going
    /// up; negative numbers round toward zero.
    static std::int32_t RoundToNearest(std::int32_t number, std::int32_t factor);
    void ApplyLatestABTestData();

    bool PrestigeInProgress() const { return m_prestigeInProgress; }
    void SetPrestigeInProgress(bool inProgress) { m_prestigeInProgress = inProgress; }
    float UpgradeCostScaler() const { return m_upgradeCostScaler; }
    float PrestigeCostScaler() const { return m_prestigeCostScaler; }

    // The prestige loop (UpgradeLibraryPrestige.cpp).

    /// The saved prestige level of the truck, 0 at first.
    static int GetPrestigeLevel(const std::string& truckType);
    /// Saves the level; a negative one saves 0.
    static void SetPrestigeLevel(const std::string& truckType, int level);
    /// The rows of the truck's prestige list; 1 without one.
    int GetMaxPrestigeLevel(std::string_view truckType) const;
    const PrestigeItem* GetPrestige(std::string_view truckType, int level) const;
    const PrestigeItem* GetPrestige(const std::string& truckType) const;
    const PrestigeItem* GetNextPrestige(const std::string& truckType) const;
    /// All four parts at their cap at the saved prestige level, a next level to reach, and, when asked, the price.
    bool CanPrestige(const std::string& truckType, int selectedPrestigeLevel, bool checkCanAfford,
                     bool checkCanAffordWithRainbow) const;
    /// Takes the truck's whole coin balance (Premium paying any shortfall) and raises its prestige level. False,
    /// with nothing changed, when the truck cannot prestige or the top-up fails. The parts are reset by the Truck.
    bool Prestige(const std::string& truckType);
    /// Twice the mean of the four final upgrade prices rounded to 1000, in the truck's coins.
    CurrencyAmount GetPrestigeCost(const std::string& truckType) const;

protected:
    /// Ends every registration on the router that the library holds.
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<UpgradeData>> m_upgrades;
    std::shared_ptr<PrestigeData> m_prestiges;
    std::vector<RouterSubscription> m_subscriptions;
    bool m_prestigeInProgress = false;
    float m_upgradeCostScaler = k_defaultUpgradeCostScaler;
    float m_prestigeCostScaler = k_defaultPrestigeCostScaler;
};

} // namespace Axle
