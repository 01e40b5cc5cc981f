/*
 * Shows the cost and level of a truck part's upgrade and buys the next level, in two forms.
 * UIUpgradeComponent is handed its part through SetComponent; a click either opens a confirmation
 * popup or goes straight to ConfirmUpgrade, which ends in OnUpgradeConfirmed or in the popup for
 * missing coins. An upgrade earned by watching an ad skips that price check and enters
 * OnUpgradeConfirmed through OnUpgradeFromW2EConfirmed. UIUpgradeButton takes its part from the
 * player's current truck on refresh and buys without asking. Both hold the part weakly, so it is
 * locked and tested again at each use.
 */
#include "Code/Game/UI/Elements/UIUpgradeComponent.h"

#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeComponent.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UINotEnoughPopup.h"
#include "Code/Game/UI/Screens/UITutorialPopup.h"
#include "Code/Game/UI/Screens/UIUpgradePopup.h"
#include "Code/Game/UI/Screens/UIVehicleSelectScreen.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
// The part names, titles and descriptions are picked from tables by index and do not appear as
// literals below, so a key changed in those tables has to be changed here as well.
const ShownTexts k_shownTexts({"BUTTON_UPGRADE", "UPGRADES_SPEED", "UPGRADES_GRIP", "UPGRADES_STABILITY",
                               "UPGRADES_TILT", "UPGRADES_SPEED_TITLE", "UPGRADES_GRIP_TITLE",
                               "UPGRADES_STABILITY_TITLE", "UPGRADES_TILT_TITLE", "UPGRADES_SPEED_DESC",
                               "UPGRADES_GRIP_DESC", "UPGRADES_STABILITY_DESC", "UPGRADES_TILT_DESC"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIUpgradeComponent, UIElement);
AXLE_REGISTER(UIUpgradeButton, UIElement);

namespace {

// The enum value is used directly as an index into k_upgradeNames, k_upgradeNameTitles and
// k_upgradeDescriptions, so the order of the enum and of these tables must agree.
std::size_t PartIndex(const UpgradeComponent& component) {
    return static_cast<std::size_t>(component.GetUpgradePart());
}

// Lets a layout leave out labels: an unbound one is skipped.
void SetText(const Ref<UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

// The key is built from the part's name without the truck type, so a confirmation remembered for a
// part on one truck holds for a part of the same name on another.
std::string UIUpgradeComponent::ConfirmationKey(const UpgradeComponent& component) const {
    return std::string(k_confirmationPopupShownKey) + std::string(component.UpgradePartAsString());
}

// Passing null detaches the slot: its methods then return early, but the labels keep what they
// last showed.
void UIUpgradeComponent::SetComponent(const std::shared_ptr<UpgradeComponent>& component) {
    m_upgradeComponent = component;
    UpdateButton();
    if (!component) {
        return;
    }
    LocaliseStringToTextComponent(m_nameLabel, std::string(k_upgradeNames[PartIndex(*component)]));
    // With Once, the popup shows as long as the stored value is still the default, which
    // OnUpgradeConfirmed overwrites after the first upgrade. The other modes write the default
    // back, so a later change to Once asks again.
    if (m_confirmationRegularity == UpgradeConfirmationRegularity::Once) {
        m_showConfirmationPopup = WexelPlayerPrefs::GetInt(ConfirmationKey(*component), k_confirmationPopupDefault,
                                                           true) == k_confirmationPopupDefault;
    } else {
        WexelPlayerPrefs::SetInt(ConfirmationKey(*component), k_confirmationPopupDefault, true);
    }
}

// Must be called after each change to the level or to m_watchToEarnActive, as nothing here watches
// them. At the top level the button is disabled and the cost gives way to the localised maximum
// text.
void UIUpgradeComponent::UpdateButton() {
    const std::shared_ptr<UpgradeComponent> component = m_upgradeComponent.lock();
    if (!component) {
        return;
    }
    const bool isMaxLevel = component->IsMaxLevel();
    SetCostLabel(component->CostForNextLevel(), isMaxLevel);
    SetLevelLabel(component->Level(), component->MaxLevel());
    Menus::SetInteractable(m_button, !isMaxLevel);
    Menus::SetActive(m_free, m_watchToEarnActive);
}

void UIUpgradeComponent::SetCostLabel(const CurrencyAmount& cost, bool isMaxLevel) {
    SetText(m_costLabel,
            isMaxLevel ? WexelCore::Localise(Truck::k_maxCurrencyTextKey) : Currency::Amount(cost).AsString());
    if (isMaxLevel) {
        Menus::SetActive(m_costImage, false);
    } else {
        Menus::SetActive(m_costImage, true);
    }
}

void UIUpgradeComponent::SetLevelLabel(int level, int maxLevel) {
    // The level is capped for display: level 6 with a maximum of 5 shows as 5 and "/ 5".
    const std::string shown = std::to_string(std::min(level, maxLevel));
    SetText(m_levelLabel, shown);
    SetText(m_levelLabel2, shown);
    SetText(m_maxLevelLabel, "/ " + std::to_string(maxLevel));
}

void UIUpgradeComponent::ChangeIcon(const std::string& texture) {
    Menus::ShowTexture(m_icon, texture);
}

void UIUpgradeComponent::ChangeCurrencyIcon(const std::string& texture) {
    Menus::ShowTexture(m_currencyIcon, texture);
}

void UIUpgradeComponent::OnWillTransitionIn() {
    UIElement::OnWillTransitionIn();
    ApplyLatestABTestData();
    // The slot refreshes through the garage; the subscription only keeps the slot's place among the listeners.
    SubscribeToEvent(Currency::Event::BalanceChanged, EventRouter::Handler2(this, [](EventValue, const std::any&) {}));
}

void UIUpgradeComponent::ApplyLatestABTestData() {
    WexelCore::Log("UIUpgradeComponent: applying latest AB test data");
    if (const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get()) {
        // The current limit is handed in as the fallback, and without analytics it simply stays as
        // it was.
        m_maxUpgradeForW2E = analytics->GetABTestAttributeInt("MaxUpgradeForW2E", m_maxUpgradeForW2E);
    }
}

// Not a pure query: when all the other conditions hold and the cooldown has run out, the call also
// ends that cooldown.
bool UIUpgradeComponent::IsEligibleForWatchToEarn() {
    const std::shared_ptr<UpgradeComponent> component = m_upgradeComponent.lock();
    if (!component) {
        return false;
    }
    const Ref<AnalyticsCollector> analytics = WexelSingleton<AnalyticsCollector>::Get();
    // The limit itself still qualifies: with m_maxUpgradeForW2E at 3, a part at level 3 passes and
    // one at level 4 does not.
    if (!analytics || analytics->RunsThisSession() < 1 || component->Level() > m_maxUpgradeForW2E) {
        return false;
    }
    const Ref<Dealer> dealer = Game::Dealer();
    const DealerItem* item = dealer ? dealer->GetItem(component->TruckType()) : nullptr;
    if (!item || !item->IsUnlocked() || !WexelCore::IsInternetAvailable()) {
        return false;
    }
    if (!UITutorialPopup::IsShown(0) || !UITutorialPopup::IsShown(1) || Menus::IsAgeRestricted()) {
        return false;
    }
    const Ref<Player> player = Game::Player();
    if (!player) {
        return false;
    }
    if (const std::optional<DateTime> cooldown = player->W2UpgradeCooldownTime()) {
        // A cooldown with exactly zero seconds left still blocks; it has to lie in the past before
        // it is stopped.
        if ((*cooldown - Menus::UtcNow()).TotalSeconds() >= 0.0) {
            return false;
        }
        Player::StopW2UpgradeCooldownNow();
    }
    return true;
}

void UIUpgradeComponent::OnClicked() {
    const std::shared_ptr<UpgradeComponent> component = m_upgradeComponent.lock();
    if (!ScreenCollection::CanPressButton() || !component) {
        return;
    }
    // An active ad offer forces the popup even when confirmations are switched off, because the
    // popup is where the player can choose the ad.
    if (!m_showConfirmationPopup && !m_watchToEarnActive) {
        ConfirmUpgrade();
        return;
    }
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (!manager) {
        return;
    }
    const std::size_t part = PartIndex(*component);
    const Ref<UIUpgradeComponent> self(this);
    // Wraps a method for the popup, which calls it later; self is tested at that time because the
    // slot may have been destroyed while the popup was open.
    const auto call = [self](void (UIUpgradeComponent::*method)()) {
        return [self, method] {
            if (self) {
                (self.Get()->*method)();
            }
        };
    };
    auto data = std::make_shared<UpgradePopupData>(
        Menus::Verbatim(k_upgradeNameTitles[part]), Menus::Verbatim(k_upgradeDescriptions[part]), component,
        std::string(k_upgradeNameTitles[part]), m_watchToEarnActive, call(&UIUpgradeComponent::ConfirmUpgrade),
        call(&UIUpgradeComponent::OnUpgradeFromW2EConfirmed), call(&UIUpgradeComponent::UpdateButton));
    data->SetConfirmationText("BUTTON_UPGRADE");
    manager->OpenPopupWith("UpgradePopup", data);
}

// Checks the price again at the moment of purchase, since the balance may have changed while the
// popup was open. Any result other than ReadyToProcess leads to the popup for missing coins.
void UIUpgradeComponent::ConfirmUpgrade() {
    const std::shared_ptr<UpgradeComponent> component = m_upgradeComponent.lock();
    if (!component) {
        return;
    }
    const UpgradeComponent::UpgradeResult result = component->CheckUpgradeAvailabilty();
    if (result == UpgradeComponent::UpgradeResult::ReadyToProcess) {
        OnUpgradeConfirmed();
        return;
    }
    const std::string truck = component->TruckType();
    const Ref<Currency> wallet = Game::Currency();
    // No wallet or a negative balance counts as zero, so the shortfall is never more than the full
    // cost. With a cost of 500 and a balance of 320 the popup gets 180.
    const int balance = wallet ? std::max(0, wallet->GetBalance(truck + std::string(Menus::k_coinsSuffix))) : 0;
    const int shortfall = component->CostForNextLevel().Quantity() - balance;
    const Ref<UIUpgradeComponent> self(this);
    auto data =
        std::make_shared<NotEnoughPopupData>(Menus::Verbatim(Menus::k_youNeedKey), "", shortfall, shortfall, truck);
    // Here the confirmation goes on to the upgrade itself without another check; in the remaining
    // cases it only leads to the shop and the upgrade is not made.
    if (result == UpgradeComponent::UpgradeResult::ReadyButNeedsRainbowCurrency) {
        data->ConfirmAction = [self] {
            if (self) {
                self->OnUpgradeConfirmed();
            }
        };
    } else {
        data->ConfirmAction = [] { Menus::GoToShop(); };
        data->SetConfirmationText(std::string(Menus::k_goToStoreKey));
    }
    OpenNotEnoughPopup("NotenoughPopup", data);
}

void UIUpgradeComponent::OnUpgradeConfirmed() {
    const std::shared_ptr<UpgradeComponent> component = m_upgradeComponent.lock();
    if (!component) {
        return;
    }
    // Cleared before UpdateButton runs, so that the free marker disappears together with the used
    // offer.
    m_watchToEarnActive = false;
    component->ProcessUpgrade(m_justWatchedAd);
    Menus::PlaySound(Menus::Sound::UpgradeSuccess);
    // Has to follow ProcessUpgrade, so that the labels and the button reflect the new level.
    UpdateButton();
    if (m_parent) {
        m_parent->OnUpgrade(component->IsMaxLevel(), false);
    }
    const Ref<Dealer> dealer = Game::Dealer();
    if (const DealerItem* item = dealer ? dealer->GetItem(component->TruckType()) : nullptr) {
        // The event carries the truck's item, so listeners can tell whose coins to show; it is
        // left out when the dealer does not know the truck.
        EventRouter::Global().RouteEvent(Currency::Event::BalanceUpdate, item);
    }
    // Decides whether the next click asks for confirmation; the upgrade just made is no longer
    // affected.
    switch (m_confirmationRegularity) {
    case UpgradeConfirmationRegularity::Once:
        WexelPlayerPrefs::SetInt(ConfirmationKey(*component), k_confirmationPopupShown, true);
        m_showConfirmationPopup = false;
        break;
    case UpgradeConfirmationRegularity::OncePerSession: m_showConfirmationPopup = false; break;
    case UpgradeConfirmationRegularity::Intervals: {
        // With an interval of 3 and a count of 1, two upgrades raise the count to 2 and 3 and keep
        // the popup off. The third finds 3 >= 3, turns the popup on for the next click and
        // restarts the count at 1.
        const bool due = m_confirmationPopupIntervalCount >= m_popupConfirmationIntervals;
        m_showConfirmationPopup = due;
        m_confirmationPopupIntervalCount = due ? 1 : m_confirmationPopupIntervalCount + 1;
        break;
    }
    case UpgradeConfirmationRegularity::Always: break;
    }
}

// The flag is up only during the call, so ProcessUpgrade learns that this upgrade came from an ad;
// left set, it would mark the next paid upgrade as one too. The cooldown is reset first, even if
// the part has gone in the meantime.
void UIUpgradeComponent::OnUpgradeFromW2EConfirmed() {
    if (const Ref<Player> player = Game::Player()) {
        player->ResetW2UpgradeCooldownTime();
    }
    m_justWatchedAd = true;
    OnUpgradeConfirmed();
    m_justWatchedAd = false;
}

void UIUpgradeButton::OnRefreshContent(const std::any& parameter) {
    UIElement::OnRefreshContent(parameter);
    const Ref<Player> player = Game::Player();
    const std::shared_ptr<UpgradeComponent> component =
        player && player->GetTruck()
            ? player->GetTruck()->UpgradeComponents().at(static_cast<std::size_t>(m_upgradePart))
            : nullptr;
    // Assigned before the null test, so that without a player or truck an earlier part is let go
    // and OnClicked does nothing.
    m_upgradeComponent = component;
    if (!component) {
        return;
    }
    SetCostLabel(component->CostForNextLevel());
    SetLevelLabel(component->Level(), component->MaxLevel());
    SetText(m_nameLabel, std::string(UpgradePartName(m_upgradePart)));
}

void UIUpgradeButton::OnWillTransitionIn() {
    UIElement::OnWillTransitionIn();
    // The handler is empty: a balance change alone does not redraw this button, only a refresh or
    // its own purchase does.
    SubscribeToEvent(Currency::Event::BalanceChanged, EventRouter::Handler2(this, [](EventValue, const std::any&) {}));
}

// Buys only when the upgrade can be processed at once. Otherwise the click has no effect: no popup
// opens and no shop is offered. Passing false marks the upgrade as not earned by an ad.
void UIUpgradeButton::OnClicked() {
    const std::shared_ptr<UpgradeComponent> component = m_upgradeComponent.lock();
    if (component && component->CheckUpgradeAvailabilty() == UpgradeComponent::UpgradeResult::ReadyToProcess) {
        component->ProcessUpgrade(false);
        SetCostLabel(component->CostForNextLevel());
        SetLevelLabel(component->Level(), component->MaxLevel());
    }
}

// Has no special case for the top level, unlike the slot's version, and shows the cost as it is
// given.
void UIUpgradeButton::SetCostLabel(const CurrencyAmount& cost) {
    SetText(m_costLabel, Currency::Amount(cost).AsString());
}

void UIUpgradeButton::SetLevelLabel(int level, int maxLevel) {
    SetText(m_levelLabel, fmt::format("{} / {}", level, maxLevel));
}

} // namespace Axle
