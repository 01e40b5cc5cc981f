// The garage's prestige view: it previews the centred truck's next prestige level, tells what prestige does and
#include "Code/Wexel/Text/ShownTexts.h"
// costs, and confirms, cancels or leads to the shop.
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/Elements/UIScrollWidgets.h"
#include "Code/Game/UI/Elements/UIVehiclePanel.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UINotEnoughPopup.h"
#include "Code/Game/UI/Screens/UIVehicleSelectScreen.h"
#include "Code/Game/UI/TopBarTab.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <algorithm>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"BUTTON_ACCEPT_NEW_TRUCK", "BUTTON_OK", "BUTTON_CANCEL"});
} // namespace
} // namespace Axle

namespace Axle {

namespace {

constexpr float k_parentDimmedAlpha = 0.5f;
// The upgrade limit assumed for a truck that has no prestige level yet, to compare with the limit
// of its next one.
constexpr int k_limitWithoutPrestige = 10;

void SetText(const Ref<UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// Does nothing when the manager, the collection, the screen or its canvas group is absent.
void SetParentScreenAlpha(float alpha) {
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    const Ref<ScreenCollection> collection = manager ? manager->GetScreenCollection() : Ref<ScreenCollection>();
    const Ref<ScreenBase> parent = collection ? collection->FindScreen("ParentScreen") : Ref<ScreenBase>();
    if (const Ref<UI::CanvasGroup> group = parent ? parent->GetCanvasGroup() : Ref<UI::CanvasGroup>()) {
        group->SetAlpha(alpha);
    }
}

void Trigger(const Ref<UI::Animator>& animator, const char* trigger) {
    if (animator) {
        animator->SetTrigger(trigger);
    }
}

// May be null when the panel's object has no animator; Trigger accepts that.
Ref<UI::Animator> PanelAnimator(const UIVehiclePanel& panel) {
    return panel.Owner().Find<UI::Animator>();
}

} // namespace

bool UIVehicleSelectScreen::OnBackButton() {
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    // Back closes the prestige view only while the preview flag is up. OnBeginPrestige raises that
    // flag and CloseStepsShared clears it.
    if (library && library->PrestigeInProgress()) {
        OnPrestigeCancel();
        return true;
    }
    // The garage is where the menus begin: the screen manager asks whether to quit.
    return false;
}

void UIVehicleSelectScreen::OnPrestigeClicked(UIVehiclePanel* panel) {
    // A click on a card other than the centred one is ignored. A null panel means the centred
    // truck, which is how OnVehicleClicked calls this.
    if (!ScreenCollection::CanPressButton() || (panel && panel != m_selectedPanel.Get())) {
        return;
    }
    // The carousel stays off while the view is open; FinishPrestigeClose turns it on again.
    Menus::SetInteractable(Carousel(), false);
    OnBeginPrestige();
}

// Opens the view around the centred card: the other cards are hidden, the gift button and the tabs
// are turned off, and the card is redrawn as a preview of the next level. CloseStepsShared and
// FinishPrestigeClose undo these steps, so a new step here needs its counterpart there.
void UIVehicleSelectScreen::OnBeginPrestige() {
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    if (!library || !m_selectedPanel || !m_selectedItem) {
        return;
    }
    SetParentScreenAlpha(k_parentDimmedAlpha);
    Menus::Route(UIEventCode::TopBar_AllowEnableGiftButton, false);
    Menus::Route(UIEventCode::TopBar_EnableTabButton, TopBarTab::None);
    for (const Ref<UIVehiclePanel>& panel : m_panels) {
        if (panel != m_selectedPanel) {
            panel->SetContentVisible(false);
            continue;
        }
        Trigger(PanelAnimator(*panel), "Prestige");
        // The flag goes up before the skin event and the panel update, so that both already run
        // with the preview on.
        library->SetPrestigeInProgress(true);
        Menus::Route(UIEventCode::SwitchVehicleUiSkin, m_selectedItem);
        panel->UpdatePanel(true, true);
        FillPrestigeView(*panel);
    }
    if (m_prestigeCurrencyIcon && m_prestigeCurrencyText) {
        const int cost = library->GetPrestigeCost(m_selectedItem->Name()).Quantity();
        const Ref<Currency> wallet = Game::Currency();
        const int balance = wallet ? wallet->GetBalance(m_selectedItem->CurrencyName()) : 0;
        // Only the truck's own currency counts here. With a cost of 50 and a balance of 30 the
        // button shows "50" and the currency icon; with a balance of 50 it shows the accept text
        // and no icon.
        const bool short_ = balance < cost;
        SetText(m_prestigeCurrencyText, short_ ? std::to_string(cost) : WexelCore::Localise("BUTTON_ACCEPT_NEW_TRUCK"));
        Menus::SetActive(m_prestigeCurrencyIcon, short_);
        Menus::ShowTexture(m_prestigeCurrencyIcon, "Currency" + m_selectedItem->Name());
    }
    if (m_scrollrect) {
        // Scrolling would move the selection away from the truck being previewed.
        m_scrollrect->SetEnabled(false);
    }
    ShowPrestigeAnimators(true);
    WexelPlayerPrefs::CloudSync();
}

// Needs the upgrade library and a selected item, which are used here without a test;
// OnBeginPrestige has checked both. The texts follow one of three cases: no next level, a level
// that can be taken now, and one that cannot yet.
void UIVehicleSelectScreen::FillPrestigeView(UIVehiclePanel& panel) {
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    const std::string truck = m_selectedItem->Name();
    const PrestigeItem* next = library->GetNextPrestige(truck);
    if (!next) {
        // The top level: there is nothing to confirm, only a way back.
        Menus::SetActive(m_prestigeImportButton, false);
        SetText(m_prestigeCancelButtonText, WexelCore::Localise("BUTTON_OK"));
        return;
    }
    const bool canPrestige = library->CanPrestige(truck, panel.PrestigeLevel(), false, false);
    if (canPrestige) {
        SetText(m_prestigeDescriptionTextIntro, WexelCore::Localise(k_prestigeDescriptionIntro));
        SetText(m_prestigeCancelButtonText, WexelCore::Localise("BUTTON_CANCEL"));
    } else {
        std::string intro = WexelCore::LocaliseFormat(k_prestigeDescriptionIntroAlt, m_selectedItem->LocalisedName());
        // The tag names the level the truck already has, so it is left out at level 0.
        if (panel.PrestigeLevel() > 0) {
            intro += " " + Truck::GetTruckTag(panel.PrestigeLevel());
        }
        SetText(m_prestigeDescriptionTextIntro, intro);
        SetText(m_prestigeCancelButtonText, WexelCore::Localise("BUTTON_OK"));
    }
    // The button goes when there is nothing to confirm: the parts are not all at their cap yet.
    Menus::SetActive(m_prestigeImportButton, canPrestige);
    // Null for a truck without prestige, whose limit then counts as 10. A next limit of 15 is
    // above that and picks the first description; a next limit of 10 raises nothing and picks the
    // third.
    const PrestigeItem* current = library->GetPrestige(truck);
    const int currentLimit = current ? current->UpgradeLimit() : k_limitWithoutPrestige;
    SetText(m_prestigeDescriptionText,
            "- " + WexelCore::Localise(next->UpgradeLimit() > currentLimit ? k_prestigeDescription1
                                                                           : k_prestigeDescription3));
    SetText(m_prestigeDescriptionText2, "- " + WexelCore::Localise(k_prestigeDescription2));
}

// Both animators move together, so each way of opening or closing the view goes through here.
void UIVehicleSelectScreen::ShowPrestigeAnimators(bool open) {
    Trigger(m_prestigeAnimator, open ? "On" : "Off");
    Trigger(m_prestigePanelAnimator, open ? "Move" : "Normal");
}

// Takes the prestige at once when the truck's own currency covers the cost. Otherwise a popup
// names the shortfall, and its confirm button either goes ahead with rainbow currency or leads to
// the shop. Cancelling that popup closes the prestige view as well.
void UIVehicleSelectScreen::OnPrestigeConfirm() {
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    const Ref<Player> player = Game::Player();
    const Ref<Currency> wallet = Game::Currency();
    Truck* truck = player ? player->SelectedTruck() : nullptr;
    if (!library || !truck || !wallet) {
        return;
    }
    const CurrencyAmount cost = library->GetPrestigeCost(truck->TruckType());
    if (wallet->CanAfford(cost)) {
        OnPrestigeConfirmed();
        return;
    }
    // A negative balance counts as 0, so the shortfall never exceeds the cost: a cost of 50 with a
    // balance of 30 leaves 20.
    const int shortfall = cost.Quantity() - std::max(0, wallet->GetBalance(truck->CurrencyName()));
    const Ref<UIVehicleSelectScreen> self(this);
    auto data = std::make_shared<NotEnoughPopupData>(Menus::Verbatim(Menus::k_youNeedKey), "", shortfall, shortfall,
                                                     truck->TruckType());
    data->CancelAction = [self] {
        if (self) {
            self->OnPrestigePopupCancel();
        }
    };
    // Asked only after the plain check has failed, so a player with enough of the truck's currency
    // is not asked about rainbow currency.
    if (wallet->CanAffordWithRainbow(cost)) {
        data->ConfirmAction = [self] {
            if (self) {
                self->OnPrestigeConfirmed();
            }
        };
    } else {
        data->ConfirmAction = [self] {
            if (self) {
                self->OnPrestigeGoToShop();
            }
        };
        data->SetConfirmationText(std::string(Menus::k_goToStoreKey));
    }
    OpenNotEnoughPopup("NotenoughPopup", data);
}

// The part of closing that touches the cards, shared by confirm, cancel and the way to the shop.
// The first flag ends the preview, the second sends the skin event again for the selected truck.
void UIVehicleSelectScreen::CloseStepsShared(bool clearPreview, bool rerouteSkin) {
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    for (const Ref<UIVehiclePanel>& panel : m_panels) {
        if (panel == m_selectedPanel) {
            Trigger(PanelAnimator(*panel), "Normal");
            if (clearPreview && library) {
                // Cleared before the skin event and the panel update, so that both show the
                // truck's real level again.
                library->SetPrestigeInProgress(false);
            }
            if (rerouteSkin) {
                Menus::Route(UIEventCode::SwitchVehicleUiSkin, m_selectedItem);
            }
            panel->UpdatePanel(true, true);
        }
        panel->SetContentVisible(true);
    }
}

// Gives back the scrolling, the carousel, the tabs and the gift button that opening the view took
// away. It runs after CloseStepsShared in each way of closing.
void UIVehicleSelectScreen::FinishPrestigeClose() {
    if (m_scrollrect) {
        m_scrollrect->SetEnabled(true);
    }
    Menus::SetInteractable(Carousel(), true);
    Menus::Route(UIEventCode::TopBar_EnableTabButton, TopBarTab::Vehicle);
    Menus::Route(UIEventCode::TopBar_AllowEnableGiftButton, true);
    // The prestige view's buttons are gone: the gamepad's focus goes back to the garage.
    UpdateScrollViewConnection(true);
}

// Closes the view and raises the truck's level. On success the card after the selected one is
// brought into the carousel and scrolled to; on failure the garage is left as after a cancel.
void UIVehicleSelectScreen::OnPrestigeConfirmed() {
    ShowPrestigeAnimators(false);
    const Ref<Player> player = Game::Player();
    Truck* truck = player ? player->SelectedTruck() : nullptr;
    const bool prestiged = truck && truck->Prestige();
    if (prestiged) {
        RepaintLoadedTruck(truck->TruckType());
    }
    // A failed prestige closes as a cancel does, so the preview never stays behind, and earns no fanfare.
    CloseStepsShared(true, !prestiged);
    if (prestiged) {
        // The card that follows in the panel list is the one to reveal: with the selected card at
        // index 2 that is index 3, provided the list has at least four. A truck on the last card
        // has none to reveal.
        const std::size_t next = m_selectedPanel ? static_cast<std::size_t>(m_selectedPanel->PanelIndex()) + 1 : 0;
        if (m_selectedPanel && next < m_panels.size()) {
            const Ref<UIVehiclePanel>& panel = m_panels[next];
            panel->UpdatePanel(true, true);
            panel->OnRefreshContent(std::any(NullScreenParameter{}));
            // The layout order and the order in the active list have to agree, so the card is put
            // directly behind the selected one in both.
            panel->Owner().SetSiblingIndex(m_selectedPanel->Owner().SiblingIndex() + 1);
            const auto at = std::ranges::find(m_activePanels, m_selectedPanel);
            // A card that is already active is not entered twice. If the selected card is not in
            // the list, the new one goes to the end.
            if (std::ranges::find(m_activePanels, panel) == m_activePanels.end()) {
                m_activePanels.insert(at == m_activePanels.end() ? at : at + 1, panel);
            }
            if (m_snappingScrollRect) {
                m_snappingScrollRect->SelectNextChild(m_selectedPanel->Owner().Find<UI::RectTransform>());
            }
        }
    }
    // Runs after the active list has changed, so the gamepad connections are rebuilt with the new
    // card in it.
    FinishPrestigeClose();
    if (prestiged) {
        Menus::PlaySound(Menus::Sound::PrestigeSuccess);
    } else {
        WexelCore::LogWarning("UIVehicleSelectScreen: the prestige did not go through");
    }
    // Sent after a success, a failure, a cancel and the way to the shop alike, so it tells a
    // listener that the view has closed and not that the truck was raised.
    EventRouter::Global().RouteEvent(k_prestigeConfirmationEventString);
}

void UIVehicleSelectScreen::RepaintLoadedTruck(const std::string& truckType) {
    // The truck at the start line is the one that was just raised when it is of that type: it wears the new level
    // at once, as its card does, instead of when it is next loaded.
    const Ref<Player> player = Game::Player();
    Truck* loaded = player ? player->GetTruck() : nullptr;
    if (!loaded || loaded->TruckType() != truckType) {
        return;
    }
    // Read back from the library after the raise, so the truck on the track gets the level that
    // was really stored.
    const int level = UpgradeLibrary::GetPrestigeLevel(truckType);
    loaded->SetSelectedPrestigeLevel(level);
    loaded->LoadCustomisation(truckType, level);
}

void UIVehicleSelectScreen::OnPrestigeCancel() {
    ShowPrestigeAnimators(false);
    CloseStepsShared(true, true);
    FinishPrestigeClose();
    EventRouter::Global().RouteEvent(k_prestigeConfirmationEventString);
}

void UIVehicleSelectScreen::OnPrestigeGoToShop() {
    ShowPrestigeAnimators(false);
    // The skin event is left out here, as the garage is about to give way to the shop.
    CloseStepsShared(true, false);
    FinishPrestigeClose();
    EventRouter::Global().RouteEvent(k_prestigeConfirmationEventString);
    m_shopWait = StartRoutine(WaitForPrestigeToCloseAndGotoShop());
}

// Lets the closing animation finish before the shop opens, and goes there at once when there is no
// animator to wait for.
Routine UIVehicleSelectScreen::WaitForPrestigeToCloseAndGotoShop() {
    if (!m_prestigeAnimator) {
        OnGotoShop();
        co_return;
    }
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (manager) {
        // Input is off during the wait, so no button can be pressed between the closing of the
        // view and the shop.
        manager->EnableInputModules(false);
    }
    const double start = Time::RealNow();
    // The state alone is not enough, since it is entered when the animation starts; a normalised
    // time of 1 means it has played through. The time limit ends the wait should the animator
    // never get there.
    while (Time::RealNow() - start < k_prestigeCloseWaitSeconds &&
           !(m_prestigeAnimator->CurrentState() == "PrestigeOff" && m_prestigeAnimator->NormalisedTime() >= 1.0f)) {
        co_await NextFrame();
    }
    OnGotoShop();
}

} // namespace Axle
