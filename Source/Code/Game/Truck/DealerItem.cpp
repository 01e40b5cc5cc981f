/*
 * Works out a truck's state from player preferences, its price and its win condition, and handles
 * buying it through the current wallet. The saved values are keyed by truck name plus a suffix, so
 * a renamed truck loses its state. Methods are const yet may write preferences and notify the
 * game.
 */
#include "Code/Game/Truck/DealerItem.h"

#include "Code/Game/Truck/TruckServices.h"
#include "Engine/Base/Utf8.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

int DealerItem::StoredState() const {
    return WexelPlayerPrefs::GetInt(m_name + std::string(k_purchasedKey), k_notPurchased, true);
}

bool DealerItem::IsUnlocked() const {
    // Covers both bought (1) and unlocked without buying (2).
    if (StoredState() > k_notPurchased) {
        return true;
    }
    // A cross-promotion truck may cost nothing, but must still be won.
    const bool freeToOwn = m_cost.IsFree() && !IsCrossPromotionCriterion();
    if (!freeToOwn && !CanUnlock()) {
        return false;
    }
    // Saved before the report, so a listener that asks again takes the early return above. The
    // false tells listeners that the truck was not bought.
    WexelPlayerPrefs::SetInt(m_name + std::string(k_purchasedKey), k_unlocked, true);
    TruckServices::TruckUnlocked()(m_name, false);
    return true;
}

bool DealerItem::IsPurchased() const {
    return StoredState() == k_purchased;
}

void DealerItem::SetIsPurchased(bool purchased) const {
    // Passing false also wipes an unlocked state of 2; a free or won truck then earns it back at
    // the next IsUnlocked.
    WexelPlayerPrefs::SetInt(m_name + std::string(k_purchasedKey), purchased ? k_purchased : k_notPurchased, true);
}

bool DealerItem::CanUnlock() const {
    return m_isWinnable && m_winCondition && m_winCondition->IsSatisfied();
}

bool DealerItem::IsXPromo() const {
    return m_isWinnable && IsCrossPromotionCriterion();
}

std::string DealerItem::WinConditionText() const {
    return m_isWinnable ? m_winCriterion.GetDisplayString() : std::string();
}

bool DealerItem::IsCrossPromotionCriterion() const {
    return m_winCondition ? m_winCondition->IsXPromo()
                          : m_winCriterion.Type() == UnlockCriterion::CriterionType::XPromo;
}

bool DealerItem::ShowUnlocked() const {
    // A truck that was only bought does not show, as its win condition must be met too. A value
    // never saved reads as 0, meaning still to be shown.
    return CanUnlock() && WexelPlayerPrefs::GetInt(m_name + std::string(k_showUnlockedKey), 0, true) == 0;
}

void DealerItem::SetShowUnlocked(bool show) const {
    // The saved value is the inverse of the marker: 1 once the garage has shown it.
    WexelPlayerPrefs::SetInt(m_name + std::string(k_showUnlockedKey), show ? 0 : 1, true);
}

DealerItem::DealerPurchaseResult DealerItem::CanPurchase() const {
    const IWallet* wallet = IWallet::Current();
    // The plain balance is tried first, so Rainbow currency is asked for only when needed. Without
    // a wallet the answer is NotEnoughCurrency.
    if (wallet && wallet->CanAfford(m_cost)) {
        return DealerPurchaseResult::ReadyToProcess;
    }
    if (wallet && wallet->CanAffordWithRainbow(m_cost)) {
        return DealerPurchaseResult::ReadyButNeedsRainbowCurrency;
    }
    return DealerPurchaseResult::NotEnoughCurrency;
}

void DealerItem::Purchase() const {
    IWallet* wallet = IWallet::Current();
    // The spend must succeed before anything is recorded or reported; the bought state is then
    // saved ahead of both reports.
    if (!wallet || !wallet->RemoveFromBalance(m_cost, "Car", m_name, true, true)) {
        return;
    }
    SetIsPurchased(true);
    TruckServices::TruckUnlocked()(m_name, true);
    TruckServices::ItemPurchased()(*this);
}

void DealerItem::DebugLock() const {
    if (m_isWinnable && m_winCondition) {
        m_winCondition->DebugLock();
    }
}

void DealerItem::DebugUnlock() const {
    if (m_isWinnable && m_winCondition) {
        m_winCondition->DebugUnlock();
    }
}

std::string DealerItem::CurrencyName() const {
    return m_name + "Coins";
}

std::string DealerItem::IconName() const {
    return "Icon_Truck_" + m_name;
}

std::string DealerItem::LockedIconName() const {
    return IconName() + "_Locked";
}

std::string DealerItem::DescriptionText() const {
    // A truck named Rover would use the key VEHICLES_ROVER_DESC.
    return WexelCore::Localise("VEHICLES_" + Utf8::ToUpperAscii(m_name) + "_DESC");
}

std::string DealerItem::LocalisedName() const {
    return WexelCore::Localise(m_displayName);
}

} // namespace Axle
