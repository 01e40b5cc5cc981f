#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Scene/Component.h"

namespace Axle {

namespace AudioDetail {
struct Voice;
}

/// Plays clips at its object's place. Its volume and pitch may change while it plays; one-shots overlap each other
/// and the clip. Heard through the mixer group that it names, and fading with distance from the listener as far
/// as its spatial blend says.
class AudioSource : public Component {
public:
    AXLE_FIELDS(m_clip, m_volume, m_pitch, m_loop, m_playOnAwake, m_spatialBlend, m_minDistance, m_maxDistance, m_group)
    AXLE_METHODS(Play, Stop)

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// 0 silent, 1 as recorded.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    /// 1 as recorded, 2 an octave up and twice as fast.
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    /// 0 heard the same everywhere, 1 placed in the world and fading with distance.
    float SpatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend) { m_spatialBlend = std::clamp(blend, 0.0f, 1.0f); }
    /// Metres: full volume up to the least distance, falling as the inverse of distance up to the greatest.
    float MinDistance() const { return m_minDistance; }
    float MaxDistance() const { return m_maxDistance; }
    void SetDistances(float least, float greatest);
    /// The mixer group's path, such as "Master/Music"; empty for the master group.
    const std::string& Group() const { return m_group; }
    void SetGroup(std::string group) { m_group = std::move(group); }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// True while its clip or one of its one-shots plays, as of the last frame.
    bool IsPlaying() const;
    /// Seconds into the clip.
    float Time() const;
    /// Plays the clip once beside whatever this source plays, at its volume times the scale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    AudioDetail::Voice* State() const { return m_voice.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    float m_spatialBlend = 0.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    std::string m_group;

    std::unique_ptr<AudioDetail::Voice> m_voice;
};

/// Where the sound is heard from. The most recently enabled listener hears.
class AudioListener : public Component {
public:
    static Ref<AudioListener> Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Axle
