/*
 * Moves one truck part from level to level and keeps the result in player prefs. The level is
 * stored under the profile key plus the part name, while caps, prices, values and XP come from a
 * library that is fetched again for each query and may be absent. ProcessUpgrade takes payment,
 * then either awards the level or starts a wait, and SkipUpgrade cuts that wait short. Both award
 * through AwardUpgrade, which raises, saves and announces the level.
 */
#include "Code/Game/Truck/Upgrades/UpgradeComponent.h"

#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

namespace {

constexpr std::string_view k_missingLibrary = "[UpgradeComponent] - Upgrade library doesn't exist!";
constexpr std::string_view k_badSavedTime = "[UpgradeComponent] - Failed to parse saved time of upgrade!";

} // namespace

UpgradeComponent::UpgradeComponent(std::string profileKey, std::string truckType, UpgradePart part, int prestigeLevel)
    : m_profileKey(std::move(profileKey)),
      m_truckType(std::move(truckType)),
      m_upgradePart(part),
      m_prestigeLevel(prestigeLevel) {
    // Must come after the initialisers, because the save keys are built from m_profileKey and
    // m_upgradePart.
    LoadComponent();
}

void UpgradeComponent::LoadComponent() {
    if (m_profileKey.empty()) {
        return;
    }
    const int stored = WexelPlayerPrefs::GetInt(LevelKey(), k_minLevel, true);
    if (stored < m_level) {
        // A damaged save of 0 or below is repaired to the level the part already has.
        SaveComponent();
    } else {
        m_level = stored;
    }
    const std::string savedTime = WexelPlayerPrefs::GetString(TimeKey(), std::string(k_NoTimeOfUpgrade), true);
    if (!savedTime.empty()) {
        // A time that cannot be parsed is only logged; the level read above still stands and
        // m_timeOfUpgrade is left as it was.
        if (std::optional<DateTime> start = DateTime::Parse(savedTime)) {
            m_timeOfUpgrade = start;
        } else {
            WexelCore::LogError(k_badSavedTime);
        }
    }
}

void UpgradeComponent::LoadComponent(std::string profileKey) {
    m_profileKey = std::move(profileKey);
    LoadComponent();
}

// Writes the level alone; the start of a wait is saved separately by UpdateUpgradeTime.
void UpgradeComponent::SaveComponent(bool /*saveUpgradeTime*/) const {
    if (!m_profileKey.empty()) {
        WexelPlayerPrefs::SetInt(LevelKey(), m_level, true);
    }
}

// Static, so it rebuilds the keys of LevelKey and TimeKey by hand; all three must change together.
// A live component keeps its level in memory and would write it back on its next save.
void UpgradeComponent::DeleteComponent(const std::string& profileKey, UpgradePart part) {
    const std::string key = profileKey + std::string(UpgradePartName(part));
    WexelPlayerPrefs::DeleteKey(key, true);
    WexelPlayerPrefs::DeleteKey(key + std::string(k_upgradeTimerSuffixKey), true);
}

bool UpgradeComponent::IsUpgraded(const std::string& profileKey, UpgradePart part) {
    return WexelPlayerPrefs::GetInt(profileKey + std::string(UpgradePartName(part)), k_minLevel, true) > k_minLevel;
}

// Reports at most the cap: with 12 saved and a cap of 10 this gives 10, while m_level stays 12.
int UpgradeComponent::Level() const {
    return IsMaxLevel() ? MaxLevel() : m_level;
}

int UpgradeComponent::MaxLevel() const {
    const UpgradeLibrary* library = Library();
    return library ? library->GetMaxLevel(m_truckType, m_upgradePart, m_prestigeLevel) : 1;
}

bool UpgradeComponent::IsMaxLevel() const {
    // Prestige is not part of the save key, so a component of an earlier prestige level is
    // complete whatever the shared level says.
    if (m_prestigeLevel < UpgradeLibrary::GetPrestigeLevel(m_truckType)) {
        return true;
    }
    return m_level >= MaxLevel();
}

void UpgradeComponent::SetLevel(int level, bool doEvent) {
    if (!Library()) {
        return;
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With a cap of 10, a level of 99 becomes 10 and 0 becomes 1.
    m_level = std::clamp(level, k_minLevel, std::max(MaxLevel(), k_minLevel));
    SaveComponent();
    if (doEvent) {
        OnSuccessfulUpgrade();
    }
}

// The order decides the answer: the cap first, then a running wait, then the wallet. It is not a
// pure query, since a wait that has run out is cleared from memory and from the save on the way.
UpgradeComponent::UpgradeResult UpgradeComponent::CheckUpgradeAvailabilty() {
    if (Level() >= MaxLevel()) {
        return UpgradeResult::NoFurtherUpgrades;
    }
    if (m_timeOfUpgrade) {
        // The wait that runs is the one for the level being bought, as ProcessUpgrade started it.
        if ((UtcNow() - *m_timeOfUpgrade).TotalSeconds() < NextWaitTime()) {
            return UpgradeResult::UpgradeHasWaitTime;
        }
        RemoveWaitTime();
    }
    const CurrencyAmount cost = CostForNextLevel();
    const IWallet* wallet = IWallet::Current();
    if (wallet && wallet->CanAfford(cost)) {
        return UpgradeResult::ReadyToProcess;
    }
    if (wallet && wallet->CanAffordWithRainbow(cost)) {
        return UpgradeResult::ReadyButNeedsRainbowCurrency;
    }
    return UpgradeResult::NotEnoughCurrency;
}

bool UpgradeComponent::ProcessUpgrade(bool adWatched) {
    if (!adWatched) {
        // A level is never given away because a price could not be paid, whatever the caller checked before.
        IWallet* wallet = IWallet::Current();
        if (!wallet ||
            !wallet->RemoveFromBalance(CostForNextLevel(), "Upgrade", std::string(UpgradePartAsString()), true, true)) {
            return false;
        }
    }
    // Payment has already been taken here, so false can also mean that a paid level is now
    // waiting. A wait time of 0, or the -1 for no wait time, goes straight to the award.
    if (GetWaitTimeForLevel(Level() + 1) > 0.0f) {
        UpdateUpgradeTime(0.0);
        return false;
    }
    AwardUpgrade();
    return true;
}

// The level is raised first so that Level() below already means the new one: going from 3 to 4,
// the engine earns the XP of level 4 and reports "Engine 4". Saving precedes the event and the
// cloud sync, so both come after the new level is stored.
void UpgradeComponent::AwardUpgrade() {
    ++m_level;
    if (const UpgradeLibrary* library = Library()) {
        TruckServices::PurchaseXPEarned()(library->GetPurchaseXP(m_truckType, m_upgradePart, Level()));
    }
    SaveComponent();
    OnSuccessfulUpgrade();
    TruckServices::UpgradePurchased()(fmt::format("{} {}", UpgradePartAsString(), Level()), m_truckType);
    WexelPlayerPrefs::CloudSync();
}

bool UpgradeComponent::SkipUpgrade(bool chargeForSkip) {
    CurrencyAmount price = chargeForSkip ? SkipCostNextLevel() : CurrencyAmount::Zero();
    // Has to be read before the award, because the next level's wait time depends on the current
    // level. With a 600 second wait and 200 left, a price of 40 drops to 20.
    if (IsBelowHalfSkipTime()) {
        price = price * 0.5f;
    }
    IWallet* wallet = IWallet::Current();
    if (!wallet || !wallet->CanAfford(price)) {
        return false;
    }
    // A free skip passes without a withdrawal, though the check above still needs a wallet to
    // exist.
    if (!price.IsFree() &&
        !wallet->RemoveFromBalance(price, "SkipUpgrade", std::string(UpgradePartAsString()), true, true)) {
        return false;
    }
    AwardUpgrade();
    DeactivateWaitTimer();
    RemoveWaitTime();
    return true;
}

// The cap on the level means that a finished part still gets a price: at 10 of 10, the next level
// asks for 11 and receives the cost of 10. Check IsMaxLevel before offering it.
CurrencyAmount UpgradeComponent::GetCost(int level, bool applyDiscount) const {
    const UpgradeLibrary* library = Library();
    if (!library) {
        return CurrencyAmount::Zero();
    }
    return library->GetCost(m_truckType, m_upgradePart, std::min(level, MaxLevel()), applyDiscount)
        .value_or(CurrencyAmount::Zero());
}

CurrencyAmount UpgradeComponent::GetSkipCost(int level, bool applyDiscount) const {
    const UpgradeLibrary* library = Library();
    if (!library) {
        return CurrencyAmount::Zero();
    }
    return library->GetSkipCost(m_truckType, m_upgradePart, std::min(level, MaxLevel()), applyDiscount)
        .value_or(CurrencyAmount::Zero());
}

float UpgradeComponent::GetDiscountMultiplier(int /*level*/) const {
    const UpgradeLibrary* library = Library();
    return library ? library->GetDiscountMultiplier(m_truckType, m_upgradePart) : 1.0f;
}

std::string UpgradeComponent::CurrencyType() const {
    return m_truckType + std::string(UpgradeLibrary::k_coinsSuffix);
}

const UpgradeItem* UpgradeComponent::GetItem() const {
    const UpgradeLibrary* library = RequireLibrary();
    return library ? library->GetItem(m_truckType, m_upgradePart, Level()) : nullptr;
}

float UpgradeComponent::GetValue() const {
    const UpgradeLibrary* library = RequireLibrary();
    return library ? library->GetValue(m_truckType, m_upgradePart, Level()) : -1.0f;
}

float UpgradeComponent::GetNextValue() const {
    const UpgradeLibrary* library = RequireLibrary();
    // At the cap this equals GetValue, so the difference between the two is 0 there.
    return library ? library->GetValue(m_truckType, m_upgradePart, std::min(Level() + 1, MaxLevel())) : -1.0f;
}

float UpgradeComponent::GetLowestValue() const {
    const UpgradeLibrary* library = RequireLibrary();
    return library ? library->GetValue(m_truckType, m_upgradePart, k_minLevel) : -1.0f;
}

float UpgradeComponent::GetHighestValue() const {
    const UpgradeLibrary* library = RequireLibrary();
    return library ? library->GetValue(m_truckType, m_upgradePart, MaxLevel()) : -1.0f;
}

std::string UpgradeComponent::DescriptionNextLevel() const {
    const UpgradeLibrary* library = Library();
    if (!library || IsMaxLevel()) {
        return {};
    }
    return library->GetDescription(m_truckType, m_upgradePart, Level() + 1);
}

UpgradeLibrary* UpgradeComponent::Library() const {
    return TruckServices::Library().Get();
}

UpgradeLibrary* UpgradeComponent::RequireLibrary() const {
    UpgradeLibrary* library = Library();
    if (!library) {
        WexelCore::LogError(k_missingLibrary);
    }
    return library;
}

// A profile key of "Micro" and the engine give "MicroEngine", and TimeKey makes that
// "MicroEngineTime". Changing either part orphans existing saves.
std::string UpgradeComponent::LevelKey() const {
    return m_profileKey + std::string(UpgradePartAsString());
}

std::string UpgradeComponent::TimeKey() const {
    return LevelKey() + std::string(k_upgradeTimerSuffixKey);
}

} // namespace Axle
