/*
 * Fills a carousel with one card per truck and prestige level taken from the dealer, and keeps the
 * detail under it in step with the centred card. The cards are built on waking, and after that the
 * scroll rect reports a centred index, which OnTruckSelected turns into a panel, a dealer item and
 * a new Truck given to the player. That selection, held in m_selectedPanel and m_selectedItem, is
 * what the price, bars, pings, upgrade slots and gamepad links are painted from. Cards are kept in
 * two lists, those built and those now shown; carousel indices refer to the shown list, so its
 * order must match the content's children.
 */
#include "Code/Game/UI/Screens/UIVehicleSelectScreen.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/UI/Behaviours/UINavigationController.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/Elements/UIScrollWidgets.h"
#include "Code/Game/UI/Elements/UIUpgradeComponent.h"
#include "Code/Game/UI/Elements/UIVehiclePanel.h"
#include "Code/Game/UI/Screens/UIUpgradeReminderPopup.h"
#include "Code/Game/UI/TopBarTab.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"VEHICLES_OWNED", "BUTTON_BUY", "BUTTON_CLAIM", "POPUP_PRESTIGE_DESCRIPTION_1",
                               "POPUP_PRESTIGE_DESCRIPTION_1_ALT", "POPUP_PRESTIGE_DESCRIPTION_2",
                               "POPUP_PRESTIGE_DESCRIPTION_3", "POPUP_PRESTIGE_DESCRIPTION_4"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIVehicleSelectScreen, ScreenBase);

namespace {

constexpr std::string_view k_ownedKey = "VEHICLES_OWNED";

// A label that is not wired up is skipped, so callers pass their members without checking them.
void SetText(const Ref<UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

void UIVehicleSelectScreen::AwakeCallback() {
    ScreenBase::AwakeCallback();
    // Hidden slots are looked up too, as they also need their parent set. The order found here
    // matters: SetUpgradeComponents pairs slot i with the truck's component i.
    m_upgradeComponentUIs = Owner().FindAllInChildren<UIUpgradeComponent>(Inactive::Include);
    for (const Ref<UIUpgradeComponent>& slot : m_upgradeComponentUIs) {
        slot->SetParent(Ref<UIVehicleSelectScreen>(this));
    }
    // The cards are built before the carousel's event is subscribed to, because OnTruckSelected
    // looks its index up in m_activePanels and drops an index that is not there yet.
    SetUpScrollElements();
    RegisterVehiclesDebug();
    if (m_snappingScrollRect) {
        m_snappingScrollRect->ChildSelected().Add(this, &UIVehicleSelectScreen::OnTruckSelected);
    }
    Menus::SetActive(m_vehicleHighlight, false);
    if (const Ref<WexelPlayerPrefs> prefs = WexelSingleton<WexelPlayerPrefs>::Get()) {
        prefs->PrefsUpdatedEvent.Add(this, &UIVehicleSelectScreen::OnPrefsUpdated);
    }
    Menus::SetActive(m_connectingPanel, false);
}

void UIVehicleSelectScreen::OnDestroyCallback() {
    UnregisterVehiclesDebug();
    // A view that never closed must not leave every card previewing the next level.
    if (const Ref<UpgradeLibrary> library = Game::UpgradeLibrary(); library && library->PrestigeInProgress()) {
        library->SetPrestigeInProgress(false);
    }
    // Exists is asked first so that Get is called only while the singleton is still there during
    // teardown.
    if (WexelSingleton<WexelPlayerPrefs>::Exists()) {
        WexelSingleton<WexelPlayerPrefs>::Get()->PrefsUpdatedEvent.Remove(this, &UIVehicleSelectScreen::OnPrefsUpdated);
    }
    ScreenBase::OnDestroyCallback();
}

// Without a dealer, a template card or a content object this returns with both card lists as they
// were, empty on waking, and OnTruckSelected then ignores every index.
void UIVehicleSelectScreen::SetUpScrollElements() {
    const Ref<Dealer> dealer = Game::Dealer();
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    if (!dealer || !m_vehiclePanel || !m_scrollContent) {
        return;
    }
    const Ref<SceneObject> parking = m_scrollrect ? Ref<SceneObject>(m_scrollrect->Owner()) : m_scrollContent;
    int panelIndex = 0;
    for (const DealerItem& item : dealer->Items()) {
        // A cross-promotion truck is left out only while it is both locked and its promotion is
        // off; one the player has unlocked keeps its card. OnPrefsUpdated walks the cards built
        // here and adds no new ones.
        if (item.IsXPromo() && !item.IsUnlocked() && !Game::IsXPromoEnabled()) {
            continue;
        }
        const int maxLevel = library ? library->GetMaxPrestigeLevel(item.Name()) : 0;
        // The upper bound is included. With a maximum of 2 and rows for levels 1 and 2, the truck
        // gets three cards: level 0, which needs no row, then 1 and 2. With a maximum of 2 but
        // rows only for 0 and 1, level 2 is skipped and two cards remain.
        for (int level = 0; level <= maxLevel; ++level) {
            const PrestigeItem* prestige = library ? library->GetPrestige(item.Name(), level) : nullptr;
            // A list that starts at level 0 has one row fewer above it than its count: a level without a row would
            // only repeat the first card.
            if (level > 0 && !prestige) {
                continue;
            }
            const Ref<SceneObject> copy = m_vehiclePanel->Owner().Instantiate(m_scrollContent);
            const Ref<UIVehiclePanel> panel = copy ? copy->Find<UIVehiclePanel>() : Ref<UIVehiclePanel>();
            if (!panel) {
                continue;
            }
            panel->SetParents(m_scrollContent, parking);
            panel->SetScreen(Ref<UIVehicleSelectScreen>(this));
            // The card is given the address of the dealer's list element, not a copy, so that
            // element must outlive the card's use of it. The index advances only after a card is
            // stored, so it equals the card's position in m_panels even when levels or trucks were
            // skipped.
            panel->SetItem(panelIndex, &item, prestige ? prestige->Level() : 0);
            panel->UpdatePanel(false, false);
            m_panels.push_back(panel);
            ++panelIndex;
        }
    }
    // The template is hidden before the shown cards are collected, so it is not counted as one of
    // them should it sit under the content itself.
    Menus::SetActive(m_vehiclePanel, false);
    m_activePanels.clear();
    // Reading the content's children, not m_panels, gives the shown cards in sibling order and
    // leaves out those that are inactive or parented elsewhere.
    for (const Ref<SceneObject>& child : m_scrollContent->Children()) {
        if (const Ref<UIVehiclePanel> panel = child->Find<UIVehiclePanel>(); panel && child->IsActiveSelf()) {
            m_activePanels.push_back(panel);
        }
    }
}

void UIVehicleSelectScreen::OnRefreshContent(const std::any& parameter) {
    ScreenBase::OnRefreshContent(parameter);
    // This comes first because the pings and the detail both read m_selectedItem, which it sets
    // from the player's truck. With no truck, the earlier selection stays and is painted again.
    SelectCurrentTruck();
    RefreshPings();
    if (m_selectedItem) {
        UpdateSelectedItem();
    }
    Menus::SetActive(m_prestigeAnimator, true);
}

void UIVehicleSelectScreen::OnWillTransitionIn() {
    ScreenBase::OnWillTransitionIn();
    SubscribeToEvent(Currency::Event::BalanceChanged, EventRouter::Handler2(this, [this](EventValue, const std::any&) {
                         if (m_selectedPanel) {
                             m_selectedPanel->UpdatePanel(false, false);
                         }
                     }));
    SubscribeToEvent(VehicleScreenEvents::EnableSelectButton,
                     EventRouter::Handler2(this, [this](EventValue, const std::any& p) { OnEnableSelectButton(p); }));
    Menus::Route(UIEventCode::TopBar_Show, true);
    Menus::Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::Vehicle);
    // OnTruckSelected holds this event back until the transition is over, so a truck picked before
    // then gets its skin from here.
    Menus::Route(UIEventCode::SwitchVehicleUiSkin, m_selectedItem);
    if (const Ref<Player> player = Game::Player()) {
        player->PerformHeartbeat();
    }
}

void UIVehicleSelectScreen::OnEnableSelectButton(const std::any& parameter) {
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // ignored instead of throwing.
    const bool* enable = std::any_cast<bool>(&parameter);
    if (enable && m_unlockedPanel) {
        Menus::SetInteractable(m_unlockedPanel->SelectButton(), *enable);
    }
}

void UIVehicleSelectScreen::OnHasTransitionedIn() {
    ScreenBase::OnHasTransitionedIn();
    SubscribeToEvent(
        UIEventCode::TopBar_SwitchTabClicked,
        EventRouter::Handler2(this, [this](EventValue, const std::any& p) { OnTopBarSwitchTabClicked(p); }));
    CheckUpgradeReminder();
}

// Sets the item and the slots straight from the player's truck, then asks the carousel to centre
// the card of that type and prestige level. m_selectedPanel is left to OnTruckSelected.
void UIVehicleSelectScreen::SelectCurrentTruck() {
    const Ref<Player> player = Game::Player();
    Truck* truck = player ? player->GetTruck() : nullptr;
    if (!truck) {
        return;
    }
    m_selectedItem = truck->DealerItem();
    SetUpgradeComponents(*truck);
    if (m_snappingScrollRect) {
        m_snappingScrollRect->SelectChild(truck->TruckType(), truck->SelectedPrestigeLevel());
    }
}

void UIVehicleSelectScreen::OnTruckSelected(int truckIndex) {
    if (truckIndex < 0 || truckIndex >= static_cast<int>(m_activePanels.size())) {
        return;
    }
    m_selectedPanel = m_activePanels[static_cast<std::size_t>(truckIndex)];
    m_selectedItem = m_selectedPanel->Item();
    // Goes through all built cards, hidden ones included, so that only the centred one can be
    // clicked.
    for (const Ref<UIVehiclePanel>& panel : m_panels) {
        if (panel) {
            panel->SetClickable(panel == m_selectedPanel);
        }
    }
    const Ref<Player> player = Game::Player();
    if (!player || !m_selectedItem) {
        return;
    }
    // The player's selected truck is replaced whether or not the item is unlocked, so a locked
    // truck can be looked at too. The slots get the new truck's components before they are redrawn
    // below; the other way round they would show the previous truck's.
    auto truck = std::make_shared<Truck>(m_selectedItem->Name(), m_selectedPanel->PrestigeLevel());
    player->SetSelectedTruck(truck);
    SetUpgradeComponents(*truck);
    SetW2EUpgradeUI();
    UpdateAllSlots();
    if (HasTransitionedIn()) {
        Menus::Route(UIEventCode::SwitchVehicleUiSkin, m_selectedItem);
    }
    UpdateSelectedItem();
    m_selectedPanel->UpdatePanel(false, false);
}

void UIVehicleSelectScreen::OnPreviousTruckClicked() {
    if (m_snappingScrollRect && m_selectedPanel) {
        m_snappingScrollRect->SelectPreviousChild(m_selectedPanel->Owner().Find<UI::RectTransform>());
    }
}

void UIVehicleSelectScreen::OnNextTruckClicked() {
    if (m_snappingScrollRect && m_selectedPanel) {
        m_snappingScrollRect->SelectNextChild(m_selectedPanel->Owner().Find<UI::RectTransform>());
    }
}

void UIVehicleSelectScreen::SetUpgradeComponents(Truck& truck) {
    const auto& components = truck.UpgradeComponents();
    // Stops at the shorter list: with four slots and three components, the fourth slot keeps what
    // it had. Icon names count from one, so slot 0 asks for the name ending in 1.
    for (std::size_t i = 0; i < m_upgradeComponentUIs.size() && i < components.size(); ++i) {
        const Ref<UIUpgradeComponent>& slot = m_upgradeComponentUIs[i];
        slot->SetComponent(components[i]);
        slot->ChangeIcon("Upgrade_" + truck.TruckType() + std::to_string(i + 1));
        slot->ChangeCurrencyIcon("Currency" + truck.TruckType());
    }
}

void UIVehicleSelectScreen::UpdateAllSlots() {
    for (const Ref<UIUpgradeComponent>& slot : m_upgradeComponentUIs) {
        slot->UpdateButton();
    }
}

void UIVehicleSelectScreen::UpdateSelectedItem() {
    if (!m_selectedItem) {
        return;
    }
    Menus::SetActive(m_lockedPanel, false);
    Menus::SetActive(m_unlockedPanel, false);
    if (m_snappingScrollRect) {
        if (const Ref<UINavigationController> navigation =
                m_snappingScrollRect->Owner().Find<UINavigationController>()) {
            navigation->ClearHandledEvents();
        }
    }
    const bool unlocked = m_selectedItem->IsUnlocked();
    Menus::SetActive(unlocked ? m_unlockedPanel : m_lockedPanel, true);
    // A truck the player has needs no price: a free one read as costing nothing.
    const CurrencyAmount& price = m_selectedItem->Cost();
    SetText(m_priceLabel, unlocked ? fmt::format("<icon=check-circle> {}", WexelCore::Localise(k_ownedKey))
                                   : Menus::PriceText(price.Name(), price.Quantity()));
    SetText(m_unlockCriteriaLabel, m_selectedItem->WinConditionText());
    SetText(m_descriptionLabel, m_selectedItem->DescriptionText());
    const bool claim = m_selectedItem->IsWinnable() && m_selectedItem->IsXPromo();
    SetText(m_buyButtonLabel, WexelCore::Localise(claim ? "BUTTON_CLAIM" : "BUTTON_BUY"));
    // The flag is taken down the first time the item is painted, and before the counts are fetched
    // again, so later paints of the same item skip this step.
    if (m_selectedItem->ShowUnlocked()) {
        m_selectedItem->SetShowUnlocked(false);
        RefreshPings();
    }
    // The slots are updated before the links are made, since the choice of link target depends on
    // which upgrade buttons are interactable.
    UpdateAllSlots();
    UpdateScrollViewConnection(false);
    UpdateFirstSelectedUIObject(false);
}

void UIVehicleSelectScreen::RefreshPings() {
    const Ref<Dealer> dealer = Game::Dealer();
    if (dealer && m_selectedItem) {
        UpdateUnlockPing(dealer->GetUnlockItemsLeft(m_selectedItem->Name()),
                         dealer->GetUnlockItemsRight(m_selectedItem->Name()));
    }
}

// A number is written only when it is above zero; otherwise its badge is hidden and the old text
// stays unseen. The top bar is told in either case, so it also hears of counts falling to zero.
void UIVehicleSelectScreen::UpdateUnlockPing(int vehiclesUnlockedLeft, int vehiclesUnlockedRight) {
    Menus::SetActive(m_ping, vehiclesUnlockedRight > 0);
    Menus::SetActive(m_pingLeft, vehiclesUnlockedLeft > 0);
    if (vehiclesUnlockedRight > 0) {
        SetText(m_pingText, std::to_string(vehiclesUnlockedRight));
    }
    if (vehiclesUnlockedLeft > 0) {
        SetText(m_pingLeftText, std::to_string(vehiclesUnlockedLeft));
    }
    Menus::Route(UIEventCode::TopBar_UpdateUnlockPings);
}

Ref<UI::Selectable> UIVehicleSelectScreen::Carousel() const {
    return m_snappingScrollRect ? Ref<UI::Selectable>(m_snappingScrollRect.Get()) : Ref<UI::Selectable>();
}

// Links the carousel and one control below it for up and down moves. An unlocked truck offers its
// first interactable upgrade button: if the first is disabled and the second is not, the second is
// taken. If there is none, or the truck is locked, the select button of the matching bar is used.
// With no target at all, the existing links stay.
void UIVehicleSelectScreen::UpdateScrollViewConnection(bool selectConnection) {
    Ref<UI::Selectable> target;
    if (m_selectedItem && m_selectedItem->IsUnlocked()) {
        const auto usable = std::ranges::find_if(
            m_upgradeButtons, [](const Ref<UI::Button>& button) { return button && button->IsInteractable(); });
        if (usable != m_upgradeButtons.end()) {
            target = Ref<UI::Selectable>(usable->Get());
        }
    }
    if (!target) {
        const Ref<UISelectBottomBar> bar =
            m_selectedItem && m_selectedItem->IsUnlocked() ? m_unlockedPanel : m_lockedPanel;
        if (bar && bar->SelectButton()) {
            target = Ref<UI::Selectable>(bar->SelectButton().Get());
        }
    }
    const Ref<UI::Selectable> carousel = Carousel();
    if (!target) {
        return;
    }
    if (carousel) {
        // The navigation is copied, changed in one direction and written back, which keeps the
        // links in the other directions.
        UI::Navigation down = carousel->GetNavigation();
        down.selectOnDown = target;
        carousel->SetNavigation(down);
        UI::Navigation up = target->GetNavigation();
        up.selectOnUp = carousel;
        target->SetNavigation(up);
    }
    if (selectConnection) {
        Menus::SelectForGamepad(target);
    }
}

void UIVehicleSelectScreen::UpdateFirstSelectedUIObject(bool refocusNavigation) {
    if (m_selectedPanel) {
        m_selectedPanel->UpdatePrestigeButton();
    }
    // With no item selected this falls back to the locked bar, the same choice
    // UpdateScrollViewConnection makes.
    const Ref<UISelectBottomBar> bar = m_selectedItem && m_selectedItem->IsUnlocked() ? m_unlockedPanel : m_lockedPanel;
    if (bar && bar->SelectButton()) {
        SetFirstSelectedUIObject(Ref<UI::Selectable>(bar->SelectButton().Get()));
    }
    if (refocusNavigation) {
        OnFocus(FocusMethod::LastItem);
    }
}

void UIVehicleSelectScreen::OnUpgrade(bool maxUpgrade, bool /*updateAll*/) {
    UpdateScrollViewConnection(maxUpgrade);
    if (m_selectedPanel) {
        m_selectedPanel->UpdatePanel(false, false);
    }
    // An upgrade closes the reminder if it is up. If it is not, the reminder is recorded as shown
    // without having appeared.
    if (IsReminderShowing()) {
        ShowUpgradeReminder(false);
    } else {
        UIUpgradeReminderPopup::SetUpgradeReminderShown(true);
    }
    SetW2EUpgradeUI();
    UpdateAllSlots();
}

void UIVehicleSelectScreen::PrestigeUpdated() {
    if (m_selectedPanel) {
        Menus::Route(UIEventCode::SwitchVehicleUiSkin, m_selectedItem);
        m_selectedPanel->UpdatePanel(false, false);
    }
}

// Walks the cards in build order and brings the shown list in line with what UpdatePanel answers
// for each. `shown` counts the cards accepted so far, which is also the place a returning card
// takes. With A, B and C built and A and C shown, B comes back when `shown` is 1, so it becomes
// sibling 1 and the list reads A, B, C.
void UIVehicleSelectScreen::OnPrefsUpdated() {
    int shown = 0;
    for (const Ref<UIVehiclePanel>& panel : m_panels) {
        // Searched anew for each card, because an insert or erase in an earlier pass invalidates
        // iterators into the vector.
        const auto active = std::ranges::find(m_activePanels, panel);
        if (panel->UpdatePanel(true, true)) {
            if (active == m_activePanels.end()) {
                panel->OnRefreshContent(std::any(NullScreenParameter{}));
                panel->Owner().SetSiblingIndex(shown);
                // The position is capped at the list's size so that the insertion point never lies
                // past its end.
                m_activePanels.insert(
                    m_activePanels.begin() + std::min<std::ptrdiff_t>(shown, std::ssize(m_activePanels)), panel);
            }
            ++shown;
        } else if (active != m_activePanels.end()) {
            m_activePanels.erase(active);
        }
    }
}

} // namespace Axle
