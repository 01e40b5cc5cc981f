#pragma once

#include "Code/Game/UI/UIEventCode.h"

#include <any>
#include <functional>
#include <string>

namespace Axle {

class ScreenBase;

/// What the front-end screens and popups share: routing a UI event, the one-button notices and the network test
/// that comes before every button that needs the network.
namespace MenuActions {

void Route(UIEventCode code, std::any payload = {});
/// The one-button "ConfirmationPopup" with these two keys; the action runs on its confirm.
void OpenNotice(const std::string& title, const std::string& body, std::function<void()> onConfirm = {});
/// True with a network; otherwise opens "POPUP_SORRY" / "INTERNET_UNAVAILABLE" and answers false.
bool RequireInternet();
/// Switches to the screen, when the menus are up.
void SwitchTo(const std::string& screenName);
void SwitchBack();
/// Subscribes the screen to the top bar's tab clicks, which switch to the named screen.
void FollowTopBarTabs(ScreenBase& screen);

} // namespace MenuActions
} // namespace Axle
