#pragma once

#include "Code/Game/UI/PopupBase.h"

#include <functional>

namespace Axle {

class UINavigationController;

class UILoadingPopupData : public PopupData {
public:
    UILoadingPopupData() : PopupData({}, {}) {}
};

/// A popup that blocks everything while it shows; at most one at a time.
class UILoadingPopup : public PopupWithData<UILoadingPopupData> {
public:
    AXLE_FIELDS()

    /// Opens it unless one shows, and switches the pointer off; the shown one.
    static Ref<UILoadingPopup> Show();
    static void Close();
    static bool IsShowing();

private:
    inline static WorldLocal<Ref<UILoadingPopup>> m_popup{};
};

/// The notice of a beta build, shown once on each profile.
class UIBetaPopup : public PopupBase {
public:
    AXLE_FIELDS()
    AXLE_METHODS(OnConfirmButtonClicked)

    static constexpr std::string_view k_betaPopupShownKey = "BetaPopupShown";
    static constexpr std::int32_t k_betaPopupNotShown = 0;
    static constexpr std::int32_t k_betaPopupShown = 1;

    /// Kept with the cloud copy.
    static bool IsShown();
    static void SetIsShown(bool shown);
    static bool ShouldShow();

    void OnConfirmButtonClicked();
    bool OnBackButton() override;
};

class TermsOfServicePopupData : public PopupData {
public:
    TermsOfServicePopupData(std::string title, std::string body, std::function<void()> confirm)
        : PopupData(std::move(title), std::move(body)), ConfirmAction(std::move(confirm)) {}

    std::function<void()> ConfirmAction;
    std::string m_confirmButtonText = "BUTTON_CONFIRM";
    std::string m_termsOfServiceButtonText = "SPLASH_SCREEN_BUTTON_TERMS_OF_SERVICE";
    std::string m_privacyButtonText = "SPLASH_SCREEN_PRIVACY_POLICY";
    std::string m_confirmationEventString;
};

/// The terms of service and the privacy policy, accepted at start-up. The back key asks the quit question.
class UITermsOfServicePopup : public PopupWithData<TermsOfServicePopupData> {
public:
    AXLE_FIELDS(m_termsOfServiceURL, m_privacyPolicyURL, m_confirmText, m_termsOfServiceText, m_privacyPolicyText,
                m_confirmNavigationController)
    AXLE_METHODS(OnConfirmButtonClicked, OnTermsOfServiceClicked, OnPrivacyClicked)

    void OnConfirmButtonClicked();
    void OnTermsOfServiceClicked();
    void OnPrivacyClicked();
    bool OnBackButton() override { return false; }

    bool TermsOfServiceURLClicked = false;
    bool PrivacyPolicyURLClicked = false;

protected:
    void OnPopupDataRecieved(TermsOfServicePopupData& data) override;

private:
    std::string m_termsOfServiceURL;
    std::string m_privacyPolicyURL;
    Ref<UI::Text> m_confirmText;
    Ref<UI::Text> m_termsOfServiceText;
    Ref<UI::Text> m_privacyPolicyText;
    Ref<UINavigationController> m_confirmNavigationController;
};

class TargetedAdsPopupData : public PopupData {
public:
    TargetedAdsPopupData(std::string title, std::string body, std::function<void()> confirm,
                         std::function<void()> cancel)
        : PopupData(std::move(title), std::move(body)),
          ConfirmAction(std::move(confirm)),
          CancelAction(std::move(cancel)) {}

    std::function<void()> ConfirmAction;
    std::function<void()> CancelAction;
    std::string m_confirmationEventString;
};

/// Consent to targeted adverts, with the do-not-sell choice where the region asks for it.
class UITargetedAdsPopup : public PopupWithData<TargetedAdsPopupData> {
public:
    AXLE_FIELDS(m_toggleAnimator, m_privacyPolicyURL, m_confirmNavigationController, m_doNotSellDataToggle)
    AXLE_METHODS(OnConfirmButtonClicked, OnCancelButtonClicked, OnClickDataToggle, OnPrivacyPolicyClicked)

    void OnConfirmButtonClicked();
    void OnCancelButtonClicked();
    /// Flips the do-not-sell choice and shows it.
    void OnClickDataToggle();
    void OnPrivacyPolicyClicked();
    bool OnBackButton() override { return false; }

    bool DataToggleState() const { return m_dataToggleState; }

protected:
    void OnPopupDataRecieved(TargetedAdsPopupData& data) override;

private:
    void Finish(const std::function<void()>& action);

    Ref<UI::Animator> m_toggleAnimator;
    std::string m_privacyPolicyURL;
    Ref<UINavigationController> m_confirmNavigationController;
    Ref<SceneObject> m_doNotSellDataToggle;
    bool m_dataToggleState = true;
    bool mustHaveCcpa = false;
};

} // namespace Axle
