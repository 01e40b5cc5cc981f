/*
 * Keeps the player's options in step between the component's fields, the stored preferences, the
 * audio mixer and push registration. Each setter updates its field and writes its preference, and
 * OnFirstFrame loads the stored values through those same setters. Switching notifications on asks
 * for a device registration, whose success event leads on to the backend registration. The push
 * registration is looked up at each use and not kept.
 */
#include "Code/Game/GameSettings.h"

#include "Code/Game/Game.h"
#include "Code/Game/PushNotificationManager.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(GameSettings, Component);

namespace {
WorldLocal<IPushRegistration*> g_pushRegistration{nullptr};
/// Set once the player has switched notifications in the options.
constexpr std::string_view k_notificationsChosen = "NotificationsChosen";
} // namespace

void GameSettings::SetPushRegistration(IPushRegistration* registration) {
    *g_pushRegistration = registration;
}

IPushRegistration* GameSettings::PushRegistration() {
    // The game's own manager once a game lives; the registered one serves a world without a game.
    if (Game::Exists()) {
        // A living game's answer is returned as it is; the registered one is not tried after it.
        return Game::PushNotificationManager().Get();
    }
    return *g_pushRegistration;
}

// The comparison is exact: 0 gives -80, while 0.01 still goes through the curve. Nothing is
// clamped, so callers keep the volume within 0..1.
float GameSettings::Decibels(const Curve& curve, float volume) {
    // A slider at its very end means silence, whatever the curve's lowest level is.
    return volume == 0.0f ? k_silentDecibels : curve.Evaluate(volume);
}

// The mixer gets decibels, but the field and the preference keep the slider value, so loading can
// pass it through the curve again.
void GameSettings::SetMusicVolume(float volume) {
    Game::MasterAudioMixer().SetParameter(k_musicVol, Decibels(m_musicVolumeCurve, volume));
    m_musicVolume = volume;
    Preferences::SetFloat(k_musicVol, volume);
}

void GameSettings::SetSfxVolume(float volume) {
    Game::MasterAudioMixer().SetParameter(k_sfxVol, Decibels(m_sfxVolumeCurve, volume));
    m_sfxVolume = volume;
    Preferences::SetFloat(k_sfxVol, volume);
}

// Only records the switch; callers that want the device registered or unregistered must ask for
// that themselves.
void GameSettings::SetEnableNotifications(bool enable) {
    m_showNotifications = enable;
    Preferences::SetInt(k_showNotifications, enable ? 1 : 0);
}

void GameSettings::SetInvertedControls(bool inverted) {
    m_invertedControls = inverted;
    Preferences::SetInt(k_invertedControls, inverted ? 1 : 0);
}

void GameSettings::ToggleNotifications() {
    SetEnableNotifications(!EnableNotifications());
    // From here on a granted permission no longer changes the switch, see
    // ApplyNotificationPermission.
    Preferences::SetInt(k_notificationsChosen, 1);
    if (IPushRegistration* push = PushRegistration()) {
        if (EnableNotifications()) {
            push->RegisterDevice();
        } else {
            push->UnregisterDevice();
        }
    }
}

// With no choice made, a grant stores 1. After the player has switched off, a grant leaves the
// stored 0 alone. A refusal stores 0 in both cases and does not clear the mark of the player's
// choice.
void GameSettings::ApplyNotificationPermission(bool allowed) {
    // The grant is asked again at every start; it must not undo the player's own choice.
    if (!allowed || Preferences::GetInt(k_notificationsChosen, 0) == 0) {
        SetEnableNotifications(allowed);
    }
}

// Does not mark the switch as the player's own choice, and asks for registration even if
// notifications were on already.
void GameSettings::ForceNotificationsOn() {
    SetEnableNotifications(true);
    if (IPushRegistration* push = PushRegistration()) {
        push->RegisterDevice();
    }
}

// Muting touches only the mixer. The kept volumes and their preferences stay as they were, which
// is what lets unmuting restore them; the mute itself is not written to the preferences.
void GameSettings::MuteAllSounds(bool state) {
    if (state) {
        Game::MasterAudioMixer().SetParameter(k_musicVol, k_silentDecibels);
        Game::MasterAudioMixer().SetParameter(k_sfxVol, k_silentDecibels);
    } else {
        // The curve itself, even at 0: a volume set to 0 before the mute comes back as the curve's own floor.
        Game::MasterAudioMixer().SetParameter(k_musicVol, m_musicVolumeCurve.Evaluate(m_musicVolume));
        Game::MasterAudioMixer().SetParameter(k_sfxVol, m_sfxVolumeCurve.Evaluate(m_sfxVolume));
    }
    m_isSoundMuted = state;
}

// The setters write back what they are given, so a first run also stores the defaults: 0.7 for
// both volumes, notifications and inverted controls off. A permission answer that came earlier
// survives, as it went into the preferences too.
void GameSettings::OnFirstFrame() {
    SetMusicVolume(Preferences::GetFloat(k_musicVol, k_defaultVolume));
    SetSfxVolume(Preferences::GetFloat(k_sfxVol, k_defaultVolume));
    SetEnableNotifications(Preferences::GetInt(k_showNotifications, 0) != 0);
    SetInvertedControls(Preferences::GetInt(k_invertedControls, 0) != 0);
    ListenToPushRegistration();
}

// Subscribes once, to the registration present at the first frame, so that one has to be in place
// by then.
void GameSettings::ListenToPushRegistration() {
    IPushRegistration* push = PushRegistration();
    if (!push) {
        return;
    }
    push->DeviceRegistrationSucceeded().Add(this, &GameSettings::OnDeviceRegistered);
    push->DeviceRegistrationFailed().Add(this, &GameSettings::OnDeviceRegistrationFailed);
    push->BackendRegistrationSucceeded().Add(this, &GameSettings::OnBackendRegistered);
    push->BackendRegistrationFailed().Add(this, &GameSettings::OnBackendRegistrationFailed);
}

void GameSettings::OnDeviceRegistered(const std::string& /*token*/) {
    Console::Log("Push device registration succeeded");
    if (IPushRegistration* push = PushRegistration()) {
        // The outcome arrives through the two backend events, so the return value is not used.
        push->RegisterWithBackend();
    }
}

void GameSettings::OnDeviceRegistrationFailed() {
    Console::Error("Push device registration failed!");
}

void GameSettings::OnBackendRegistered() {
    Console::Log("Push backend registration succeeded");
}

void GameSettings::OnBackendRegistrationFailed() {
    Console::Error("Push backend registration failed!");
}

} // namespace Axle
