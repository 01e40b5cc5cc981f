/*
 * The tests check how the player's options are turned into mixer levels in decibels, saved in
 * preferences and passed on to push registration. Settings() spawns the object on its first call,
 * so saved values and a registration have to be in place before that call. After a restart the
 * held reference is cleared, and the next call loads a new object from what was saved. A recording
 * registration stands in for the platform's, noting the calls it gets and letting the tests raise
 * its events by hand.
 */
#include "Code/Game/GameSettings.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Scene/Preferences.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// Push registration that records what the options asked of it.
class RecordingPushRegistration : public IPushRegistration {
public:
    void RegisterDevice() override { calls.emplace_back("register"); }
    void UnregisterDevice() override { calls.emplace_back("unregister"); }
    // True comes back at once, but the outcome is told through the backend events, which a test
    // raises itself.
    bool RegisterWithBackend() override {
        calls.emplace_back("backend");
        return true;
    }
    Event<const std::string&>& DeviceRegistrationSucceeded() override { return deviceSucceeded; }
    Event<>& DeviceRegistrationFailed() override { return deviceFailed; }
    Event<>& BackendRegistrationSucceeded() override { return backendSucceeded; }
    Event<>& BackendRegistrationFailed() override { return backendFailed; }

    std::vector<std::string> calls;
    Event<const std::string&> deviceSucceeded;
    Event<> deviceFailed;
    Event<> backendSucceeded;
    Event<> backendFailed;
};

class GameSettingsTest : public WorldTest {
protected:
    // The registration is set statically and would outlive the settings object, so it is cleared
    // before another test begins.
    ~GameSettingsTest() override { GameSettings::SetPushRegistration(nullptr); }

    /// Linear curves: music from -40 dB at 0 to 0 dB at 1, effects from -30 dB.
    GameSettings& Settings() {
        // Spawning on first use lets a test write preferences beforehand. Later calls return the
        // same object until m_settings is emptied.
        if (!m_settings) {
            // Each key ends with its slopes. They equal the rise over the span from 0 to 1, 40 and
            // 30 decibels, which keeps both curves straight and the expected levels easy to work
            // out.
            m_settings = Spawn(R"({"GameSettings": {
                "musicVolumeCurve": [[0, -40, 40, 40], [1, 0, 40, 40]],
                "sfxVolumeCurve": [[0, -30, 30, 30], [1, 0, 30, 30]]}})")
                             ->Find<GameSettings>();
            // One frame runs so that the saved options have been applied before a test reads them.
            Step();
        }
        return *m_settings;
    }
    // The fallback of 1 dB lies above the top of both curves, so a parameter that was never set
    // fails the comparisons.
    static float Music() { return Audio::Parameter(GameSettings::k_musicVol).value_or(1.0f); }
    static float Effects() { return Audio::Parameter(GameSettings::k_sfxVol).value_or(1.0f); }

    Ref<GameSettings> m_settings;
};

TEST_F(GameSettingsTest, AFirstStartAppliesTheDefaultOptions) {
    GameSettings& settings = Settings();
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(settings.SfxVolume(), 0.7f);
    EXPECT_FALSE(settings.EnableNotifications());
    EXPECT_FALSE(settings.InvertedControls());
    // The default volume 0.7 gives -40 + 40 * 0.7 = -12 for music and -30 + 30 * 0.7 = -9 for
    // effects.
    EXPECT_NEAR(Music(), -12.0f, 1e-4f);
    EXPECT_NEAR(Effects(), -9.0f, 1e-4f);
}

TEST_F(GameSettingsTest, VolumeZeroIsSilenceWithoutTheCurveAndAnyOtherValueUsesIt) {
    GameSettings& settings = Settings();
    settings.SetMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(Music(), GameSettings::k_silentDecibels) << "the curve gives -40 at 0";
    // Just above zero the curve takes over again: -40 + 40 * 0.01 = -39.6.
    settings.SetMusicVolume(0.01f);
    EXPECT_NEAR(Music(), -39.6f, 1e-4f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume"), 0.01f);
}

TEST_F(GameSettingsTest, MutingSilencesBothAndUnmutingRestoresTheCurveEvenAtZero) {
    GameSettings& settings = Settings();
    settings.SetMusicVolume(0.0f);
    settings.SetSfxVolume(0.5f);
    settings.MuteAllSounds(true);
    EXPECT_TRUE(settings.IsSoundMuted());
    EXPECT_FLOAT_EQ(Music(), -80.0f);
    EXPECT_FLOAT_EQ(Effects(), -80.0f);
    // Unmuting puts both volumes through the curve without the special case for zero, so music at
    // 0 comes back at -40 and not at -80. Effects at 0.5 give -30 + 30 * 0.5 = -15.
    settings.MuteAllSounds(false);
    EXPECT_FALSE(settings.IsSoundMuted());
    EXPECT_NEAR(Music(), -40.0f, 1e-4f) << "the curve at 0, not silence";
    EXPECT_NEAR(Effects(), -15.0f, 1e-4f);
}

TEST_F(GameSettingsTest, OptionsSurviveARestartUnderTheirKeys) {
    Settings().SetMusicVolume(0.25f);
    Settings().SetSfxVolume(0.0f);
    Settings().SetEnableNotifications(true);
    Settings().SetInvertedControls(true);
    Restart();
    // Without this, Settings() would hand back the reference from before the restart. The raw
    // preferences are read before the new object is spawned, so they show what the old one saved.
    m_settings = {};
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(Preferences::GetInt("ShowNotifications"), 1);
    EXPECT_EQ(Preferences::GetInt("InvertControls"), 1);
    GameSettings& settings = Settings();
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.25f);
    // A saved 0 has to be told apart from a missing value, which would give the default 0.7.
    // Loading it also ends in silence, not at the curve's -30.
    EXPECT_FLOAT_EQ(settings.SfxVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Effects(), -80.0f);
    EXPECT_TRUE(settings.EnableNotifications());
    EXPECT_TRUE(settings.InvertedControls());
}

TEST_F(GameSettingsTest, AnyNonZeroSavedSwitchIsOn) {
    // Both values are written before the first call to Settings(), since they are read when the
    // object starts.
    Preferences::SetInt("ShowNotifications", 7);
    Preferences::SetInt("InvertControls", -1);
    EXPECT_TRUE(Settings().EnableNotifications());
    EXPECT_TRUE(Settings().InvertedControls());
    EXPECT_EQ(Preferences::GetInt("ShowNotifications"), 1) << "written back through the setter";
}

TEST_F(GameSettingsTest, TheNotificationSwitchDrivesPushRegistration) {
    RecordingPushRegistration push;
    GameSettings::SetPushRegistration(&push);
    GameSettings& settings = Settings();
    settings.ToggleNotifications();
    EXPECT_TRUE(settings.EnableNotifications());
    settings.ToggleNotifications();
    EXPECT_FALSE(settings.EnableNotifications());
    // The default of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("ShowNotifications", -1), 0);
    settings.ForceNotificationsOn();
    EXPECT_TRUE(settings.EnableNotifications());
    EXPECT_THAT(push.calls, testing::ElementsAre("register", "unregister", "register"));
}

// A grant switches notifications on only when the player has made no choice of their own, and that
// choice is saved across restarts. A refusal needs no such check.
TEST_F(GameSettingsTest, TheStartsPermissionGrantKeepsNotificationsThePlayerSwitchedOff) {
    Settings().ApplyNotificationPermission(true);
    EXPECT_TRUE(Settings().EnableNotifications()) << "a first grant switches them on";
    Settings().ToggleNotifications();
    Restart();
    m_settings = {};
    Settings().ApplyNotificationPermission(true);
    EXPECT_FALSE(Settings().EnableNotifications()) << "the player's choice outlives the next start's grant";
    Settings().ToggleNotifications();
    Settings().ApplyNotificationPermission(false);
    EXPECT_FALSE(Settings().EnableNotifications()) << "a refusal always switches them off";
}

TEST_F(GameSettingsTest, RegistrationStepsAreLoggedAndASuccessfulDeviceGoesOnToTheBackend) {
    RecordingPushRegistration push;
    GameSettings::SetPushRegistration(&push);
    // The settings object has to exist before the events are raised, and the registration has to
    // be set before the object, or nobody would be listening.
    Settings();
    push.deviceSucceeded("secret-token");
    push.deviceFailed();
    push.backendSucceeded();
    push.backendFailed();
    EXPECT_THAT(push.calls, testing::ElementsAre("backend"));
    EXPECT_EQ(Logged("Push device registration succeeded"), 1);
    EXPECT_EQ(Logged("Push device registration failed!"), 1);
    EXPECT_EQ(Logged("Push backend registration succeeded"), 1);
    EXPECT_EQ(Logged("Push backend registration failed!"), 1);
    // The device token passed with the event must not end up in the log.
    EXPECT_EQ(Logged("secret-token"), 0);
}

// With no registration set, switching still changes the option and saves it, so platforms without
// push need no special handling.
TEST_F(GameSettingsTest, WithoutPushRegistrationTheSwitchIsOnlyRemembered) {
    Settings().ToggleNotifications();
    EXPECT_TRUE(Settings().EnableNotifications());
    EXPECT_EQ(Preferences::GetInt("ShowNotifications"), 1);
}

} // namespace
} // namespace Axle
