/*
 * Scales the music source's volume from stored state: the event handler only records a multiplier
 * and a rate, and the per-frame update turns them into a level. The target is the volume read in
 * OnCreate times the latest multiplier. After a resume, a timed fade replaces the linear ramp
 * until the source reaches that target.
 */
#include "Code/Game/Audio/StreamedMusicFixer.h"

#include "Code/Game/Audio/AudioEventCode.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"

#include <cmath>

namespace Axle {

AXLE_REGISTER(StreamedMusicFixer, Component);

namespace {

/// Half a cosine from 0 to 1 over t in 0..1.
float SineInOut(float t) {
    return (1.0f - std::cos(k_pi * t)) * 0.5f;
}

} // namespace

void StreamedMusicFixer::OnCreate() {
    m_audioSource = Owner().Find<AudioSource>();
    if (m_audioSource) {
        // Read before this class changes the source, because a later reading would give a ducked
        // or faded level.
        m_volume = m_audioSource->Volume();
    }
    // Both subscriptions share this handler, so the event that came last sets the multiplier; the
    // two do not multiply together.
    const EventRouter::Handler2 handler(
        this, [this](EventValue code, const std::any& payload) { OnSetMusicVolumeMultipler(code, payload); });
    m_subscriptions.push_back(
        Subscribe(EventRouter::Global(), handler, std::vector<EventValue>{AudioEventCode::SetMusicVolumeMultiplier}));
    m_subscriptions.push_back(Subscribe(EventRouter::Global(), handler,
                                        std::vector<EventValue>{AudioEventCode::SetVideoPlayingVolumeMultiplier}));
}

void StreamedMusicFixer::OnDestroy() {
    for (RouterSubscription& subscription : m_subscriptions) {
        subscription.Dispose();
    }
    m_subscriptions.clear();
}

void StreamedMusicFixer::OnSetMusicVolumeMultipler(EventValue, const std::any& payload) {
    const AudioDuck duck = AudioDuck::FromPayload(payload);
    m_volumeMultiplier = duck.multiplier;
    m_duckRate = duck.duckRate;
}

void StreamedMusicFixer::OnApplicationPause(bool paused) {
    if (!m_audioSource) {
        return;
    }
    m_audioSource->SetVolume(0.0f);
    m_isFadingIn = !paused;
    m_fadeStart = Time::UnscaledNow();
}

void StreamedMusicFixer::UpdateMusicVolume() {
    if (!m_audioSource) {
        return;
    }
    const float target = m_volume * m_volumeMultiplier;
    const float now = Time::UnscaledNow();
    AudioSource& source = *m_audioSource;
    if (m_isFadingIn) {
        if (now <= m_fadeStart + k_deadTime) {
            source.SetVolume(0.0f);
            return;
        }
        // At 0.75 s after the resume t is 0.5 and the volume is half the target. The upper clamp
        // keeps the cosine from turning down again after a long frame.
        const float t = std::clamp((now - m_fadeStart - k_deadTime) / k_fadeTime, 0.0f, 1.0f);
        source.SetVolume(target * SineInOut(t));
        if (source.Volume() >= target) {
            m_isFadingIn = false;
        }
        return;
    }
    const float step = Time::UnscaledDelta() * m_duckRate;
    // The min and max stop a large step at the target, so the volume settles there instead of
    // swinging around it.
    if (source.Volume() < target) {
        source.SetVolume(std::min(source.Volume() + step, target));
    } else if (source.Volume() > target) {
        source.SetVolume(std::max(source.Volume() - step, target));
    }
}

} // namespace Axle
