#pragma once

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

#include <memory>

namespace Axle {

class AudioClip;
class AudioSource;

/// A thud for a scene object that things run into: each 2D contact that begins on its object plays the clip once on
/// the audio source beside it, louder the harder the hit. Set pieces and props nest it in their templates.
class ImpactAudio : public Component, public IContactListener2D {
public:
    AXLE_FIELDS(m_threshold, m_volumeScale, m_clip)

    /// m/s of relative speed that make no sound; only the speed above it is heard.
    float Threshold() const { return m_threshold; }
    /// Volume per m/s above the threshold.
    float VolumeScale() const { return m_volumeScale; }
    /// The volume scale that a contact at this relative speed plays at; 0 or less plays nothing.
    float VolumeFor(float relativeSpeed) const { return m_volumeScale * (relativeSpeed - m_threshold); }

    void OnCollisionEnter2D(const Contact2D& contact) override;

protected:
    void OnCreate() override;

private:
    float m_threshold = 0.0f;
    float m_volumeScale = 1.0f;
    std::shared_ptr<AudioClip> m_clip;

    Ref<AudioSource> m_audioSource;
};

} // namespace Axle
