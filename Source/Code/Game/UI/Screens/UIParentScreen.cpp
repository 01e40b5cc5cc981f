/*
 * Hosts the top bar and the game-services button, and holds the helpers that open the no-internet
 * and beta notices. Other screens reach the bar and the button by routed events: the parent screen
 * subscribes as it transitions in, reads a bool from the payload and switches the object. The home
 * screen asks for the beta notice when it starts, and the splash screen keeps itself alive before
 * loading the next scene.
 */
#include "Code/Game/UI/Screens/UIParentScreen.h"

#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIStandardPopups.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"POPUP_SORRY", "INTERNET_UNAVAILABLE"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIParentScreen, ScreenBase);
AXLE_REGISTER(UIHomeScreen, ScreenBase);
AXLE_REGISTER(UISplashScreen, Component);

// One button is enough, since there is nothing to choose. Without a screen manager nothing opens.
void OpenInternetUnavailable() {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        auto data = std::make_shared<ConfirmationPopupData>("POPUP_SORRY", "INTERNET_UNAVAILABLE");
        data->SetOneButton(true);
        manager->OpenPopupWith("ConfirmationPopup", data);
    }
}

void OpenBetaNoticeIfDue() {
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (manager && UIServices::IsBeta() && !UIBetaPopup::IsShown()) {
        manager->OpenPopup("BetaPopup");
    }
}

void UIParentScreen::OnWillTransitionIn() {
    ScreenBase::OnWillTransitionIn();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. Only a
    // payload holding exactly a bool that is true shows the object: an empty payload or the int 1
    // hides it, just like false.
    const auto boolOf = [](const std::any& payload) {
        const bool* value = std::any_cast<bool>(&payload);
        return value && *value;
    };
    // The handler outlives this call, so boolOf is captured by copy.
    SubscribeToEvent(
        UIEventCode::TopBar_Show,
        EventRouter::Handler2(this, [this, boolOf](EventValue, const std::any& p) { ShowTopBar(boolOf(p)); }));
    SubscribeToEvent(
        UIEventCode::ShowPGSButton,
        EventRouter::Handler2(this, [this, boolOf](EventValue, const std::any& p) { ShowPGSButton(boolOf(p)); }));
}

void UIParentScreen::ShowTopBar(bool show) {
    if (m_topBar) {
        m_topBar->SetActive(show);
    }
}

void UIParentScreen::ShowPGSButton(bool show) {
    if (m_buttonPGS) {
        m_buttonPGS->Owner().SetActive(show);
    }
}

void UIParentScreen::OnPGSClicked() {
    // The connection is checked before the sign-in state, so a signed-in player who is offline
    // also gets the notice.
    if (!WexelCore::IsInternetAvailable()) {
        OpenInternetUnavailable();
        return;
    }
    UIServices::IServices& services = UIServices::Services();
    const std::string provider(k_gameServicesProvider);
    if (services.IsSocialLoggedIn(provider)) {
        services.ShowAchievements(provider);
    } else {
        // This branch only asks for the sign-in; it does not go on to open the achievements
        // itself.
        services.SocialLogin(provider);
    }
}

void UIHomeScreen::StartCallback() {
    OpenBetaNoticeIfDue();
}

void UISplashScreen::OnFirstFrame() {
    // Marked before the load is requested. The additive load then brings m_sceneName in beside the
    // current scene instead of replacing it.
    Owner().MarkPersistent();
    World::LoadScene(m_sceneName, SceneLoad::Additive);
}

} // namespace Axle
