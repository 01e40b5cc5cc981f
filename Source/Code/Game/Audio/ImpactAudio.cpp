/*
 * Plays a clip when a collision begins, with a volume taken from the relative speed.
 */
#include "Code/Game/Audio/ImpactAudio.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(ImpactAudio, Component);

void ImpactAudio::OnCreate() {
    m_audioSource = Owner().Find<AudioSource>();
}

void ImpactAudio::OnCollisionEnter2D(const Contact2D& contact) {
    const float volume = VolumeFor(glm::length(contact.relativeVelocity));
    // With a threshold of 2 and a scale of 0.5, a hit at 4 m/s plays at volume 1, and one at 2 m/s
    // or less stays silent.
    if (volume > 0.0f && m_audioSource && m_clip) {
        m_audioSource->PlayOneShot(m_clip, volume);
    }
}

} // namespace Axle
