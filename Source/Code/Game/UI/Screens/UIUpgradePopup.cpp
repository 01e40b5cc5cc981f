/*
 * Asks whether to upgrade a part, and lets the player pay, refuse or watch an advert. The data
 * object fills the labels and buttons, and each answer closes the popup before running the
 * matching action. The advert path spans two calls: the click starts listening for rewards and
 * asks for the advert, and the reward handler later finishes the job. m_waitingForAdvert keeps the
 * subscription single and is cleared on every way out.
 */
#include "Code/Game/UI/Screens/UIUpgradePopup.h"

#include "Code/Game/AdsManager.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Truck/Upgrades/UpgradeComponent.h"
#include "Code/Game/UI/Behaviours/UINavigationController.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelCore/WexelCore.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
// The two button keys are the defaults set in the popup's data; the other two belong to the
// offline notice below.
const ShownTexts k_shownTexts({"BUTTON_OK", "BUTTON_CANCEL", "POPUP_SORRY", "INTERNET_UNAVAILABLE"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIUpgradePopup, DataPopupBase);

void UIUpgradePopup::OnPopupDataRecieved(UpgradePopupData& data) {
    LocaliseStringToTextComponent(m_confirmText, data.m_confirmButtonText);
    if (!data.m_isOneButton) {
        LocaliseStringToTextComponent(m_cancelText, data.m_cancelButtonText);
    } else {
        Menus::SetActive(m_cancelButton, false);
    }
    Menus::SetInteractable(m_watchAdToUpgradeButton, data.m_isAdAvailable);
    Menus::SetActive(m_watchAdToUpgradeButton, data.m_isAdAvailable);
    // The component is held weakly, so it may be gone by now; the price and the coin icon are then
    // left as they were.
    if (const std::shared_ptr<UpgradeComponent> component = data.m_upgradeComponent.lock()) {
        if (m_costLabel) {
            m_costLabel->SetText(Currency::Amount(component->CostForNextLevel()).AsString());
        }
        // The icon's name is built from the truck type: a type "X" looks for "CurrencyX".
        Menus::ShowTexture(m_cashIcon, "Currency" + component->TruckType());
    }
    if (m_confirmNavigationController && !data.m_confirmationEventString.empty()) {
        m_confirmNavigationController->SetSubmissionEvent(data.m_confirmationEventString);
    }
}

void UIUpgradePopup::OnConfirmButtonClicked() {
    if (!ScreenCollection::CanPressButton()) {
        return;
    }
    // Held before closing, so the action can still be run afterwards.
    const std::shared_ptr<UpgradePopupData> data = Data();
    ClosePopup();
    if (data && data->ConfirmAction) {
        data->ConfirmAction();
    }
}

void UIUpgradePopup::OnCancelButtonClicked() {
    const std::shared_ptr<UpgradePopupData> data = Data();
    ClosePopup();
    if (data && data->CancelAction) {
        data->CancelAction();
    }
}

// With one button this goes through the confirm path and its CanPressButton test, so the key can
// be handled without the popup closing.
bool UIUpgradePopup::OnBackButton() {
    if (Data() && Data()->m_isOneButton) {
        OnConfirmButtonClicked();
    } else {
        OnCancelButtonClicked();
    }
    return true;
}

void UIUpgradePopup::OnWatchAdvertClicked() {
    // Switched off first, so a second click cannot ask for another advert while this one is
    // pending.
    Menus::SetInteractable(m_watchAdToUpgradeButton, false);
    if (!WexelCore::IsInternetAvailable()) {
        if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
            auto notice = std::make_shared<ConfirmationPopupData>("POPUP_SORRY", "INTERNET_UNAVAILABLE");
            notice->SetOneButton(true);
            manager->OpenPopupWith("ConfirmationPopup", notice);
        }
        return;
    }
    // Listening starts before the advert is requested, so a reward raised during that call is not
    // missed. The flag stops a second subscription, which would run the handler twice.
    if (!m_waitingForAdvert) {
        m_waitingForAdvert = true;
        WexelAds::IncentivePerformed().Add(this, &UIUpgradePopup::OnAdWatched);
    }
    const Ref<AdsManager> ads = Game::AdsManager();
    if (ads && ads->ShowAdIfRequired(AdsManager::ZoneType::Upgrade, true)) {
        Menus::MuteForAdvert();
    }
}

void UIUpgradePopup::OnAdWatched(const std::string& reward, int /*quantity*/) {
    // Listening ends at the first reward of whatever kind; one with another name leaves the popup
    // open and runs nothing.
    StopWaitingForAdvert();
    if (reward != k_upgradeReward) {
        return;
    }
    const std::shared_ptr<UpgradePopupData> data = Data();
    ClosePopup();
    if (data && data->WatchAdAction) {
        data->WatchAdAction();
    }
}

// Does nothing when not listening, so the reward, the closing transition and the destruction may
// each call it in turn.
void UIUpgradePopup::StopWaitingForAdvert() {
    if (m_waitingForAdvert) {
        m_waitingForAdvert = false;
        WexelAds::IncentivePerformed().Remove(this, &UIUpgradePopup::OnAdWatched);
    }
}

void UIUpgradePopup::OnWillTransitionOut() {
    StopWaitingForAdvert();
    PopupWithData<UpgradePopupData>::OnWillTransitionOut();
}

void UIUpgradePopup::OnDestroyCallback() {
    StopWaitingForAdvert();
    PopupWithData<UpgradePopupData>::OnDestroyCallback();
}

} // namespace Axle
