#pragma once

#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Engine/Scene/Component.h"

#include <any>
#include <vector>

namespace Axle {

class AudioSource;

/// Sits on the music's audio source. Keeps the music at its authored volume times the multiplier that the audio
/// events ask for, moving there gradually; silences it while the app is paused and fades it back in after a
/// resume, all on unscaled time so that a paused game still hears it.
class StreamedMusicFixer : public Component {
public:
    AXLE_FIELDS(m_duckRate)

    /// Seconds of silence after a resume, then seconds of the fade back in.
    static constexpr float k_deadTime = 0.5f;
    static constexpr float k_fadeTime = 0.5f;
    static constexpr float k_defaultDuckRate = 2.0f;

    void OnSetMusicVolumeMultipler(EventValue code, const std::any& payload);
    /// Once a frame.
    void UpdateMusicVolume();

    bool IsFadingIn() const { return m_isFadingIn; }
    float VolumeMultiplier() const { return m_volumeMultiplier; }

protected:
    void OnCreate() override;
    void OnUpdate() override { UpdateMusicVolume(); }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Ref<AudioSource> m_audioSource;
    /// The source's volume at first activation.
    float m_volume = 1.0f;
    float m_volumeMultiplier = 1.0f;
    bool m_isFadingIn = false;
    /// Unscaled seconds of the last pause or resume.
    float m_fadeStart = 0.0f;
    /// Volume units per second toward a new level.
    float m_duckRate = k_defaultDuckRate;
    std::vector<RouterSubscription> m_subscriptions;
};

} // namespace Axle
