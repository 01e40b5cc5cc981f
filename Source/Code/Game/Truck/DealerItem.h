#pragma once

#include "Code/Game/Core/CurrencyAmount.h"
#include "Code/Game/Level/UnlockCriterion.h"
#include "Engine/Base/Colour.h"

#include <memory>
#include <string>

namespace Axle {

/// The condition that wins a truck instead of buying it, as the game judges it once it has started.
class IWinCriterion {
public:
    virtual ~IWinCriterion() = default;
    virtual bool IsSatisfied() const = 0;
    /// Won through a cross-promotion.
    virtual bool IsXPromo() const = 0;
    virtual void DebugLock() = 0;
    virtual void DebugUnlock() = 0;
};

/// One truck for sale or to be won, with the player's saved state for it. A truck's name ties its coins, upgrades,
/// prestige and saved values together; its id is what ghosts and replays store.
class DealerItem {
public:
    enum class DealerPurchaseResult { ReadyToProcess = 1, ReadyButNeedsRainbowCurrency = 0, NotEnoughCurrency = -1 };

    AXLE_FIELDS(m_name, m_displayName, m_cost, m_menuColour, m_menuColour2, m_truckColour, m_winCriterion, m_winStage,
                m_isWinnable, m_id, m_displayInCollection, m_expandDebug)

    static constexpr std::string_view k_showUnlockedKey = "ShowUnlocked";
    static constexpr std::string_view k_purchasedKey = "IsPurchased";
    /// Stored states: unlocked without buying, bought, locked.
    static constexpr int k_unlocked = 2;
    static constexpr int k_purchased = 1;
    static constexpr int k_notPurchased = 0;

    /// Unlocked when saved so; a free or won truck is unlocked, saved and reported the first time this is asked.
    bool IsUnlocked() const;
    /// Bought, not merely unlocked.
    bool IsPurchased() const;
    void SetIsPurchased(bool purchased) const;
    /// Winnable and its condition is met.
    bool CanUnlock() const;
    bool IsWinnable() const { return m_isWinnable; }
    /// Null until the game hands over the condition it judges by.
    IWinCriterion* WinCondition() const { return m_winCondition.get(); }
    void SetWinCriterion(std::shared_ptr<IWinCriterion> criterion) { m_winCondition = std::move(criterion); }
    bool IsXPromo() const;
    /// The localised text of what wins the truck; empty for a truck that cannot be won.
    std::string WinConditionText() const;
    /// The garage has still to flag the truck as newly won.
    bool ShowUnlocked() const;
    void SetShowUnlocked(bool show) const;
    DealerPurchaseResult CanPurchase() const;
    /// Spends the price (Premium may top it up) and records the truck as bought. Nothing happens when the spend fails.
    void Purchase() const;
    void DebugLock() const;
    void DebugUnlock() const;

    const std::string& Name() const { return m_name; }
    const std::string& DisplayName() const { return m_displayName; }
    const CurrencyAmount& Cost() const { return m_cost; }
    Colour MenuColour() const { return m_menuColour; }
    Colour MenuColour2() const { return m_menuColour2; }
    Colour TruckColour() const { return m_truckColour; }
    std::int32_t Id() const { return m_id; }
    std::string CurrencyName() const;
    std::string IconName() const;
    std::string LockedIconName() const;
    std::string DescriptionText() const;
    std::string LocalisedName() const;
    bool DisplayInCollection() const { return m_displayInCollection; }
    bool ExpandDebug() const { return m_expandDebug; }
    void SetExpandDebug(bool expand) { m_expandDebug = expand; }

    std::string m_name;
    std::string m_displayName;
    CurrencyAmount m_cost;
    Colour m_menuColour;
    Colour m_menuColour2;
    Colour m_truckColour;
    /// What wins the truck, as authored. The dealer is authored apart from the stages, so the stage it tests is
    /// named by m_winStage and found when the game starts.
    UnlockCriterion m_winCriterion;
    std::string m_winStage;
    bool m_isWinnable = false;
    std::int32_t m_id = 0;
    bool m_displayInCollection = true;
    bool m_expandDebug = false;

private:
    int StoredState() const;
    /// The criterion is a cross-promotion's, winnable or not; the authored one answers until the game hands over.
    bool IsCrossPromotionCriterion() const;

    std::shared_ptr<IWinCriterion> m_winCondition;
};

} // namespace Axle
