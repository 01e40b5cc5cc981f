/*
 * Keeps the menu's top bar in step with the wallet, the current truck and the open tab. Other
 * screens steer it through routed events, which are subscribed when the bar is about to come in;
 * the handlers show or lock buttons and rewrite the cash labels. A label's own text serves as the
 * memory of the previous balance, which decides whether a rise or a fall is animated. Promotions
 * arrive as dispatched requests: one for boot is shown at start, another feeds the promotion
 * button, and each is marked consumed once used. The click handlers first ask ScreenCollection
 * whether a press is allowed.
 */
#include "Code/Game/UI/Elements/UITopBar.h"

#include "Code/Game/AdsManager.h"
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/PromotionRequests.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/Elements/UIPickupObject.h"
#include "Code/Game/UI/ScreenBase.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIParentScreen.h"
#include "Code/Game/UI/Screens/UITutorialPopup.h"
#include "Code/Game/UI/Screens/UIXPromoPopup.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Host/Desktop.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelPromo/WexelPromo.h"
#include "Plugins/WexelPromo/WexelPromoExtensions.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

#include <algorithm>
#include <charconv>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"POPUP_SORRY", "INTERNET_UNAVAILABLE", "PLAY_STORE_UNAVAILABLE_BODY", "GIFT_READY",
                               Truck::k_maxCurrencyTextKey});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UITopBar, UIElement);

namespace {

// The bar that Instance() returns: set as the bar wakes and emptied as that same bar is destroyed.
WorldLocal<Ref<UITopBar>> g_instance{};

bool BoolOf(const std::any& payload) {
    // An empty payload or one of another type counts as false, so such an event hides or disables.
    const bool* value = std::any_cast<bool>(&payload);
    return value && *value;
}

/// The number that a label shows once the characters are removed; 0 for anything else.
int ReadBack(std::string text, char strip) {
    std::erase(text, strip);
    int value = 0;
    // "$1250" without its "$" reads as 1250. When no number leads the text, from_chars leaves the
    // value alone, so an empty label reads as 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void Bump(const Ref<UI::Animator>& animator, int oldValue, int newValue) {
    // Equal values trigger nothing, so rewriting a label with the same balance causes no
    // animation.
    if (animator && oldValue != newValue) {
        animator->SetTrigger(
            std::string(oldValue < newValue ? UITopBar::k_currencyUpAnimation : UITopBar::k_currencyDownAnimation));
    }
}

void OpenSorry(std::string_view body) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        auto data = std::make_shared<ConfirmationPopupData>(std::string(UITopBar::k_popupSorryKey), std::string(body));
        data->SetOneButton(true);
        manager->OpenPopupWith("ConfirmationPopup", data);
    }
}

void SwitchTo(std::string_view screen) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->SwitchTo(std::string(screen));
    }
}

bool BothDrivingTutorialsShown() {
    return UITutorialPopup::IsShown(0) && UITutorialPopup::IsShown(1);
}

using namespace WexelPromoExtensions;

/// The dispatched request of the context with the empty tag, when the client and such a request exist.
std::shared_ptr<PromotionRequest> DispatchedRequest(PromotionContext context) {
    const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get();
    if (!promo || !HasDispatchedPromotionRequest(*promo, context, "")) {
        return {};
    }
    return GetDispatchedPromotionRequest(*promo, context, "");
}

void MarkConsumed(const std::weak_ptr<PromotionRequest>& weak) {
    const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get();
    // The request may have gone by the time a click or a callback gets here; then there is nothing
    // to mark.
    if (const std::shared_ptr<PromotionRequest> request = weak.lock(); request && promo) {
        MarkPromotionRequestConsumed(*promo, *request);
    }
}

void OpenPromotionPopup(const GetPromotionResponse& response) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->OpenPopup("XPromoPopup", UIXPromoPopup::Parameter(response));
    }
}

} // namespace

Ref<UITopBar> UITopBar::Instance() {
    return *g_instance;
}

void UITopBar::AwakeCallback() {
    UIElement::AwakeCallback();
    // Both buttons start out of use: the gift button waits for an event to enable it, and the
    // promotion button for UpdateXPromoButton to find an answered request.
    EnableGiftButton(false);
    Menus::SetActive(m_xpromoButton, false);
    *g_instance = Ref<UITopBar>(this);
}

void UITopBar::OnDestroyCallback() {
    // Another bar may have registered itself since; clearing without this test would drop that
    // one.
    if (g_instance->Get() == this) {
        *g_instance = {};
    }
    UIElement::OnDestroyCallback();
}

void UITopBar::StartCallback() {
    const std::shared_ptr<PromotionRequest> request = DispatchedRequest(PromotionContext::Boot);
    // Unlike the promotion button, which also accepts a consumed request, the boot popup needs an
    // answer that has not been used yet.
    if (!request || request->State() != PromotionRequestState::HasConsumableResponse || !request->ResponseObject()) {
        return;
    }
    // Returns before MarkConsumed, so a promotion held back by the tutorials is not used up.
    if (!BothDrivingTutorialsShown()) {
        WexelCore::Log("UITopBar: the boot promotion is ignored during the first-time experience");
        return;
    }
    WexelCore::Log("UITopBar: showing the boot promotion");
    // The popup gets the response before the request is marked consumed.
    OpenPromotionPopup(*request->ResponseObject());
    MarkConsumed(request);
}

void UITopBar::OnRefreshContent(const std::any& parameter) {
    UIElement::OnRefreshContent(parameter);
    const Ref<Player> player = Game::Player();
    if (player && player->GetTruck()) {
        // A refresh sets the labels without animation, since nothing was earned or spent; the
        // currency icons are switched to the truck.
        SetCashLabelForVehicle(player->GetTruck()->TruckType(), false, true);
        if (const DealerItem* item = player->GetTruck()->DealerItem()) {
            SetVehicleButtonIconForItem(*item);
        }
    }
    if (const Ref<Currency> wallet = Game::Currency()) {
        SetPremiumCashLabel(wallet->GetBalance(std::string(Menus::k_premium)), false);
    }
    UpdateUnlockPings();
}

void UITopBar::OnWillTransitionIn() {
    UIElement::OnWillTransitionIn();
    SubscribeToBarEvents();
}

// Three small adapters unpack the payload for their handlers: a bool, a tab or a dealer item. A
// wrong payload is treated differently by each kind: the bool falls back to false, while tab and
// item events are dropped.
void UITopBar::SubscribeToBarEvents() {
    const auto onBool = [this](UIEventCode code, void (UITopBar::*handler)(bool)) {
        SubscribeToEvent(code, EventRouter::Handler2(this, [this, handler](EventValue, const std::any& payload) {
                             (this->*handler)(BoolOf(payload));
                         }));
    };
    onBool(UIEventCode::TopBar_ShowStoreButton, &UITopBar::ShowStoreButton);
    onBool(UIEventCode::TopBar_ShowOptionsButton, &UITopBar::ShowOptionsButton);
    onBool(UIEventCode::TopBar_ShowGiftButton, &UITopBar::ShowGiftButton);
    onBool(UIEventCode::TopBar_ShowRecordButton, &UITopBar::OnTopBarShowRecordButton);
    onBool(UIEventCode::TopBar_EnableVehicleButton, &UITopBar::EnableVehicleButton);
    onBool(UIEventCode::TopBar_EnableSceneButton, &UITopBar::EnableSceneButton);
    onBool(UIEventCode::TopBar_EnableStoreButton, &UITopBar::EnableStoreButton);
    onBool(UIEventCode::TopBar_EnableOptionsButton, &UITopBar::EnableOptionsButton);
    onBool(UIEventCode::TopBar_EnableGiftButton, &UITopBar::EnableGiftButton);
    SubscribeToEvent(UIEventCode::TopBar_AllowEnableGiftButton,
                     EventRouter::Handler2(this, [this](EventValue, const std::any& payload) {
                         // Changes the flag alone; the gift button itself is not touched here.
                         m_allowEnableGiftButton = BoolOf(payload);
                     }));
    const auto onTab = [this](UIEventCode code, void (UITopBar::*handler)(Tab)) {
        SubscribeToEvent(code, EventRouter::Handler2(this, [this, handler](EventValue, const std::any& payload) {
                             // There is no sensible default tab, so a payload of another type
                             // leaves the buttons as they are.
                             if (const Tab* tab = std::any_cast<Tab>(&payload)) {
                                 (this->*handler)(*tab);
                             }
                         }));
    };
    onTab(UIEventCode::TopBar_ShowTabButtons, &UITopBar::OnTopBarShowTabButtons);
    onTab(UIEventCode::TopBar_EnableTabButton, &UITopBar::OnTopBarEnableTabButtons);
    const auto onItem = [this](EventValue code) {
        SubscribeToEvent(code, EventRouter::Handler2(this, [this](EventValue, const std::any& payload) {
                             if (const DealerItem* item = Menus::ItemOf(payload)) {
                                 OnSwitchVehicleUiSkin(*item);
                             }
                         }));
    };
    onItem(UIEventCode::SwitchVehicleUiSkin);
    // A purchase is handled like a change of skin: the bar turns to the bought item's currency and
    // icon.
    onItem(UIEventCode::ItemPurchased);
    SubscribeToEvent(UIEventCode::TopBar_UpdateUnlockPings,
                     EventRouter::Handler0(this, [this] { UpdateUnlockPings(); }));
    SubscribeToEvent(UIEventCode::ToggleRecordButton, EventRouter::Handler0(this, [this] { OnToggleRecordButton(); }));
    SubscribeToEvent(
        Currency::Event::BalanceChanged,
        EventRouter::Handler2(this, [this](EventValue, const std::any& p) { OnCurrencyBalanceChanged(p); }));
    SubscribeToEvent(Currency::Event::BalanceUpdate,
                     EventRouter::Handler2(this, [this](EventValue, const std::any& payload) {
                         if (const DealerItem* item = Menus::ItemOf(payload)) {
                             OnCurrencyBalanceUpdate(*item);
                         }
                     }));
}

void UITopBar::OnCurrencyBalanceChanged(const std::any& payload) {
    const auto* change = std::any_cast<Currency::CurrencyChangeEventData>(&payload);
    // While m_allowCurrencyUpdate is off, balance changes pass without touching the labels, and a
    // label goes on showing its old amount.
    if (!m_allowCurrencyUpdate || !change) {
        return;
    }
    if (change->currencyName == Menus::k_premium) {
        SetPremiumCashLabel(change->newBalance, true);
    } else if (!m_currentCashType.empty() && change->currencyName == m_currentCashType) {
        SetCashLabelForVehicle(m_currentCashType.substr(0, m_currentCashType.size() - Menus::k_coinsSuffix.size()),
                               true, false);
    }
}

void UITopBar::OnSwitchVehicleUiSkin(const DealerItem& item) {
    // Switches the currency icons but does not animate: the old and new numbers belong to
    // different trucks, so their difference means no gain or loss.
    SetCashLabelForVehicle(item.Name(), false, true);
    SetVehicleButtonIconForItem(item);
}

void UITopBar::OnCurrencyBalanceUpdate(const DealerItem& item) {
    // The counterpart of a skin change: the amount is animated and the icons stay.
    SetCashLabelForVehicle(item.Name(), true, false);
}

void UITopBar::OnToggleRecordButton() {
    if (m_recordButton) {
        m_recordButton->OnToggle();
    }
}

void UITopBar::SetCashLabelForVehicle(const std::string& truckType, bool showCurrencyAnimation,
                                      bool switchVehicleSkin) {
    // Set before the early return below, so OnCurrencyBalanceChanged knows the current currency
    // even when the bar has no cash label.
    m_currentCashType = truckType + std::string(Menus::k_coinsSuffix);
    if (switchVehicleSkin) {
        Menus::ShowTexture(m_vehicleCurrencyIcon, "Currency" + truckType);
        Menus::ShowTexture(m_vehicleCurrencyIcon2, "Currency" + truckType);
    }
    const Ref<Currency> wallet = Game::Currency();
    // A missing wallet or a negative balance shows as 0.
    const int newValue = wallet ? std::max(0, wallet->GetBalance(m_currentCashType)) : 0;
    if (!m_cashLabel) {
        return;
    }
    const std::string maxText = WexelCore::Localise(Truck::k_maxCurrencyTextKey);
    // Must be read before the text is replaced. A label showing "100" with a new balance of 150
    // triggers the rise. The maximum text holds no amount to compare with, so the old value is
    // then taken as equal to the new one and nothing is animated.
    const int oldValue = m_cashLabel->GetText() == maxText ? newValue : ReadBack(m_cashLabel->GetText(), '$');
    const Ref<Player> player = Game::Player();
    const bool atMax = player && player->SelectedTruck() && player->SelectedTruck()->IsAtMaxCurrency();
    m_cashLabel->SetText(atMax ? maxText : std::to_string(newValue));
    if (m_cashLabel2) {
        // Copies the first label's text, so both show the same amount or the same maximum text.
        m_cashLabel2->SetText(m_cashLabel->GetText());
    }
    if (showCurrencyAnimation) {
        Bump(m_softCurrencyAnimator, oldValue, newValue);
    }
}

void UITopBar::SetPremiumCashLabel(int newBalance, bool showCurrencyAnimation) {
    if (!m_premiumCashLabel) {
        return;
    }
    // The previous amount lives in the label alone, so it is read before SetText overwrites it.
    const int oldValue = ReadBack(m_premiumCashLabel->GetText(), '\xa3');
    const std::string premium(Menus::k_premium);
    m_premiumCashLabel->SetColour(Currency::GetCurrencyColor(premium));
    m_premiumCashLabel->SetText(Currency::GetCurrencySymbol(premium) + std::to_string(newBalance));
    if (showCurrencyAnimation) {
        Bump(m_premiumCurrencyAnimator, oldValue, newBalance);
    }
}

void UITopBar::SetVehicleButtonIconForItem(const DealerItem& item) {
    Menus::ShowTexture(m_vehicleButtonIcon, item.IsUnlocked() ? item.IconName() : item.LockedIconName());
}

void UITopBar::UpdateUnlockPings() {
    const Ref<StageLibrary> stages = Game::StageLibrary();
    const Ref<Dealer> dealer = Game::Dealer();
    const auto show = [](const Ref<UI::Image>& ping, const Ref<UI::Text>& text, int count) {
        // A missing stage library or dealer counts as 0 and hides its ping. The number is left
        // unchanged at 0, as the ping is hidden anyway.
        Menus::SetActive(ping, count > 0);
        if (text && count > 0) {
            text->SetText(std::to_string(count));
        }
    };
    show(m_sceneButtonPing, m_sceneButtonPingText, stages ? stages->GetUnlockedItems() : 0);
    show(m_vehicleButtonPing, m_vehicleButtonPingText, dealer ? dealer->GetUnlockedItems() : 0);
}

// Does for the selected truck what OnRefreshContent does for the player's current one, but with
// animation, so amounts changed in the meantime are seen to rise or fall.
void UITopBar::UpdateCurrencyLabels() {
    if (const Ref<Currency> wallet = Game::Currency()) {
        SetPremiumCashLabel(wallet->GetBalance(std::string(Menus::k_premium)), true);
    }
    const Ref<Player> player = Game::Player();
    if (player && player->SelectedTruck()) {
        SetCashLabelForVehicle(player->SelectedTruck()->TruckType(), true, true);
    }
}

// Sets the whole bar for a tab. None and Results hide the tab buttons; on the other tabs all four
// are visible and the open tab's own button is locked. For Vehicle, the vehicle button shows but
// cannot be pressed, the scene, store and options buttons can, gifts and videos appear unless the
// player is age restricted, and the promotion button is hidden.
void UITopBar::OnTopBarShowTabButtons(Tab tab) {
    const bool shown = tab != Tab::None && tab != Tab::Results;
    const bool garageTab = tab == Tab::Vehicle || tab == Tab::Scene;
    const bool giftsAllowed = garageTab && !Menus::IsAgeRestricted();
    Menus::SetActive(m_homeButton, false);
    Menus::SetActive(m_vehicleSelectButton, shown);
    Menus::SetActive(m_sceneSelectButton, shown);
    // Promotions and gifts never share a tab: the promotion button belongs to the shown tabs
    // outside the garage, and then not before both driving tutorials have been shown.
    if (!garageTab && shown && BothDrivingTutorialsShown()) {
        UpdateXPromoButton(DispatchedRequest(PromotionContext::Button));
    } else {
        WexelCore::Log(!garageTab && shown ? "UITopBar: the promotion button waits for the driving tutorials"
                                           : "UITopBar: no promotion button on this tab");
        // A null request hides the button and also drops its stored click.
        UpdateXPromoButton(nullptr);
    }
    Menus::SetActive(m_videoIncentiveButton, giftsAllowed);
    Menus::SetActive(m_giftButton, giftsAllowed);
    Menus::SetActive(m_optionsButton, shown);
    EnableOptionsButton(shown && tab != Tab::Options);
    EnableVehicleButton(shown && tab != Tab::Vehicle);
    EnableSceneButton(shown && tab != Tab::Scene);
    Menus::SetActive(m_storeButton, shown);
    EnableStoreButton(shown && tab != Tab::Store);
    // Overwrites what an earlier TopBar_AllowEnableGiftButton event set, so such an event has to
    // follow the tab change to have effect.
    m_allowEnableGiftButton = giftsAllowed;
}

// Changes which buttons can be pressed, not which are visible. Tab::None locks them all; any other
// tab frees them except its own.
void UITopBar::OnTopBarEnableTabButtons(Tab tab) {
    const bool free = tab != Tab::None;
    Menus::SetInteractable(m_homeButton, free);
    EnableOptionsButton(free && tab != Tab::Options);
    EnableVehicleButton(free && tab != Tab::Vehicle);
    EnableSceneButton(free && tab != Tab::Scene);
    const bool adverts = free && !Menus::IsAgeRestricted();
    EnableVideoButton(adverts);
    EnableXPromoButton(adverts);
    // Besides a free bar and a tab other than Store, the gift must be ready.
    EnableGiftButton(free && tab != Tab::Store && IsGiftButtonReady());
    EnableStoreButton(free && tab != Tab::Store);
    // Locking the bar ends here; the parent screen's opacity is restored just when the buttons are
    // freed.
    if (!free) {
        return;
    }
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    const Ref<ScreenCollection> collection = manager ? manager->GetScreenCollection() : Ref<ScreenCollection>();
    const Ref<ScreenBase> parent = collection ? collection->FindScreen("ParentScreen") : Ref<ScreenBase>();
    // A parent screen left partly faded is made fully opaque again, so it is not dim while its
    // buttons work.
    if (const Ref<UI::CanvasGroup> group = parent ? parent->GetCanvasGroup() : Ref<UI::CanvasGroup>();
        group && group->Alpha() < 1.0f) {
        group->SetAlpha(1.0f);
    }
}

void UITopBar::UpdateXPromoButton(const std::shared_ptr<PromotionRequest>& request) {
    // Cleared first, so a press cannot start the previous promotion if the new request has no
    // answer.
    m_xpromoClick = nullptr;
    // A consumed request still counts, so the button stays after its promotion has been viewed and
    // can be pressed again.
    const bool answered = request && request->ResponseObject() &&
                          (request->State() == PromotionRequestState::HasConsumableResponse ||
                           request->State() == PromotionRequestState::Consumed);
    Menus::SetActive(m_xpromoButtonNewRegion, false);
    if (!answered) {
        Menus::SetActive(m_xpromoButton, false);
        Menus::SetActive(m_xpromoButtonCurrencyRegion, false);
        return;
    }
    // Copied, because the click handlers below are stored in the bar and may run long after the
    // request is gone.
    const GetPromotionResponse response = *request->ResponseObject();
    const Promotion& promotion = response.promotion;
    const PromotionIntent intent = PromotionExtensions::ComputeIntent(promotion);
    // The stored handler must not keep the request alive, so it holds a weak reference that
    // MarkConsumed checks.
    const std::weak_ptr<PromotionRequest> weak = request;
    // Captures the promotion by value, although the name is a reference into the local response,
    // so the report stays valid after this method returns.
    const auto reportClick = [promotion, intent] {
        if (AnalyticsCollector::Exists()) {
            AnalyticsCollector::Get()->XPromoPopupOpened(promotion.id, promotion.name, std::string(IntentName(intent)),
                                                         std::string(AssetName(promotion.promoBehaviour())), false);
        }
    };
    if (intent == PromotionIntent::ImmediateStoreRedirect) {
        m_xpromoClick = [promotion, reportClick, weak] {
            // The click is reported and the store page opened at once. The request is marked
            // consumed later, when PromotionViewed answers, whether or not it succeeded.
            reportClick();
            Desktop::OpenLink(promotion.GetStoreUrl());
            if (const Ref<WexelPromo> promo = WexelSingleton<WexelPromo>::Get()) {
                promo->PromotionViewed(promotion.id, [weak](bool success) {
                    WexelCore::Log(std::string("PromotionViewed done. Success: ") + (success ? "True" : "False"));
                    WexelCore::LogWarning("UITopBar: a currency reward of a store promotion is not handled here");
                    MarkConsumed(weak);
                });
            }
        };
    } else if (intent == PromotionIntent::InterstitialStoreRedirect ||
               intent == PromotionIntent::InterstitialCurrencyReward) {
        // Both interstitial kinds open the popup with the full response and mark the request
        // consumed straight away, without waiting for an answer.
        m_xpromoClick = [response, reportClick, weak] {
            reportClick();
            OpenPromotionPopup(response);
            MarkConsumed(weak);
        };
    }
    Menus::SetActive(m_xpromoButton, true);
    // The currency region is extra decoration for a reward; a plain store redirect shows the
    // button without it.
    Menus::SetActive(m_xpromoButtonCurrencyRegion, intent == PromotionIntent::InterstitialCurrencyReward);
}

void UITopBar::OnXPromoClicked() {
    if (m_xpromoClick && ScreenCollection::CanPressButton()) {
        // Called through a copy: if the click leads back into UpdateXPromoButton, m_xpromoClick is
        // replaced, which would otherwise destroy the function while it is running.
        const std::function<void()> click = m_xpromoClick;
        click();
    }
}

// In the methods from here on, Show switches an object's visibility and Enable decides whether a
// button can be pressed, so a button can be visible yet locked.
void UITopBar::ShowStoreButton(bool show) {
    Menus::SetActive(m_storeButton, show);
}
void UITopBar::ShowOptionsButton(bool show) {
    Menus::SetActive(m_optionsButton, show);
}
void UITopBar::ShowGiftButton(bool show) {
    Menus::SetActive(m_giftButton, show);
}
void UITopBar::EnableVehicleButton(bool enable) {
    Menus::SetInteractable(m_vehicleSelectButton, enable);
}
void UITopBar::EnableSceneButton(bool enable) {
    Menus::SetInteractable(m_sceneSelectButton, enable);
}
void UITopBar::EnableStoreButton(bool enable) {
    Menus::SetInteractable(m_storeButton, enable);
}
void UITopBar::EnableOptionsButton(bool enable) {
    Menus::SetInteractable(m_optionsButton, enable);
}
void UITopBar::EnableVideoButton(bool enable) {
    Menus::SetInteractable(m_videoIncentiveButton, enable);
}
void UITopBar::EnableXPromoButton(bool enable) {
    Menus::SetInteractable(m_xpromoButton, enable);
}
void UITopBar::ShowCurrencies(bool show) {
    Menus::SetActive(m_currencyHolder, show);
}
void UITopBar::ShowGiftButtonTimer(bool show) {
    Menus::SetActive(m_giftButtonTimerText, show);
}
void UITopBar::EnableRecordButton(bool enable) {
    if (m_recordButton) {
        m_recordButton->Enable(enable);
    }
}

void UITopBar::OnStoreButtonClicked() {
    if (!ScreenCollection::CanPressButton()) {
        return;
    }
    IWexelStore* store = WexelStoreAccess::Store();
    const bool online = WexelCore::IsInternetAvailable();
    // The shop opens when there is a connection and the store has finished its setup; all other
    // cases end in the popup.
    if (online && store && store->IsStoreSetup()) {
        SwitchTo(Menus::k_shopScreen);
        return;
    }
    if (online && store) {
        // The player sees the popup this time, but asking for the products now gives a store that
        // is not set up the chance to be ready for a later press.
        store->RequestProductList(false);
    }
    OpenSorry(k_popupPlayStoreUnavailable);
}

void UITopBar::OnOptionsButtonClicked() {
    if (ScreenCollection::CanPressButton()) {
        SwitchTo("OptionsScreen");
    }
}

void UITopBar::OnSceneSelectClicked() {
    if (ScreenCollection::CanPressButton()) {
        // The scene and vehicle buttons route the wanted screen's name instead of switching
        // themselves, so whoever handles the event decides how to change tabs. Options and home
        // switch directly.
        Menus::Route(UIEventCode::TopBar_SwitchTabClicked, std::string("StageSelectScreen"));
    }
}

void UITopBar::OnVehicleSelectClicked() {
    if (ScreenCollection::CanPressButton()) {
        Menus::Route(UIEventCode::TopBar_SwitchTabClicked, std::string(Game::k_vehicleSelectScreenName));
    }
}

void UITopBar::OnHomeClicked() {
    if (!ScreenCollection::CanPressButton()) {
        return;
    }
    SwitchTo(Game::k_hudScreenName);
    // The bar is put into its state for the driving screen by hand, as no tab event is sent here:
    // the menu extras go, and the vehicle and scene buttons are freed in case their own tab had
    // locked them.
    Menus::SetActive(m_homeButton, false);
    Menus::SetActive(m_videoIncentiveButton, false);
    Menus::SetActive(m_giftButton, false);
    Menus::SetActive(m_xpromoButton, false);
    EnableVehicleButton(true);
    EnableSceneButton(true);
}

void UITopBar::OnVideoIncentiveClicked() {
    if (!ScreenCollection::CanPressButton()) {
        return;
    }
    // Checked before the advert is requested, so an offline player gets an explanation instead of
    // a button that seems dead.
    if (!WexelCore::IsInternetAvailable()) {
        OpenSorry(k_popupInternetUnavailable);
        return;
    }
    const Ref<AdsManager> ads = Game::AdsManager();
    // The game is muted just when an advert was really started; muting without one would silence
    // the menu for nothing.
    if (ads && ads->ShowAdIfRequired(AdsManager::ZoneType::RainbowReward, true)) {
        Menus::MuteForAdvert();
    }
}

} // namespace Axle
