/*
 * Runs four stock popups: a loading blocker, a beta notice, the terms of service and the targeted
 * adverts choice. The loading popup is driven by static calls that share one stored reference, and
 * the beta notice rests on a saved flag. The two consent popups are first set up from their data
 * object. Their closing buttons then pass the player's choice to UIServices, close the popup and
 * run the action from the data, in that order.
 */
#include "Code/Game/UI/Screens/UIStandardPopups.h"

#include "Code/Game/UI/Behaviours/UINavigationController.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"BUTTON_CONFIRM", "SPLASH_SCREEN_BUTTON_TERMS_OF_SERVICE",
                               "SPLASH_SCREEN_PRIVACY_POLICY"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UILoadingPopup, DataPopupBase);
AXLE_REGISTER(UIBetaPopup, PopupBase);
AXLE_REGISTER(UITermsOfServicePopup, DataPopupBase);
AXLE_REGISTER(UITargetedAdsPopup, DataPopupBase);

// A call while one is stored returns that one and leaves the input modules alone. Without a
// manager nothing opens, and the stored reference comes back as it is, perhaps empty.
Ref<UILoadingPopup> UILoadingPopup::Show() {
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (!*m_popup && manager) {
        *m_popup = manager->OpenPopup("LoadingPopup").As<UILoadingPopup>();
        manager->EnableInputModules(false);
    }
    return *m_popup;
}

void UILoadingPopup::Close() {
    // Input is switched back on only when a popup was stored, so a call with nothing open does not
    // undo a switch-off made elsewhere.
    if (*m_popup) {
        (*m_popup)->ClosePopup();
        if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
            manager->EnableInputModules(true);
        }
    }
    *m_popup = {};
}

bool UILoadingPopup::IsShowing() {
    return static_cast<bool>(*m_popup);
}

bool UIBetaPopup::IsShown() {
    // A profile with nothing saved reads as not shown, because that is the default passed here.
    return WexelPlayerPrefs::GetInt(std::string(k_betaPopupShownKey), k_betaPopupNotShown, true) == k_betaPopupShown;
}

void UIBetaPopup::SetIsShown(bool shown) {
    WexelPlayerPrefs::SetInt(std::string(k_betaPopupShownKey), shown ? k_betaPopupShown : k_betaPopupNotShown, true);
}

bool UIBetaPopup::ShouldShow() {
    return !IsShown() && UIServices::IsBeta();
}

void UIBetaPopup::OnConfirmButtonClicked() {
    SetIsShown(true);
    ClosePopup();
}

// The back key counts as confirming, so this way out saves the flag too.
bool UIBetaPopup::OnBackButton() {
    OnConfirmButtonClicked();
    return true;
}

void UITermsOfServicePopup::OnPopupDataRecieved(TermsOfServicePopupData& data) {
    LocaliseStringToTextComponent(m_confirmText, data.m_confirmButtonText);
    LocaliseStringToTextComponent(m_termsOfServiceText, data.m_termsOfServiceButtonText);
    LocaliseStringToTextComponent(m_privacyPolicyText, data.m_privacyButtonText);
    // With an empty event string the controller keeps the submission event it already has.
    if (!data.m_confirmationEventString.empty() && m_confirmNavigationController) {
        m_confirmNavigationController->SetSubmissionEvent(data.m_confirmationEventString);
    }
}

void UITermsOfServicePopup::OnTermsOfServiceClicked() {
    if (!m_termsOfServiceURL.empty()) {
        // Noted for OnConfirmButtonClicked, which reports both link flags along with the
        // acceptance.
        TermsOfServiceURLClicked = true;
        UIServices::Services().OpenUrl(m_termsOfServiceURL);
    }
}

void UITermsOfServicePopup::OnPrivacyClicked() {
    if (!m_privacyPolicyURL.empty()) {
        PrivacyPolicyURLClicked = true;
        UIServices::Services().OpenUrl(m_privacyPolicyURL);
    }
}

void UITermsOfServicePopup::OnConfirmButtonClicked() {
    // A refused press neither accepts the terms nor closes the popup.
    if (!ScreenCollection::CanPressButton()) {
        return;
    }
    UIServices::Services().AcceptTermsOfService(TermsOfServiceURLClicked, PrivacyPolicyURLClicked, false);
    // The data is held here before closing, so the action stays alive until it has run.
    const std::shared_ptr<TermsOfServicePopupData> data = Data();
    ClosePopup();
    if (data && data->ConfirmAction) {
        data->ConfirmAction();
    }
}

void UITargetedAdsPopup::OnPopupDataRecieved(TargetedAdsPopupData& data) {
    mustHaveCcpa = UIServices::Services().MustHaveCcpa();
    if (m_doNotSellDataToggle) {
        m_doNotSellDataToggle->SetActive(mustHaveCcpa);
    }
    // Flips the choice once during set-up: a new popup starts at true, so with an animator it
    // comes to false and plays "NotifacationOff".
    OnClickDataToggle();
    if (!data.m_confirmationEventString.empty() && m_confirmNavigationController) {
        m_confirmNavigationController->SetSubmissionEvent(data.m_confirmationEventString);
    }
}

void UITargetedAdsPopup::OnClickDataToggle() {
    // Without an animator the choice is not flipped either, so the state and the picture cannot
    // part.
    if (!m_toggleAnimator) {
        return;
    }
    const bool was = m_dataToggleState;
    m_dataToggleState = !m_dataToggleState;
    m_toggleAnimator->Play(was ? "NotifacationOff" : "NotifacationOn");
}

void UITargetedAdsPopup::Finish(const std::function<void()>& action) {
    // Confirm and cancel both come through here, so cancelling also sends the toggle's present
    // state, but only where the choice applies.
    if (mustHaveCcpa) {
        UIServices::Services().EnableCCPA(m_dataToggleState);
    }
    ClosePopup();
    if (action) {
        action();
    }
}

void UITargetedAdsPopup::OnConfirmButtonClicked() {
    const std::shared_ptr<TargetedAdsPopupData> data = Data();
    Finish(data ? data->ConfirmAction : std::function<void()>());
}

void UITargetedAdsPopup::OnCancelButtonClicked() {
    const std::shared_ptr<TargetedAdsPopupData> data = Data();
    Finish(data ? data->CancelAction : std::function<void()>());
}

void UITargetedAdsPopup::OnPrivacyPolicyClicked() {
    if (!m_privacyPolicyURL.empty()) {
        UIServices::Services().OpenUrl(m_privacyPolicyURL);
    }
}

} // namespace Axle
