/*
 * Gives the menu screens one way to route UI events, change screens and open one-button notices.
 * The calls that open or switch look up the ScreenManager each time and do nothing without one, so
 * callers need no check. RequireInternet builds on OpenNotice, and FollowTopBarTabs on SwitchTo.
 */
#include "Code/Game/UI/Screens/UIMenuActions.h"

#include "Code/Game/UI/ScreenBase.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Plugins/WexelCore/WexelCore.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"POPUP_SORRY", "INTERNET_UNAVAILABLE"});
} // namespace
} // namespace Axle

namespace Axle::MenuActions {

void Route(UIEventCode code, std::any payload) {
    EventRouter::Global().RouteEvent(code, payload);
}

void OpenNotice(const std::string& title, const std::string& body, std::function<void()> onConfirm) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        auto data = std::make_shared<ConfirmationPopupData>(title, body, std::move(onConfirm));
        data->SetOneButton(true);
        manager->OpenPopupWith("ConfirmationPopup", data);
    }
}

bool RequireInternet() {
    if (WexelCore::IsInternetAvailable()) {
        return true;
    }
    // No action is passed on: the caller stops on false, and the player has to press the button
    // again once the network is back.
    OpenNotice("POPUP_SORRY", "INTERNET_UNAVAILABLE");
    return false;
}

void SwitchTo(const std::string& screenName) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->SwitchTo(screenName);
    }
}

void SwitchBack() {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->SwitchBack();
    }
}

void FollowTopBarTabs(ScreenBase& screen) {
    screen.SubscribeToEvent(UIEventCode::TopBar_SwitchTabClicked,
                            EventRouter::Handler2(&screen, [](EventValue, const std::any& payload) {
                                if (const auto* name = std::any_cast<std::string>(&payload)) {
                                    SwitchTo(*name);
                                }
                            }));
}

} // namespace Axle::MenuActions
