/*
 * Shows a sign-in offer with its reward amount and leads to one exit, ContinueFlow, which the
 * buttons, an Apple login, a login failure and both backend results reach. OnRefreshContent
 * prepares that exit by storing the action to run; without one the exit switches to the HUD
 * screen. The reward is paid in OnLoggedIn before the exit is taken. ContinueFlow drops the social
 * login listeners first, so a login result that comes later no longer reaches the screen.
 */
#include "Code/Game/UI/Screens/UIFirstTimeUserExperienceScreen.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/Screens/UIParentScreen.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelSocial/WexelSocial.h"

namespace Axle {

AXLE_REGISTER(UIFirstTimeUserExperienceScreen, ScreenBase);

bool UIFirstTimeUserExperienceScreen::TutorialShown() {
    return WexelPlayerPrefs::GetInt(std::string(k_facebookPopupTutorialKey), k_FacebookPopupnotShown, true) ==
           k_facebookPopupShown;
}

void UIFirstTimeUserExperienceScreen::SetTutorialShown(bool shown) {
    WexelPlayerPrefs::SetInt(std::string(k_facebookPopupTutorialKey),
                             shown ? k_facebookPopupShown : k_FacebookPopupnotShown, true);
}

void UIFirstTimeUserExperienceScreen::StartCallback() {
    ScreenBase::StartCallback();
    OpenBetaNoticeIfDue();
}

void UIFirstTimeUserExperienceScreen::ShowSpinner(bool show) {
    if (m_connectingSpinner) {
        m_connectingSpinner->SetActive(show);
    }
}

// The spinner is switched off on the way in as well as on the way out, so the screen doesn't start
// with one left on.
void UIFirstTimeUserExperienceScreen::OnWillTransitionIn() {
    ScreenBase::OnWillTransitionIn();
    MenuActions::Route(UIEventCode::TopBar_Show, false);
    ShowSpinner(false);
}

void UIFirstTimeUserExperienceScreen::OnWillTransitionOut() {
    ScreenBase::OnWillTransitionOut();
    ShowSpinner(false);
}

void UIFirstTimeUserExperienceScreen::OnRefreshContent(const std::any& parameter) {
    ScreenBase::OnRefreshContent(parameter);
    if (m_incentiveAmountText) {
        m_incentiveAmountText->SetText(std::to_string(Game::FbLoginIncentive()));
    }
    // A function replaces the stored action and a parameter of another type clears it. An empty
    // parameter or a NullScreenParameter matches neither branch, so a refresh without content
    // keeps the action from before.
    if (const auto* action = std::any_cast<std::function<void()>>(&parameter)) {
        m_postDecisionAction = *action;
    } else if (parameter.has_value() && !std::any_cast<NullScreenParameter>(&parameter)) {
        m_postDecisionAction = {};
    }
    if (m_appleSigninButton) {
        m_appleSigninButton->Owner().SetActive(DeviceProfile::IsIPhone());
    }
}

void UIFirstTimeUserExperienceScreen::OnClicked(bool /*login*/) {
    ContinueFlow();
}

void UIFirstTimeUserExperienceScreen::Login() {
    ContinueFlow();
}

void UIFirstTimeUserExperienceScreen::OnAppleClicked() {
    ContinueFlow();
}

// Success from another provider is ignored altogether: it neither pays nor leads on.
void UIFirstTimeUserExperienceScreen::OnLoggedIn(const std::string& provider) {
    if (provider != k_appleSignInProvider) {
        return;
    }
    WexelCore::Log("[UIFirstTimeUserExperienceScreen] - Apple successfully logged in.");
    // Pays the same Game::FbLoginIncentive amount that the label shows. Without a wallet nothing
    // is paid, but the flow still goes on.
    if (const Ref<Currency> wallet = Game::Service(&Game::Currency)) {
        wallet->AddToBalance(CurrencyAmount(std::string(Currency::k_premium), Game::FbLoginIncentive()), false, false);
    }
    ContinueFlow();
}

void UIFirstTimeUserExperienceScreen::OnLoginFailure(const std::string& /*provider*/) {
    WexelCore::Log("[UIFirstTimeUserExperienceScreen] - Facebook failed to log in.");
    ContinueFlow();
}

// New and returning users go on alike.
void UIFirstTimeUserExperienceScreen::OnBackendLoginSuccess(bool /*newUser*/) {
    ContinueFlow();
}

void UIFirstTimeUserExperienceScreen::OnBackendLoginFail() {
    ContinueFlow();
}

// The order matters: listeners go first, then the first-time flag is settled, and the move to the
// next screen comes last, so the action already sees the new flag.
void UIFirstTimeUserExperienceScreen::ContinueFlow() {
    if (const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get()) {
        social->NetworkLoginSuccess.Remove(this, &UIFirstTimeUserExperienceScreen::OnLoggedIn);
        social->NetworkLoginFailure.Remove(this, &UIFirstTimeUserExperienceScreen::OnLoginFailure);
    }
    const Ref<Game> game = Game::Exists() ? Game::Get() : Ref<Game>();
    // When CheckBonus returns true the player stays a first-time user. A missing Game counts as no
    // bonus, and the flag is cleared.
    if (!(game && game->CheckBonus())) {
        if (const Ref<Player> player = Game::Service(&Game::Player)) {
            player->SetIsFirstTimeUser(false);
        }
    }
    if (m_postDecisionAction) {
        m_postDecisionAction();
    } else {
        MenuActions::SwitchTo(std::string(Game::k_hudScreenName));
    }
}

} // namespace Axle
