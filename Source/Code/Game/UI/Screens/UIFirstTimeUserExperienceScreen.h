#pragma once

#include "Code/Game/UI/ScreenBase.h"

#include <functional>
#include <string>

namespace Axle {

/// The first-time experience, "FirstTimeUserExperienceScreen": offers a new player the Gold reward for signing in
/// with a social account, then goes on with the start: its action when it was given one, else the race. Every
/// button leads on at once; the reward comes only with a sign-in success. Whether the offer was seen is saved.
class UIFirstTimeUserExperienceScreen : public ScreenBase {
public:
    AXLE_FIELDS(m_incentiveAmountText, m_connectingSpinner, m_appleSigninButton)
    AXLE_METHODS(OnClicked, Login, OnAppleClicked)

    static constexpr std::string_view k_facebookPopupTutorialKey = "FacebookTutorialShown";
    static constexpr std::int32_t k_FacebookPopupnotShown = 0;
    static constexpr std::int32_t k_facebookPopupShown = 1;
    static constexpr std::string_view k_appleSignInProvider = "AppleSignIn";

    /// True only for a saved 1.
    static bool TutorialShown();
    static void SetTutorialShown(bool shown);

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;

    void OnClicked(bool login);
    void Login();
    void OnAppleClicked();
    void OnLoggedIn(const std::string& provider);
    void OnLoginFailure(const std::string& provider);
    void OnBackendLoginSuccess(bool newUser);
    void OnBackendLoginFail();
    void ContinueFlow();

protected:
    void StartCallback() override;

private:
    void ShowSpinner(bool show);

    Ref<UI::Text> m_incentiveAmountText;
    Ref<SceneObject> m_connectingSpinner;
    Ref<UI::Button> m_appleSigninButton;
    std::function<void()> m_postDecisionAction;
};

} // namespace Axle
