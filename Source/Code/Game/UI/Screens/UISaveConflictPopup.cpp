/*
 * Shows the local and cloud saves side by side and carries out the player's choice. A refresh
 * fills the labels from the cloud profile manager, pauses the game, remembers whether the top bar
 * was shown and hides it. A click only opens a confirmation; its callback resolves the conflict
 * and calls Close, which undoes the pause and restores the bar. Close must therefore stay the way
 * out of this popup.
 */
#include "Code/Game/UI/Screens/UISaveConflictPopup.h"

#include "Code/Game/Game.h"
#include "Code/Game/Player/CloudProfileManager.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/Screens/UIParentScreen.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"SAVE_CONFLICT", "SAVE_CONFIRM_LOCAL", "SAVE_CONFIRM_CLOUD"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UISaveConflictPopup, PopupBase);

namespace {

constexpr std::string_view k_noSaveTime = "—";

void SetText(const Ref<UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

/// A copy that holds no save (no cloud profile yet) has no time to show.
std::string SavedAt(const std::string& stamp) {
    // An empty stamp gives "~—", and "12:30" gives "~12:30"; the prefix is added in both cases.
    return "~" + (stamp.empty() ? std::string(k_noSaveTime) : stamp);
}

} // namespace

void UISaveConflictPopup::OnRefreshContent(const std::any& parameter) {
    PopupBase::OnRefreshContent(parameter);
    const Ref<CloudProfileManager> cloud = Game::Service(&Game::CloudProfileManager);
    // Without the service a default ConflictData is used, so the labels are still written and do
    // not keep old values.
    const CloudProfileManager::ConflictData conflict =
        cloud ? cloud->ConflictInfo() : CloudProfileManager::ConflictData{};
    SetText(m_localPremiumText, std::to_string(conflict.m_localPremium));
    SetText(m_cloudPremiumText, std::to_string(conflict.m_cloudPremium));
    SetText(m_localLifetimeText, std::to_string(conflict.m_localLifetime));
    SetText(m_cloudLifetimeText, std::to_string(conflict.m_cloudLifetime));
    SetText(m_localCarsOwnedText, std::to_string(conflict.m_localCars));
    SetText(m_cloudCarsOwnedText, std::to_string(conflict.m_cloudCars));
    // The dates go through the localising helper, while the counts above are set as plain digits.
    LocaliseStringToTextComponent(m_localDateText, SavedAt(conflict.m_localTimeStamp));
    LocaliseStringToTextComponent(m_cloudDateText, SavedAt(conflict.m_cloudTimeStamp));
    // Paired with the Unpause in Close.
    Game::Pause();
    // The menus may stand inactive behind the developer overlay; the bar's own state is what comes back.
    const Ref<UIParentScreen> parent = FindByType<UIParentScreen>(Inactive::Include);
    // Must be read before the next line hides the bar, or the remembered state would be false each
    // time. Without a parent screen or a bar it is false, and Close leaves the bar hidden.
    m_topBarVisible = parent && parent->TopBar() && parent->TopBar()->IsActiveSelf();
    MenuActions::Route(UIEventCode::TopBar_Show, false);
}

// The member pointer lets both choices share one question and differ only in the body text and the
// action run on confirmation. Without a screen manager nothing is asked and this popup stays open.
void UISaveConflictPopup::AskToConfirm(const std::string& body, void (UISaveConflictPopup::*confirm)()) {
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (!manager) {
        return;
    }
    const Ref<UISaveConflictPopup> self(*this);
    manager->OpenPopupWith("ConfirmationPopup",
                           std::make_shared<ConfirmationPopupData>("SAVE_CONFLICT", body, [self, confirm] {
                               // The popup may be gone by the time the player confirms, so the
                               // reference is tested before the member is called.
                               if (self) {
                                   (self.Get()->*confirm)();
                               }
                           }));
}

void UISaveConflictPopup::OnUseLocalClicked() {
    AskToConfirm("SAVE_CONFIRM_LOCAL", &UISaveConflictPopup::ConfirmLocal);
}

void UISaveConflictPopup::OnUseCloudClicked() {
    AskToConfirm("SAVE_CONFIRM_CLOUD", &UISaveConflictPopup::ConfirmCloud);
}

void UISaveConflictPopup::ConfirmLocal() {
    if (const Ref<CloudProfileManager> cloud = Game::Service(&Game::CloudProfileManager)) {
        cloud->ResolveConflictTakeLocalPrefs();
    }
    // Runs even when the service is missing, so the game does not stay paused behind the popup.
    Close();
}

void UISaveConflictPopup::ConfirmCloud() {
    if (const Ref<CloudProfileManager> cloud = Game::Service(&Game::CloudProfileManager)) {
        cloud->ResolveConflictTakeCloudPrefs();
    }
    Close();
}

void UISaveConflictPopup::Close() {
    // The flag travels as a bool, the payload type UIParentScreen reads. If the bar was hidden
    // before the conflict, false is routed and it stays hidden.
    MenuActions::Route(UIEventCode::TopBar_Show, m_topBarVisible);
    Game::Unpause();
    ClosePopup();
}

} // namespace Axle
