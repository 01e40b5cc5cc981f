// The garage's ways out and its offers: buying and claiming trucks, leaving for the race or another tab, the
#include "Code/Wexel/Text/ShownTexts.h"
// watch-to-earn offer and the one-time upgrade reminder.
#include "Code/Game/AchievementManager.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeComponent.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/Elements/UIUpgradeComponent.h"
#include "Code/Game/UI/Elements/UIVehiclePanel.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UINotEnoughPopup.h"
#include "Code/Game/UI/Screens/UIUpgradeReminderPopup.h"
#include "Code/Game/UI/Screens/UIVehicleSelectScreen.h"
#include "Code/Game/UI/TopBarTab.h"
#include "Code/Game/UI/UIServices.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Random.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"POPUP_UNLOCK_TITLE", "POPUP_UNLOCK_BODY", "XPROMO_POPUP_TITLE", "XPROMO_POPUP_BODY",
                               "XPROMO_POPUP_CONFIRM", "INTERNET_UNAVAILABLE"});
} // namespace
} // namespace Axle

namespace Axle {

namespace {

const Setting<std::string> k_xpromoDownloadLink{
    "garage.xpromoLink", "https://play.google.com/store/apps/details?id=com.wexel.axlebreak.rally",
    "The attribution link of the other game whose event unlocks a cross-promotion truck"};

constexpr std::string_view k_numCarsOwnedKey = "NumCarsOwned";
// How long the connecting panel stays up before the cross-promotion events are looked at.
constexpr float k_xpromoWaitSeconds = 5.0f;

// Without a screen manager no popup opens and neither of the data's actions runs.
void OpenConfirmation(std::shared_ptr<ConfirmationPopupData> data,
                      const std::string& templateName = "ConfirmationPopup") {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->OpenPopupWith(templateName, std::move(data));
    }
}

// Binds a method of the screen for use as a popup action. The reference is tested when the action
// runs, so a popup that outlasts the screen does nothing.
template <class Method>
std::function<void()> Call(UIVehicleSelectScreen* screen, Method method) {
    return [self = Ref<UIVehicleSelectScreen>(screen), method] {
        if (self) {
            (self.Get()->*method)();
        }
    };
}

} // namespace

// The same button starts a prestige on an unlocked truck and a purchase on a locked one. The offer
// and the slots are refreshed afterwards in either case, since both depend on the truck's state.
void UIVehicleSelectScreen::OnVehicleClicked() {
    if (m_selectedItem && m_selectedItem->IsUnlocked()) {
        OnPrestigeClicked(nullptr);
    } else {
        OnBuyButtonClicked();
    }
    SetW2EUpgradeUI();
    UpdateAllSlots();
}

void UIVehicleSelectScreen::LoadSelectedTruck() {
    const Ref<Player> player = Game::Player();
    if (player && m_selectedItem && m_selectedPanel) {
        // The level comes from the card and not from the stored progress, so the truck is loaded
        // as the chosen card shows it.
        player->LoadTruck(m_selectedItem->Name(), m_selectedPanel->PrestigeLevel());
    }
}

void UIVehicleSelectScreen::OnSelectButtonClicked() {
    if (!ScreenCollection::CanPressButton()) {
        return;
    }
    if (const Ref<UI::EventSystem> events = UI::EventSystem::Current()) {
        events->SetSelected({});
    }
    if (m_vehicleHighlight) {
        Colour colour = m_vehicleHighlight->GetColour();
        // Only the opacity changes, so the highlight keeps its tint.
        colour.a = 0.0f;
        m_vehicleHighlight->SetColour(colour);
    }
    // The truck is loaded before the switch, so the race screen opens with the chosen one.
    LoadSelectedTruck();
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->SwitchTo(std::string(Game::k_hudScreenName));
    }
}

void UIVehicleSelectScreen::OnBuyButtonClicked() {
    if (!m_selectedItem) {
        return;
    }
    // A cross-promotion truck is not paid for: its unlocking event has to be fetched, which needs
    // the internet.
    if (!m_selectedItem->IsXPromo()) {
        AttemptPurchase();
    } else if (WexelCore::IsInternetAvailable()) {
        m_xpromoCheck = StartRoutine(CheckXPromo());
    } else {
        ShowNoInternetPopup();
    }
}

// Buys at once when the dealer item says it can. Otherwise a popup names the missing amount, and
// its confirm button either buys with rainbow currency or leads to the shop.
void UIVehicleSelectScreen::AttemptPurchase() {
    if (!m_selectedItem) {
        return;
    }
    const DealerItem::DealerPurchaseResult result = m_selectedItem->CanPurchase();
    if (result == DealerItem::DealerPurchaseResult::ReadyToProcess) {
        PurchaseItem();
        return;
    }
    const Ref<Currency> wallet = Game::Currency();
    const int premium = wallet ? std::max(0, wallet->GetBalance(std::string(Menus::k_premium))) : 0;
    // With a cost of 500 and a balance of 320 the popup asks for 180. A negative balance counts as
    // 0, so the shortfall is at most the full cost.
    const int shortfall = m_selectedItem->Cost().Quantity() - premium;
    auto data = std::make_shared<NotEnoughPopupData>(Menus::Verbatim(Menus::k_youNeedKey), "", shortfall, shortfall);
    if (result == DealerItem::DealerPurchaseResult::ReadyButNeedsRainbowCurrency) {
        const Ref<Player> player = Game::Player();
        // This is the player's selected truck, which need not be the locked one being bought; the
        // type stays empty when there is none.
        data->m_truckType = player && player->SelectedTruck() ? player->SelectedTruck()->TruckType() : std::string();
        data->ConfirmAction = Call(this, &UIVehicleSelectScreen::PurchaseItem);
    } else {
        data->ConfirmAction = Call(this, &UIVehicleSelectScreen::OnGotoShop);
        data->SetConfirmationText(std::string(Menus::k_goToStoreKey));
    }
    OpenNotEnoughPopup(std::string(Game::k_notEnoughPremiumPopupScreenName), data);
}

void UIVehicleSelectScreen::PurchaseItem() {
    if (!m_selectedItem) {
        return;
    }
    m_selectedItem->Purchase();
    // The spend may fail (the balance moved since the question): then the truck stays locked on screen too.
    if (!m_selectedItem->IsUnlocked()) {
        WexelCore::LogWarning("UIVehicleSelectScreen: the purchase of " + m_selectedItem->Name() + " failed");
        UpdateSelectedItem();
        return;
    }
    OnTruckAcquired();
}

// Takes over a won truck without any spending, then shares the last steps with a purchase.
void UIVehicleSelectScreen::ClaimItem() {
    if (!m_selectedItem) {
        return;
    }
    // Reading the state records a truck whose condition holds as won.
    if (!m_selectedItem->IsUnlocked()) {
        WexelCore::LogWarning("UIVehicleSelectScreen: " + m_selectedItem->Name() + " cannot be claimed yet");
        UpdateSelectedItem();
        return;
    }
    OnTruckAcquired();
}

// The common end of a purchase and a claim; both callers have checked that the truck is unlocked.
void UIVehicleSelectScreen::OnTruckAcquired() {
    Menus::SetActive(m_unlockedPanel, true);
    Menus::SetActive(m_lockedPanel, false);
    if (const Ref<Dealer> dealer = Game::Dealer()) {
        // The number is counted afresh from the dealer instead of being raised by one, so a
        // repeated call cannot make it drift.
        WexelPlayerPrefs::SetInt(std::string(k_numCarsOwnedKey), dealer->NumItemsOwned(), true);
    }
    if (Game::Get()) {
        if (const Ref<AchievementManager> achievements = Game::AchievementManager()) {
            achievements->TruckPurchased();
        }
        Menus::PlaySound(Menus::Sound::PurchaseSuccess);
    }
    UpdateSelectedItem();
    // Comes last, so that the owned count written above is part of what is synchronised.
    WexelPlayerPrefs::CloudSync();
}

Routine UIVehicleSelectScreen::CheckXPromo() {
    Menus::SetActive(m_connectingPanel, true);
    co_await Seconds(k_xpromoWaitSeconds);
    Menus::SetActive(m_connectingPanel, false);
    const Ref<Game> game = Game::Get();
    // The events had the whole wait to arrive. If they have not, the player sees the same notice
    // as without a connection.
    if (game && game->XPromoEventsReceived()) {
        DoXPromo();
    } else {
        ShowNoInternetPopup();
    }
}

void UIVehicleSelectScreen::DoXPromo() {
    // The selection is read after the wait and may be gone by then; with no truck or no condition
    // the promotion popup is shown instead of a claim.
    const IWinCriterion* criterion = m_selectedItem ? m_selectedItem->WinCondition() : nullptr;
    if (criterion && criterion->IsSatisfied()) {
        ClaimItem();
    } else {
        ShowXPromoPopup();
    }
}

void UIVehicleSelectScreen::ShowXPromoPopup() {
    auto data = std::make_shared<ConfirmationPopupData>("XPROMO_POPUP_TITLE", "XPROMO_POPUP_BODY",
                                                        Call(this, &UIVehicleSelectScreen::OnDownloadXPromo));
    data->SetConfirmationText("XPROMO_POPUP_CONFIRM");
    OpenConfirmation(data);
}

void UIVehicleSelectScreen::OnDownloadXPromo() {
    UIServices::Services().OpenUrl(k_xpromoDownloadLink());
}

void UIVehicleSelectScreen::ShowNoInternetPopup() {
    auto data = std::make_shared<ConfirmationPopupData>("", "INTERNET_UNAVAILABLE");
    data->SetOneButton(true);
    OpenConfirmation(data);
}

void UIVehicleSelectScreen::OnGotoShop() {
    Menus::SetInteractable(Carousel(), true);
    Menus::GoToShop();
}

void UIVehicleSelectScreen::OnTopBarSwitchTabClicked(const std::any& parameter) {
    // The pointer form of the cast gives null for a parameter of another type, so such an event is
    // ignored instead of throwing.
    const std::string* target = std::any_cast<std::string>(&parameter);
    if (!target || !m_selectedItem) {
        return;
    }
    // A tab can be left only with an unlocked truck, which is loaded first. A locked
    // cross-promotion truck starts its check instead, and any other locked truck brings up the
    // purchase question.
    if (m_selectedItem->IsUnlocked()) {
        LoadSelectedTruck();
        if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
            manager->SwitchTo(*target);
        }
    } else if (m_selectedItem->IsWinnable() && m_selectedItem->IsXPromo()) {
        OnBuyButtonClicked();
    } else {
        OpenUnlockQuestion();
    }
}

// Needs a selected item, which the tab handler has checked. Confirming tries the purchase, and
// cancelling goes back to the player's current truck.
void UIVehicleSelectScreen::OpenUnlockQuestion() {
    const std::string name = m_selectedItem->LocalisedName();
    // The texts are localised here because the truck's name has to be filled in. They carry the
    // "~" prefix, unlike the plain keys given to the other popups.
    auto data = std::make_shared<ConfirmationPopupData>("~" + WexelCore::LocaliseFormat("POPUP_UNLOCK_TITLE", name),
                                                        "~" + WexelCore::LocaliseFormat("POPUP_UNLOCK_BODY", name),
                                                        Call(this, &UIVehicleSelectScreen::AttemptPurchase),
                                                        Call(this, &UIVehicleSelectScreen::SelectCurrentTruck));
    data->SetConfirmationText("~" + Menus::PriceText(m_selectedItem->Cost().Name(), m_selectedItem->Cost().Quantity()));
    OpenConfirmation(data, "PurchasePopup");
}

// Keeps the watch-to-earn offer on at most one upgrade slot of one truck. The holder is remembered
// by truck name and slot index, so repeated calls leave the offer where it is instead of drawing
// again. It is given up when a cooldown runs or the slot is no longer eligible.
void UIVehicleSelectScreen::SetW2EUpgradeUI() {
    const Ref<Player> player = Game::Player();
    if (!player || m_upgradeComponentUIs.empty()) {
        return;
    }
    const auto clearAll = [this] {
        for (const Ref<UIUpgradeComponent>& slot : m_upgradeComponentUIs) {
            slot->SetWatchToEarnActive(false);
        }
    };
    if (const std::optional<DateTime> cooldown = player->W2UpgradeCooldownTime();
        cooldown && (*cooldown - Menus::UtcNow()).TotalSeconds() > 0.0) {
        m_upgradeComponentUIs.front()->SetWatchToEarnActive(false);
        // With the holder forgotten, the first call after the cooldown makes a new choice.
        m_vehicleNameWithW2EActive.clear();
        m_upgradeIndexWithW2EActive = -1;
        return;
    }
    const std::string selected = m_selectedItem ? m_selectedItem->Name() : std::string();
    if (m_upgradeIndexWithW2EActive >= 0 &&
        m_upgradeIndexWithW2EActive < static_cast<int>(m_upgradeComponentUIs.size())) {
        // The offer belongs to another truck. It is hidden here but still remembered, so it
        // returns when that truck is selected again.
        if (m_vehicleNameWithW2EActive != selected) {
            clearAll();
            return;
        }
        const Ref<UIUpgradeComponent>& holder =
            m_upgradeComponentUIs[static_cast<std::size_t>(m_upgradeIndexWithW2EActive)];
        if (holder->IsEligibleForWatchToEarn()) {
            // Clearing covers the holder too, so it has to come before the holder is switched on.
            clearAll();
            // For an age-restricted player the slot stays the holder, but the offer is not shown.
            holder->SetWatchToEarnActive(!Menus::IsAgeRestricted());
        } else {
            // The holder lost its eligibility. This call only clears the offer; the next one
            // chooses a new slot.
            m_vehicleNameWithW2EActive.clear();
            m_upgradeIndexWithW2EActive = -1;
            clearAll();
        }
        return;
    }
    int choice = -1;
    int bestLevel = 0;
    for (std::size_t i = 0; i < m_upgradeComponentUIs.size(); ++i) {
        const Ref<UIUpgradeComponent>& slot = m_upgradeComponentUIs[i];
        if (!slot->UpgradeComp() || !slot->IsEligibleForWatchToEarn()) {
            continue;
        }
        const int level = slot->UpgradeComp()->Level();
        // The highest level wins, and a tie is settled by chance. With levels 3, 5 and 5 the
        // second slot replaces the first, and the third then takes over about half the time.
        if (level > bestLevel || (level == bestLevel && Random::Shared().Unit() > 0.5f)) {
            bestLevel = level;
            choice = static_cast<int>(i);
        }
    }
    if (choice >= 0) {
        m_vehicleNameWithW2EActive = selected;
        m_upgradeIndexWithW2EActive = choice;
        m_upgradeComponentUIs[static_cast<std::size_t>(choice)]->SetWatchToEarnActive(!Menus::IsAgeRestricted());
    }
}

// Read from the object's active state, so there is no separate flag to keep in step with
// ShowUpgradeReminder.
bool UIVehicleSelectScreen::IsReminderShowing() const {
    return m_upgradeRemindAnimator && m_upgradeRemindAnimator->Owner().IsActiveSelf();
}

void UIVehicleSelectScreen::CheckUpgradeReminder() {
    const Ref<Player> player = Game::Player();
    const Ref<StageLibrary> stages = Game::StageLibrary();
    Truck* truck = player ? player->SelectedTruck() : nullptr;
    // The reminder is for a player who has raced often enough, can afford an upgrade and has never
    // bought one. A truck can be found only through a player, so testing the truck also covers the
    // player used further on.
    if (UIUpgradeReminderPopup::UpgradeReminderShown() || !truck || !truck->IsUnlocked() ||
        !truck->CanAffordAnUpgrade() || player->HasUpgradedATruck() || !stages ||
        stages->TotalNumRuns() < m_upgradeReminderRaceCount) {
        return;
    }
    ShowUpgradeReminder(true);
}

void UIVehicleSelectScreen::ShowUpgradeReminder(bool show) {
    if (!m_upgradeRemindAnimator) {
        return;
    }
    // Activated before the trigger is set, so the intro starts on an active animator.
    Menus::SetActive(m_upgradeRemindAnimator, show);
    if (show) {
        m_upgradeRemindAnimator->SetTrigger(std::string(UIUpgradeReminderPopup::k_upgradeReminderIntroAnimation));
    }
    // The carousel and the tabs are locked while the reminder is up; the call that hides it
    // releases both.
    Menus::SetInteractable(Carousel(), !show);
    Menus::Route(UIEventCode::TopBar_EnableTabButton, show ? TopBarTab::None : TopBarTab::Vehicle);
}

} // namespace Axle
