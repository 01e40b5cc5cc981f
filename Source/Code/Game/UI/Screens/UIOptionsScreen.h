#pragma once

#include "Code/Game/UI/ScreenBase.h"

#include <string>

namespace Axle {

/// The options, "OptionsScreen": music and effects volumes, the notification and inverted-controls switches, the
/// server and player id line, the version, help, credits and the privacy entries, the friend code, the game
/// services' achievements and leaderboards, restoring purchases, and two developer buttons that ship inactive. The
/// screen keeps no setting of its own: each control writes GameSettings at once and a refresh reads them back.
/// UIOptionsScreen.cpp holds the page and the switches, UIOptionsActions.cpp the buttons.
class UIOptionsScreen : public ScreenBase {
public:
    AXLE_FIELDS(m_musicVolumeSlider, m_sfxVolumeSlider, m_notificationAnimator, m_invertControlsAnimator,
                m_connectionStatusText, m_betaForumLink, m_versionText, m_helpshiftButton, m_betaForumButton,
                m_creditsButton, m_friendCodeButton, m_iosAchievementsButton, m_tvOSAchievementsButton,
                m_tvOSLeaderboardsButton, m_androidAchievementsButton, m_androidLeaderboardButton, m_maxCurrencyButton,
                m_resetSaveButton, m_backButton, m_restoreButton, m_appleSigninButton, m_privacyButton,
                m_triggerATTButton, m_privacyPolicyLink, m_rightPanel)
    AXLE_METHODS(OnMusicVolumeChanged, OnSfxVolumeChanged, OnToggleNotificationsClicked, OnToggleInvertControlsClicked,
                 OnHelpShiftClicked, OnCreditsClicked, OnCMPClicked, OnPrivacyPolicyClicked, OnBetaForumClicked,
                 OnFriendCodeClicked, OnShowAchievementsClicked, OnShowLeaderboardsClicked, OnSigninWithAppleClicked,
                 OnAppTrackingClicked, OnRestoreClicked, OnMaxCurrencyClicked, OnResetSaveClicked, OnBackClicked)

    static constexpr std::string_view k_screenName = "OptionsScreen";
    static constexpr std::string_view k_notificationsOnKey = "NotificationOn";
    static constexpr std::string_view k_notificationsOffKey = "NotificationOff";
    static constexpr std::string_view k_notificationOnAnimation = "NotifacationOn";
    static constexpr std::string_view k_notificationOffAnimation = "NotifacationOff";
    static constexpr std::string_view k_popupSorryKey = "POPUP_SORRY";
    static constexpr std::string_view k_popupInternetUnavailable = "INTERNET_UNAVAILABLE";
    static constexpr std::string_view k_informationKey = "FAQ_TITLE_IMPORTANT_INFORMATION";
    static constexpr std::string_view k_popupCMPSettingsChanged = "CMP_CHANGE_SETTINGS_CONFIRMATION";
    static constexpr std::string_view k_creditsQuestion = "121";
    static constexpr std::string_view k_gameServicesProvider = "GooglePlayGames";
    static constexpr std::string_view k_gameCenterProvider = "AppleGameCenter";
    static constexpr std::string_view k_appleSignInProvider = "AppleSignIn";

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionIn() override;
    void OnHasTransitionedIn() override;

    void SetNotificationToggle(bool setInstantly);
    void SetInvertControlsToggle(bool setInstantly);

    void OnMusicVolumeChanged(float value);
    void OnSfxVolumeChanged(float value);
    void OnToggleNotificationsClicked();
    void OnToggleInvertControlsClicked();
    void OnHelpShiftClicked();
    void OnCreditsClicked();
    void OnCMPClicked();
    void OnPrivacyPolicyClicked();
    void OnBetaForumClicked();
    void OnFriendCodeClicked();
    /// The achievements of the game services when signed in; otherwise the sign-in.
    void OnShowAchievementsClicked();
    void OnShowLeaderboardsClicked();
    void OnSigninWithAppleClicked();
    void OnAppTrackingClicked();
    void OnRestoreClicked();
    void OnMaxCurrencyClicked();
    void OnResetSaveClicked();
    void OnBackClicked();

    /// "v" and the version; the connection line with the player's id.
    static std::string ConnectionLine(bool connected, const std::string& textConnected,
                                      const std::string& textNotConnected, const std::string& textUserId,
                                      const std::string& userId);

protected:
    void AwakeCallback() override;

private:
    void SetToggle(const Ref<UI::Animator>& animator, bool on, bool setInstantly);
    void ShowEntries();
    /// Clears the refusal and signs in to the game services.
    void SignInToGameServices();

    Ref<UI::Slider> m_musicVolumeSlider;
    Ref<UI::Slider> m_sfxVolumeSlider;
    Ref<UI::Animator> m_notificationAnimator;
    Ref<UI::Animator> m_invertControlsAnimator;
    Ref<UI::Text> m_connectionStatusText;
    std::string m_betaForumLink;
    Ref<UI::Text> m_versionText;
    Ref<UI::Button> m_helpshiftButton;
    Ref<UI::Button> m_betaForumButton;
    Ref<UI::Button> m_creditsButton;
    Ref<UI::Button> m_friendCodeButton;
    Ref<UI::Button> m_iosAchievementsButton;
    Ref<UI::Button> m_tvOSAchievementsButton;
    Ref<UI::Button> m_tvOSLeaderboardsButton;
    Ref<UI::Button> m_androidAchievementsButton;
    Ref<UI::Button> m_androidLeaderboardButton;
    Ref<UI::Button> m_maxCurrencyButton;
    Ref<UI::Button> m_resetSaveButton;
    Ref<UI::Button> m_backButton;
    Ref<UI::Button> m_restoreButton;
    Ref<UI::Button> m_appleSigninButton;
    Ref<UI::Button> m_privacyButton;
    Ref<UI::Button> m_triggerATTButton;
    std::string m_privacyPolicyLink;
    Ref<SceneObject> m_rightPanel;

    std::string m_sTextConnected;
    std::string m_sTextNotConnected;
    std::string m_sTextUserID;
};

} // namespace Axle
