#pragma once

#include "Engine/Base/Curve.h"
#include "Engine/Base/Event.h"
#include "Engine/Scene/Component.h"

#include <string>
#include <string_view>

namespace Axle {

/// What the options need of the game's push registration. The game hands in its manager; without one the
/// notification switch is only remembered.
class IPushRegistration {
public:
    virtual ~IPushRegistration() = default;
    virtual void RegisterDevice() = 0;
    virtual void UnregisterDevice() = 0;
    /// False when nothing was started.
    virtual bool RegisterWithBackend() = 0;
    /// The token of the device; listeners must not log it.
    virtual Event<const std::string&>& DeviceRegistrationSucceeded() = 0;
    virtual Event<>& DeviceRegistrationFailed() = 0;
    virtual Event<>& BackendRegistrationSucceeded() = 0;
    virtual Event<>& BackendRegistrationFailed() = 0;
};

/// The player's options: music and effects volume, notifications, inverted controls and a temporary mute. They are
/// kept in the engine's preferences and the volumes drive the mixer's exposed parameters of the same names.
class GameSettings : public Component {
public:
    AXLE_FIELDS(m_musicVolumeCurve, m_sfxVolumeCurve, m_musicVolume, m_sfxVolume, m_showNotifications,
                m_invertedControls, m_registerForRemoteNotifications, m_isSoundMuted)
    AXLE_METHODS(SetMusicVolume, SetSfxVolume, ToggleNotifications, ForceNotificationsOn, MuteAllSounds)

    static constexpr std::string_view k_musicVol = "MusicVolume";
    static constexpr std::string_view k_sfxVol = "SfxVolume";
    static constexpr std::string_view k_showNotifications = "ShowNotifications";
    static constexpr std::string_view k_invertedControls = "InvertControls";
    static constexpr float k_defaultVolume = 0.7f;
    /// What the mixer hears for silence, in decibels.
    static constexpr float k_silentDecibels = -80.0f;

    /// 0..1.
    float MusicVolume() const { return m_musicVolume; }
    void SetMusicVolume(float volume);
    float SfxVolume() const { return m_sfxVolume; }
    void SetSfxVolume(float volume);
    bool EnableNotifications() const { return m_showNotifications; }
    void SetEnableNotifications(bool enable);
    bool InvertedControls() const { return m_invertedControls; }
    void SetInvertedControls(bool inverted);

    /// Flips the notification switch and asks push registration to follow it.
    void ToggleNotifications();
    /// The device's notification permission, asked at every start: a grant switches notifications on unless the
    /// player has switched them off in the options; a refusal switches them off.
    void ApplyNotificationPermission(bool allowed);
    void ForceNotificationsOn();
    /// Muting silences both groups; unmuting gives each its kept volume back.
    void MuteAllSounds(bool state);
    bool IsSoundMuted() const { return m_isSoundMuted; }

    /// The push registration of a world without a game; it must outlive its registration, or clear it with null.
    static void SetPushRegistration(IPushRegistration* registration);
    /// The game's push notification manager; in a world without a game, the registered one. Null when none is.
    static IPushRegistration* PushRegistration();

protected:
    void OnFirstFrame() override;

private:
    static float Decibels(const Curve& curve, float volume);
    void ListenToPushRegistration();
    void OnDeviceRegistered(const std::string& token);
    void OnDeviceRegistrationFailed();
    void OnBackendRegistered();
    void OnBackendRegistrationFailed();

    /// Slider value 0..1 to mixer level in decibels.
    Curve m_musicVolumeCurve;
    Curve m_sfxVolumeCurve;
    float m_musicVolume = k_defaultVolume;
    float m_sfxVolume = k_defaultVolume;
    bool m_showNotifications = false;
    bool m_invertedControls = false;
    bool m_registerForRemoteNotifications = false;
    bool m_isSoundMuted = false;
};

} // namespace Axle
