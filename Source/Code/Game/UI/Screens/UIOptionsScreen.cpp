/*
 * Fills the options page from GameSettings and the platform services, and writes slider moves
 * straight back to GameSettings. Waking prepares the localised texts and the web links. A refresh
 * then sets the sliders and both switches and decides which buttons are active. The transition in
 * selects the Options tab and builds the connection line from the texts prepared at wake, so
 * waking must come first. Services are looked up at each use, and a missing one leaves a slider
 * where it was or counts as "off".
 */
#include "Code/Game/UI/Screens/UIOptionsScreen.h"

#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/Screens/UIWebAddresses.h"
#include "Code/Game/UI/TopBarTab.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"
#include "Plugins/WexelCore/WexelCore.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"OPTIONS_SERVER_CONNECTED", "OPTIONS_SERVER_NOTCONNECTED", "OPTIONS_SERVER_USERID",
                               "POPUP_SORRY", "INTERNET_UNAVAILABLE", "FAQ_TITLE_IMPORTANT_INFORMATION",
                               "CMP_CHANGE_SETTINGS_CONFIRMATION"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIOptionsScreen, ScreenBase);

namespace {

// Switches the whole object that owns the button, not just its clickability. An unassigned button
// is skipped, so callers need no check of their own.
void Show(const Ref<UI::Button>& button, bool show) {
    if (button) {
        button->Owner().SetActive(show);
    }
}

// The tracking button is due only on an iPhone that requires the permission, while no decision has
// been made, and for a player above the lowest compared age group.
bool IsTrackingButtonDue() {
    if (!DeviceProfile::IsIPhone() || !AppTrackingAuthorization::IsAppTrackingPermissionRequired() ||
        AppTrackingAuthorization::HasAppTrackingDecisionBeenMade()) {
        return false;
    }
    // Without a consent manager the reference stays empty and age becomes null, which ends in "not
    // due". An unknown age therefore hides the button rather than showing it.
    const Ref<ConsentManager> consent = ConsentManager::Exists() ? ConsentManager::Get() : Ref<ConsentManager>();
    const IAge* age = consent ? consent->Age() : nullptr;
    // The comparison is strict, so AgeGroup1 itself is left out. It works on the numeric order of
    // the enum, so reordering AgeGroup would change who sees the button.
    return age && static_cast<int>(age->GetAgeGroup()) > static_cast<int>(AgeGroup::AgeGroup1);
}

} // namespace

// OnWillTransitionIn reads these three texts from the fields instead of looking them up again.
void UIOptionsScreen::AwakeCallback() {
    ScreenBase::AwakeCallback();
    m_sTextConnected = WexelCore::Localise("OPTIONS_SERVER_CONNECTED");
    m_sTextNotConnected = WexelCore::Localise("OPTIONS_SERVER_NOTCONNECTED");
    m_sTextUserID = WexelCore::Localise("OPTIONS_SERVER_USERID");
    // The field's own value goes in beside the address from UIWebAddresses, and the chosen link
    // replaces it, so later readers can use the field as it is.
    m_privacyPolicyLink = UIWebAddresses::Choose(m_privacyPolicyLink, UIWebAddresses::PrivacyPolicy());
    m_betaForumLink = UIWebAddresses::Choose(m_betaForumLink, UIWebAddresses::BetaForum());
}

void UIOptionsScreen::OnRefreshContent(const std::any& parameter) {
    ScreenBase::OnRefreshContent(parameter);
    if (const Ref<GameSettings> settings = Game::Service(&Game::Settings)) {
        if (m_musicVolumeSlider) {
            m_musicVolumeSlider->SetValue(settings->MusicVolume());
        }
        if (m_sfxVolumeSlider) {
            m_sfxVolumeSlider->SetValue(settings->SfxVolume());
        }
    }
    // Passing true plays the end state directly: a refresh shows the stored setting and is not a
    // change the player made.
    SetNotificationToggle(true);
    SetInvertControlsToggle(true);
    const Ref<ConsentManager> consent = ConsentManager::Exists() ? ConsentManager::Get() : Ref<ConsentManager>();
    // Needs both a consent manager and its word that the consent form can be shown again;
    // otherwise the entry is hidden.
    Show(m_privacyButton, consent && consent->CanResurfaceCMP());
    Show(m_triggerATTButton, IsTrackingButtonDue());
    if (m_versionText) {
        m_versionText->SetText("v" + WexelCore::GetBundleVersion());
    }
    // Both references must be assigned. If either is empty, ShowEntries is skipped and its buttons
    // keep the active state they already had.
    if (m_sfxVolumeSlider && m_maxCurrencyButton) {
        ShowEntries();
    }
}

// Apart from the friend code, which follows Game::FriendCodesEnabled, the choices here are fixed
// and do not depend on the device at run time.
void UIOptionsScreen::ShowEntries() {
    Show(m_helpshiftButton, true);
    Show(m_creditsButton, true);
    Show(m_betaForumButton, false);
    Show(m_friendCodeButton, Game::FriendCodesEnabled());
    for (const Ref<UI::Button>& hidden :
         {m_iosAchievementsButton, m_appleSigninButton, m_tvOSAchievementsButton, m_tvOSLeaderboardsButton}) {
        Show(hidden, false);
    }
    Show(m_androidAchievementsButton, true);
    Show(m_androidLeaderboardButton, true);
    Show(m_restoreButton, false);
}

// Joins texts that are already localised. With connected true, "Online", "Offline", "ID" and "42"
// the result is "Online ( ID 42 )"; with false it starts with "Offline". An empty user id leaves
// the brackets and the label in place.
std::string UIOptionsScreen::ConnectionLine(bool connected, const std::string& textConnected,
                                            const std::string& textNotConnected, const std::string& textUserId,
                                            const std::string& userId) {
    return (connected ? textConnected : textNotConnected) + " ( " + textUserId + " " + userId + " )";
}

void UIOptionsScreen::OnWillTransitionIn() {
    ScreenBase::OnWillTransitionIn();
    MenuActions::Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::Options);
    if (m_connectionStatusText) {
        // A missing backend reads as not connected. The id comes from Game, so it is shown in both
        // cases.
        const Ref<WexelBackend> backend = WexelBackend::Exists() ? WexelBackend::Get() : Ref<WexelBackend>();
        m_connectionStatusText->SetText(ConnectionLine(backend && backend->IsLoggedIn(), m_sTextConnected,
                                                       m_sTextNotConnected, m_sTextUserID, Game::GetUserID()));
    }
}

void UIOptionsScreen::OnHasTransitionedIn() {
    ScreenBase::OnHasTransitionedIn();
    // Tab clicks are followed only once the transition has ended, while the tab itself was already
    // selected before it began.
    MenuActions::FollowTopBarTabs(*this);
}

// Both switches share these state and trigger names, so the animator of each must know all four.
// The names for Play and for SetTrigger are separate constants with different spellings and cannot
// be swapped.
void UIOptionsScreen::SetToggle(const Ref<UI::Animator>& animator, bool on, bool setInstantly) {
    if (!animator) {
        return;
    }
    // Play jumps to the named state; the trigger leaves it to the animator to move there by its
    // own transition.
    if (setInstantly) {
        animator->Play(std::string(on ? k_notificationOnAnimation : k_notificationOffAnimation));
    } else {
        animator->SetTrigger(std::string(on ? k_notificationsOnKey : k_notificationsOffKey));
    }
}

void UIOptionsScreen::SetNotificationToggle(bool setInstantly) {
    const Ref<GameSettings> settings = Game::Service(&Game::Settings);
    // Without settings the switch shows "off".
    SetToggle(m_notificationAnimator, settings && settings->EnableNotifications(), setInstantly);
}

void UIOptionsScreen::SetInvertControlsToggle(bool setInstantly) {
    const Ref<GameSettings> settings = Game::Service(&Game::Settings);
    SetToggle(m_invertControlsAnimator, settings && settings->InvertedControls(), setInstantly);
}

// The value is passed on unchanged with each call. Without settings the move is dropped.
void UIOptionsScreen::OnMusicVolumeChanged(float value) {
    if (const Ref<GameSettings> settings = Game::Service(&Game::Settings)) {
        settings->SetMusicVolume(value);
    }
}

void UIOptionsScreen::OnSfxVolumeChanged(float value) {
    if (const Ref<GameSettings> settings = Game::Service(&Game::Settings)) {
        settings->SetSfxVolume(value);
    }
}

} // namespace Axle
