/*
 * Carries out the button presses of the options screen by passing each to the service behind it:
 * settings, support, consent, social sign-in, purchases or the save. Services are looked up at the
 * press and tested, so a button whose service is absent does nothing. The help, credits and friend
 * code buttons first pass RequireInternet, which shows its own notice when there is no network.
 */
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Products.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/Screens/UIOptionsScreen.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelSocial/WexelSocial.h"
#include "Plugins/WexelSupport/WexelSupport.h"

// The support question that this file opens, for check-content.
namespace Axle {
namespace {
// Taken from the same constant that OnCreditsClicked opens, so the checked question and the opened
// one cannot drift apart.
const ShownTexts k_creditsQuestion({UIOptionsScreen::k_creditsQuestion}, ShownTexts::Kind::SupportQuestion);
} // namespace
} // namespace Axle

namespace Axle {

namespace {

Ref<WexelSocial> Social() {
    return WexelSingleton<WexelSocial>::Get();
}

// False also when there is no WexelSocial. A true answer therefore means that Social() was there,
// which is why callers use it untested right after.
bool IsSignedIn(std::string_view provider) {
    const Ref<WexelSocial> social = Social();
    return social && social->IsLoggedIn(std::string(provider));
}

Ref<WexelSupport> Support() {
    return WexelSingleton<WexelSupport>::Get();
}

} // namespace

void UIOptionsScreen::OnToggleNotificationsClicked() {
    if (const Ref<GameSettings> settings = Game::Service(&Game::Settings)) {
        settings->ToggleNotifications();
    }
    SetNotificationToggle(false);
}

void UIOptionsScreen::OnToggleInvertControlsClicked() {
    const Ref<GameSettings> settings = Game::Service(&Game::Settings);
    if (!settings) {
        return;
    }
    settings->SetInvertedControls(!settings->InvertedControls());
    if (AnalyticsCollector::Exists()) {
        // Read back after the change, so the new state is reported: going from normal to inverted
        // sends true.
        AnalyticsCollector::Get()->ControlsInverted(settings->InvertedControls());
    }
    SetInvertControlsToggle(false);
}

void UIOptionsScreen::OnHelpShiftClicked() {
    if (MenuActions::RequireInternet()) {
        if (const Ref<WexelSupport> support = Support()) {
            support->ShowFAQ();
        }
    }
}

void UIOptionsScreen::OnCreditsClicked() {
    if (MenuActions::RequireInternet()) {
        if (const Ref<WexelSupport> support = Support()) {
            support->ShowFAQQuestion(std::string(k_creditsQuestion));
        }
    }
}

void UIOptionsScreen::OnCMPClicked() {
    if (!ConsentManager::Exists()) {
        return;
    }
    // The callback captures nothing of the screen, so it can run even if the screen has gone by
    // the time the dialog ends.
    ConsentManager::Get()->DisplayCMPDialog(
        [](const CMPFlowInfo&) {
            MenuActions::OpenNotice(std::string(k_informationKey), std::string(k_popupCMPSettingsChanged));
        },
        true);
}

void UIOptionsScreen::OnPrivacyPolicyClicked() {
    if (!m_privacyPolicyLink.empty()) {
        UIServices::Services().OpenUrl(m_privacyPolicyLink);
    }
}

void UIOptionsScreen::OnBetaForumClicked() {
    if (!m_betaForumLink.empty()) {
        UIServices::Services().OpenUrl(m_betaForumLink);
    }
}

void UIOptionsScreen::OnFriendCodeClicked() {
    if (!MenuActions::RequireInternet()) {
        return;
    }
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->OpenPopup("FacebookMessagePopup");
    }
}

void UIOptionsScreen::SignInToGameServices() {
    // The player asks for the sign-in himself, so an earlier refusal is cleared first. It stays
    // cleared even if the login then fails.
    Preferences::SetInt(Game::k_socialRefused, 0);
    if (const Ref<WexelSocial> social = Social()) {
        social->Login({std::string(k_gameServicesProvider)});
    }
}

void UIOptionsScreen::OnShowAchievementsClicked() {
    if (IsSignedIn(k_gameServicesProvider)) {
        Social()->ShowNativeAchievementUI(std::string(k_gameServicesProvider));
    } else {
        // A press while signed out only starts the sign-in; the achievements need another press
        // afterwards.
        SignInToGameServices();
    }
}

void UIOptionsScreen::OnShowLeaderboardsClicked() {
    // Game Center goes first when both providers are signed in. With neither, the press signs in
    // to the game services and opens no board.
    if (IsSignedIn(k_gameCenterProvider)) {
        Social()->ShowNativeLeaderboardUI(std::string(k_gameCenterProvider));
    } else if (IsSignedIn(k_gameServicesProvider)) {
        Social()->ShowNativeLeaderboardUI(std::string(k_gameServicesProvider));
    } else {
        SignInToGameServices();
    }
}

void UIOptionsScreen::OnSigninWithAppleClicked() {
    if (!IsSignedIn(k_appleSignInProvider)) {
        if (const Ref<WexelSocial> social = Social()) {
            social->Login({std::string(k_appleSignInProvider)});
        }
    }
}

void UIOptionsScreen::OnAppTrackingClicked() {
    // The system asks this question only once, so after a decision there is nothing left to
    // request.
    if (AppTrackingAuthorization::HasAppTrackingDecisionBeenMade()) {
        return;
    }
    // The answer comes later, so the callback keeps its own Ref to the button and tests it instead
    // of reaching through the screen.
    const Ref<UI::Button> button = m_triggerATTButton;
    AppTrackingAuthorization::RequestAppTrackingAuthorization(
        [button](AppTrackingAuthorization::ATTrackingManagerAuthorizationStatus status) {
            if (button) {
                // The button stays only while the question is still open; granted, denied and
                // restricted all hide it.
                button->Owner().SetActive(status == AppTrackingAuthorization::ATTrackingManagerAuthorizationStatus::
                                                        ATTrackingManagerAuthorizationStatusNotDetermined);
            }
        });
}

void UIOptionsScreen::OnRestoreClicked() {
    if (const Ref<Products> products = Game::Service(&Game::Products)) {
        products->RestorePurchases();
    }
}

void UIOptionsScreen::OnMaxCurrencyClicked() {
    if (const Ref<Currency> wallet = Game::Service(&Game::Currency)) {
        wallet->MaxAllCurrencies();
    }
}

void UIOptionsScreen::OnResetSaveClicked() {
    // The store is wiped before the quit, so that the next start reads it empty and the running
    // game does not go on with values loaded earlier.
    WexelPlayerPrefs::DeleteAll(true);
    Application::Quit();
}

void UIOptionsScreen::OnBackClicked() {
    MenuActions::SwitchBack();
}

} // namespace Axle
