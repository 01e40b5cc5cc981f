/*
 * Lets scene objects play clips and decides which listener hears them. An AudioSource keeps the
 * settings and passes playback on to a Voice, which it creates when first enabled and drops when
 * destroyed; calls to play before then do nothing. The AudioSystem updates the voices, while
 * one-shots get OpenAL sources of their own. Listeners join and leave a list in the system as they
 * are enabled and disabled.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/Private/AudioSystem.h"
#include "Engine/Base/Console.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(AudioClip, Asset);
AXLE_REGISTER(AudioSource, Component);
AXLE_REGISTER(AudioListener, Component);

namespace {

// Returns true when the value must be dropped, so the setters keep their old value. Clamping alone
// is not enough, since a NaN passes through it.
bool Refuse(const AudioSource& source, float value, std::string_view what) {
    if (std::isfinite(value)) {
        return false;
    }
    Console::Error(fmt::format("AudioSource on {}: refused a non-finite {}", source.Name(), what));
    return true;
}

} // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::OnEnable() {
    if (!m_voice) {
        m_voice = std::make_unique<AudioDetail::Voice>(*this);
    }
    // This runs at each enabling, not only the first, so switching a source off and on starts its
    // clip again.
    if (m_playOnAwake && m_clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    if (m_voice) {
        m_voice->Stop();
    }
}

void AudioSource::OnDestroy() {
    m_voice.reset();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // The voice stops while the old clip is still held. The new clip does not start until Play is
    // called.
    if (m_voice) {
        m_voice->Stop();
    }
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (!Refuse(*this, volume, "volume")) {
        m_volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioSource::SetPitch(float pitch) {
    if (!Refuse(*this, pitch, "pitch")) {
        m_pitch = std::clamp(pitch, 0.0f, 3.0f);
    }
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (m_voice && m_voice->source) {
        // AL_LOOPING would repeat only the pieces that the OpenAL source holds, so it stays off
        // for a streamed clip; StreamReader::Read can rewind the file instead.
        alSourcei(m_voice->source, AL_LOOPING, loop && !(m_clip && m_clip->IsStreamed()) ? AL_TRUE : AL_FALSE);
    }
}

void AudioSource::SetDistances(float least, float greatest) {
    if (!Refuse(*this, least, "distance") && !Refuse(*this, greatest, "distance")) {
        // The greatest distance never falls below the least: asking for 5 and 2 gives 5 and 5.
        m_minDistance = std::max(least, 0.01f);
        m_maxDistance = std::max(greatest, m_minDistance);
    }
}

void AudioSource::Play() {
    if (m_voice && IsRunning()) {
        m_voice->Play();
    }
}

void AudioSource::Stop() {
    if (m_voice) {
        m_voice->Stop();
    }
}

void AudioSource::Pause() {
    // The voice still counts as playing while paused, which is why IsPlaying checks both flags.
    // One-shots have their own sources and play on.
    if (m_voice && m_voice->playing && !m_voice->paused) {
        m_voice->paused = true;
        if (m_voice->source) {
            alSourcePause(m_voice->source);
        }
    }
}

void AudioSource::UnPause() {
    // Only a paused voice resumes, so this never starts one that was stopped.
    if (m_voice && m_voice->paused) {
        m_voice->paused = false;
        if (m_voice->source) {
            alSourcePlay(m_voice->source);
        }
    }
}

bool AudioSource::IsPlaying() const {
    return m_voice && ((m_voice->playing && !m_voice->paused) || !m_voice->oneShots.empty());
}

float AudioSource::Time() const {
    if (!m_voice || !m_voice->source) {
        return 0.0f;
    }
    ALfloat seconds = 0.0f;
    alGetSourcef(m_voice->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !m_voice || Refuse(*this, volumeScale, "volume")) {
        return;
    }
    const ALuint buffer = clip->State().Buffer(*clip);
    if (!buffer) {
        return; // silent, or a streamed clip, which cannot overlap itself
    }
    m_voice->Source();
    ALuint shot = 0;
    alGenSources(1, &shot);
    alSourcei(shot, AL_BUFFER, static_cast<ALint>(buffer));
    // The shot joins the list and the voice updates with the group's gain before the shot starts,
    // so that it does not begin with OpenAL's default settings.
    m_voice->oneShots.emplace_back(shot, std::max(volumeScale, 0.0f));
    m_voice->Update(AudioDetail::AudioSystem::Get().GroupGain(m_group), false);
    alSourcePlay(shot);
}

Ref<AudioListener> AudioListener::Current() {
    auto* system = AudioDetail::AudioSystem::Find();
    // The newest listener is at the back. When it is disabled, the one enabled before it hears
    // again.
    return system && !system->listeners.empty() ? system->listeners.back() : Ref<AudioListener>();
}

void AudioListener::OnEnable() {
    AudioDetail::AudioSystem::Get().listeners.emplace_back(*this);
}

void AudioListener::OnDisable() {
    if (auto* system = AudioDetail::AudioSystem::Find()) {
        std::erase(system->listeners, Ref<AudioListener>(*this));
    }
}

} // namespace Axle
