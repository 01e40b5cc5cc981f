#pragma once

#include "Code/Game/Truck/Upgrades/UpgradeItem.h"
#include "Engine/Base/DateTime.h"
#include "Engine/Base/Event.h"

#include <optional>
#include <string>

namespace Axle {

class UpgradeLibrary;

/// One part of one truck at one prestige level: its saved level, the cap, the price of the next level, and buying,
/// awarding and saving levels. Every component of a truck type shares the saved levels under the truck's name.
/// UpgradeComponent.cpp holds levels and prices, UpgradeComponentWait.cpp the wait before a level is delivered.
class UpgradeComponent {
public:
    enum class UpgradeResult {
        ReadyToProcess = 1,
        ReadyButNeedsRainbowCurrency = 0,
        NotEnoughCurrency = -1,
        NoFurtherUpgrades = -2,
        UpgradeHasWaitTime = -3
    };

    static constexpr int k_minLevel = 1;
    static constexpr std::string_view k_upgradeTimerSuffixKey = "Time";
    static constexpr std::string_view k_NoTimeOfUpgrade = "";

    /// Raised after a level is awarded, and by SetLevel when asked.
    Event<> OnSuccessfulUpgrade;

    /// An empty profile key loads and saves nothing. Loads the saved level.
    UpgradeComponent(std::string profileKey, std::string truckType, UpgradePart part, int prestigeLevel = 0);
    UpgradeComponent(const UpgradeComponent&) = delete;
    UpgradeComponent& operator=(const UpgradeComponent&) = delete;

    void LoadComponent();
    void LoadComponent(std::string profileKey);
    void SaveComponent(bool saveUpgradeTime = false) const;
    static void DeleteComponent(const std::string& profileKey, UpgradePart part);
    /// The level saved under the key is above 1.
    static bool IsUpgraded(const std::string& profileKey, UpgradePart part);

    /// The cap when the part is complete, else the saved level.
    int Level() const;
    /// The cap at the component's prestige level; 1 without the library.
    int MaxLevel() const;
    /// A component of an earlier prestige level than the saved one is always complete.
    bool IsMaxLevel() const;
    /// Clamps into 1..MaxLevel and saves. Nothing without the library.
    void SetLevel(int level, bool doEvent);

    UpgradeResult CheckUpgradeAvailabilty();
    /// Buys the next level, unless an advert paid for it. True when the level was awarded; false when the spend
    /// failed (nothing is awarded) or the level waits.
    bool ProcessUpgrade(bool adWatched);
    void AwardUpgrade();
    /// Ends a wait for a price (halved past half the wait), or for nothing. False when that is not affordable.
    bool SkipUpgrade(bool chargeForSkip);

    /// The price of a level, capped at the last; the zero amount without the library or a table.
    CurrencyAmount GetCost(int level, bool applyDiscount) const;
    CurrencyAmount GetSkipCost(int level, bool applyDiscount) const;
    CurrencyAmount Cost() const { return GetCost(Level(), true); }
    CurrencyAmount UndiscountedCost() const { return GetCost(Level(), false); }
    CurrencyAmount CostForNextLevel() const { return GetCost(Level() + 1, true); }
    CurrencyAmount UndiscountedCostForNextLevel() const { return GetCost(Level() + 1, false); }
    CurrencyAmount SkipCost() const { return GetSkipCost(Level(), true); }
    CurrencyAmount UndiscountedSkipCost() const { return GetSkipCost(Level(), false); }
    CurrencyAmount SkipCostNextLevel() const { return GetSkipCost(Level() + 1, true); }
    CurrencyAmount UndiscountedSkipCostNextLevel() const { return GetSkipCost(Level() + 1, false); }
    CurrencyAmount HalfSkipCostNextLevel() const { return SkipCostNextLevel() * 0.5f; }
    float GetDiscountMultiplier(int level = 0) const;
    std::string CurrencyType() const;

    /// The table row of the current level; none, with the error logged, without the library.
    const UpgradeItem* GetItem() const;
    /// The table's values; -1, with the error logged, without the library.
    float GetValue() const;
    float GetNextValue() const;
    float GetLowestValue() const;
    float GetHighestValue() const;
    std::string DescriptionNextLevel() const;

    const std::string& TruckType() const { return m_truckType; }
    UpgradePart GetUpgradePart() const { return m_upgradePart; }
    int PrestigeLevel() const { return m_prestigeLevel; }
    void SetPrestigeLevel(int level) { m_prestigeLevel = level; }
    std::string_view UpgradePartAsString() const { return UpgradePartName(m_upgradePart); }

    // The wait (UpgradeComponentWait.cpp).

    /// Seconds; -1 without the library or past the cap.
    float GetWaitTimeForLevel(int level) const;
    float WaitTime() const { return GetWaitTimeForLevel(Level()); }
    float NextWaitTime() const { return GetWaitTimeForLevel(Level() + 1); }
    /// Seconds left of the wait for the next level; 0 without a wait.
    float GetCurrentWaitTime() const;
    bool IsWaitingForUpgrade() const { return m_timeOfUpgrade.has_value(); }
    bool IsBelowHalfSkipTime() const;
    void RemoveWaitTime();
    /// With 0, the wait starts now; otherwise a running wait moves that many seconds earlier. Saved.
    void UpdateUpgradeTime(double seconds);
    void ActivateWaitTimer();
    void DeactivateWaitTimer();
    void ReduceWaitTimerDuration(double seconds);
    bool IsWaitTimerExpired() const;
    /// Once a frame while a countdown runs: true when it has just ended (or, when off, whether it had).
    bool UpdateWaitTimer();
    int RemainingSeconds() const { return m_remainingSeconds; }

private:
    UpgradeLibrary* Library() const;
    std::string LevelKey() const;
    std::string TimeKey() const;
    static DateTime UtcNow();
    /// The library, or null after logging that it is missing.
    UpgradeLibrary* RequireLibrary() const;

    int m_level = k_minLevel;
    std::string m_profileKey;
    std::string m_truckType;
    UpgradePart m_upgradePart = UpgradePart::Engine;
    std::optional<DateTime> m_timeOfUpgrade;
    bool m_updateUpgradeTimer = false;
    DateTime m_upgradeTime;
    int m_remainingSeconds = 0;
    int m_prestigeLevel = 0;
};

/// The tyres: an upgrade component with nothing of its own.
class TyreComponent : public UpgradeComponent {
public:
    using UpgradeComponent::UpgradeComponent;
};

} // namespace Axle
