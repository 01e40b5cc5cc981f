/*
 * Owns the OpenAL output, the mixer groups and the list of listeners, and drives the voices. In
 * the audio stage of each frame, Update moves the running snapshot blend on, places the listener
 * and gives each voice the gain of its group; Render does the same for a loopback output and then
 * draws samples from it. The constructor opens the output and then reads the mixer's layout. When
 * no output opens, the blends and the clock still run and the voices get a gain of 0. The
 * functions in Axle::Audio pass their calls to the system that Get returns.
 */
#include "Engine/Audio/Private/AudioSystem.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Codec.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/Time.h"

namespace Axle::AudioDetail {
namespace {

const Setting k_device{"audio.device", "",
                       "The sound output's name; empty for the system's default, \"none\" for silence"};

// Set by the constructor and cleared by the destructor, so Find can return null when there is no
// system.
WorldLocal<AudioSystem*> g_current{nullptr};
WorldLocal<int> g_loopbackRate{0};
// Names each output that opens, so that a clip never reuses a buffer of an output that has closed; it must not
// start again with a new World, or a clip kept from the last one would take an old name for a live one.
std::uint64_t g_outputs = 0;

// The floor for volumes set by SetParameter or a snapshot. DecibelsToGain turns this value and
// anything below it into a gain of exactly 0.
constexpr float k_silence = -80.0f;

} // namespace

// Must be called before the system is constructed, since the rate is read only while the output
// opens. A rate of 0 means a real device.
void UseLoopback(int sampleRate) {
    *g_loopbackRate = sampleRate;
}

AudioSystem::AudioSystem() {
    *g_current = this;
    m_groups["Master"] = {};
    m_openedAt = Time::RealNow();
    Open();
    LoadMixer();
}

AudioSystem::~AudioSystem() {
    // The loop runs over a copy, so it stays valid even if the list of voices changes on the way.
    // Voices stop first, while their context is still current.
    for (Voice* voice : std::vector(m_voices)) {
        voice->Stop();
    }
    if (m_context) {
        // OpenAL wants this order: a context must not be current when it is destroyed, and a
        // device cannot close while it still has a context.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    if (m_device) {
        alcCloseDevice(m_device);
    }
    // Another system may have registered itself since, and its entry must stay.
    if (*g_current == this) {
        *g_current = nullptr;
    }
}

AudioSystem& AudioSystem::Get() {
    return World::Use<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    return *g_current;
}

void AudioSystem::Open() {
    if (*g_loopbackRate > 0) {
        m_device = alcLoopbackOpenDeviceSOFT(nullptr);
        // Pairs of name and value, ended by a 0. The format matches Render, which takes
        // interleaved stereo floats.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     *g_loopbackRate,
                                     0};
        m_context = m_device ? alcCreateContext(m_device, attributes) : nullptr;
        m_loopback = m_context != nullptr;
        m_loopbackRate = *g_loopbackRate;
    } else if (k_device() != "none") {
        m_device = alcOpenDevice(k_device().empty() ? nullptr : k_device().c_str());
        m_context = m_device ? alcCreateContext(m_device, nullptr) : nullptr;
    }
    // A device without a context is of no use, so it is closed and cleared, and the clock falls
    // back to real time. The warning is left out when silence was asked for.
    if (!m_context) {
        if (m_device) {
            alcCloseDevice(m_device);
            m_device = nullptr;
        }
        if (k_device() != "none") {
            Console::Warning("Audio: no sound output could be opened; the game goes on silently");
        }
        return;
    }
    alcMakeContextCurrent(m_context);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Only an output that really opened takes a new number. Clips compare it with the one they
    // stored to tell whether their buffer still exists.
    m_output = ++g_outputs;
}

void AudioSystem::LoadMixer() {
    const Value& document = Resources::LoadDocument("Mixer");
    // Without a layout, the Master group from the constructor remains the only one.
    if (!document.IsMap()) {
        return;
    }
    Console::Guarded([&] {
        std::map<std::string, MixerGroup> groups;
        std::map<std::string, MixerSnapshot> snapshots;
        if (const Value* found = document.AsMap().Find("groups")) {
            Codec<decltype(groups)>::Read(groups, *found, {});
        }
        if (const Value* found = document.AsMap().Find("snapshots")) {
            Codec<decltype(snapshots)>::Read(snapshots, *found, {});
        }
        // Both parts are read into local maps first, so an exception from either leaves the
        // present mixer untouched. This is the member function; Audio::ConfigureMixer would go
        // through Get while the constructor is still running.
        ConfigureMixer(std::move(groups), std::move(snapshots));
    });
}

// A loopback output counts rendered frames, so 24000 frames at 48000 Hz are 0.5 seconds and time
// stands still between calls to Render. A device that has its own clock reports nanoseconds.
// Otherwise it is the real time since the system was made.
double AudioSystem::Clock() const {
    if (m_loopback) {
        return static_cast<double>(m_renderedFrames) / m_loopbackRate;
    }
    if (m_device && alcIsExtensionPresent(m_device, "ALC_SOFT_device_clock")) {
        ALCint64SOFT nanoseconds = 0;
        alcGetInteger64vSOFT(m_device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
        return static_cast<double>(nanoseconds) * 1e-9;
    }
    return Time::RealNow() - m_openedAt;
}

void AudioSystem::Render(std::span<float> stereo) {
    if (m_loopback) {
        // Brings the listener and voices up to date without moving a timed blend, which advances
        // only in Run.
        Update(0.0f);
        // Two floats make a frame: a span of 1024 floats holds 512.
        alcRenderSamplesSOFT(m_device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
        m_renderedFrames += static_cast<std::int64_t>(stereo.size() / 2);
    }
}

void AudioSystem::Run(FrameStage stage) {
    if (stage == FrameStage::Audio) {
        Update(Time::UnscaledDelta());
    }
}

void AudioSystem::Update(float realSeconds) {
    // Blends come before the check for a context, so that volumes also change in a silent game.
    // The blend is linear in decibels: 0.5 seconds into a 2 second blend from 0 to -20, t is 0.25
    // and the volume is -5. A length of 0 gives t = 1 at once.
    if (m_blendLength > 0.0f || !m_blends.empty()) {
        m_blendTime += realSeconds;
        const float t = m_blendLength > 0.0f ? std::min(m_blendTime / m_blendLength, 1.0f) : 1.0f;
        for (const auto& [path, blend] : m_blends) {
            if (auto group = m_groups.find(path); group != m_groups.end()) {
                group->second.volume = blend.from + (blend.to - blend.from) * t;
            }
        }
        if (t >= 1.0f) {
            m_blends.clear();
            m_blendLength = 0.0f;
        }
    }
    if (!m_context) {
        for (Voice* voice : m_voices) {
            voice->Update(0.0f, false);
        }
        return;
    }
    // Destroyed listeners go first, because the last entry is dereferenced below.
    std::erase_if(listeners, [](const Ref<AudioListener>& listener) { return !listener; });
    // The listener's gain scales all sources, so the master volume needs no part in the gain of
    // each group.
    alListenerf(AL_GAIN, masterVolume);
    if (!listeners.empty()) {
        // The scene is left-handed and OpenAL right-handed: depth changes sign.
        const Transform& at = listeners.back()->GetTransform();
        const Vec3 position = at.Position();
        const Vec3 forward = at.Forward();
        const Vec3 up = at.Up();
        alListener3f(AL_POSITION, position.x, position.y, -position.z);
        // The forward vector, then the up vector. A scene forward of (0, 0, 1) becomes (0, 0, -1),
        // the direction OpenAL faces by default.
        const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    for (Voice* voice : m_voices) {
        voice->Update(GroupGain(voice->owner.Group()), false);
    }
}

// Adds the decibels of the group and its parents, which multiplies their gains. For
// "Master/Music/Menu" with 0, -6 and -4 set from the root down, the sum is -10 and the gain about
// 0.316. A level of the path that has no group adds nothing, and an empty path means Master.
float AudioSystem::GroupGain(std::string_view path) const {
    std::string_view group = path.empty() ? std::string_view("Master") : path;
    float decibels = 0.0f;
    for (;;) {
        if (const auto found = m_groups.find(group); found != m_groups.end()) {
            decibels += found->second.volume;
        }
        const std::size_t slash = group.rfind('/');
        if (slash == std::string_view::npos) {
            break;
        }
        group = group.substr(0, slash);
    }
    return Audio::DecibelsToGain(decibels);
}

void AudioSystem::ConfigureMixer(std::map<std::string, MixerGroup> groups,
                                 std::map<std::string, MixerSnapshot> snapshots) {
    m_groups.clear();
    // Master is put in first, so it exists even when the new layout leaves it out; a Master in the
    // layout replaces this one.
    m_groups["Master"] = {};
    for (auto& [path, group] : groups) {
        m_groups[path] = std::move(group);
    }
    m_snapshots.clear();
    for (auto& [name, snapshot] : snapshots) {
        m_snapshots[name] = std::move(snapshot);
    }
    // Running blends hold volumes of the old layout and would overwrite the new ones.
    m_blends.clear();
}

bool AudioSystem::SetParameter(std::string_view exposedName, float decibels) {
    if (!std::isfinite(decibels)) {
        Console::Error(fmt::format("Audio: refused a non-finite value for {}", exposedName));
        return false;
    }
    for (auto& [path, group] : m_groups) {
        if (group.exposedAs == exposedName) {
            group.volume = std::max(decibels, k_silence);
            // Without this, a running blend would overwrite the value at the next Update. The
            // other groups go on blending.
            m_blends.erase(path);
            return true;
        }
    }
    return false;
}

std::optional<float> AudioSystem::Parameter(std::string_view exposedName) const {
    for (const auto& [path, group] : m_groups) {
        if (group.exposedAs == exposedName) {
            return group.volume;
        }
    }
    return std::nullopt;
}

bool AudioSystem::TransitionTo(std::string_view name, float seconds) {
    const auto snapshot = m_snapshots.find(name);
    if (snapshot == m_snapshots.end()) {
        // An unknown name leaves a running blend as it was.
        return false;
    }
    m_blends.clear();
    for (const auto& [path, volume] : snapshot->second.volumes) {
        if (const auto group = m_groups.find(path); group != m_groups.end()) {
            // Starts from the volume of this moment, so interrupting a blend causes no jump.
            // Groups that only the old snapshot named stay where they had got to.
            m_blends[path] = {group->second.volume, std::max(volume, k_silence)};
        }
    }
    m_blendTime = 0.0f;
    m_blendLength = std::max(seconds, 0.0f);
    // Lets a transition of 0 seconds take effect before this returns; a longer one stays at its
    // starting volumes.
    Update(0.0f);
    return true;
}

std::optional<float> AudioSystem::GroupVolume(std::string_view path) const {
    const auto group = m_groups.find(path);
    // The group's own setting without its parents, unlike GroupGain.
    return group == m_groups.end() ? std::nullopt : std::optional(group->second.volume);
}

} // namespace Axle::AudioDetail

namespace Axle::Audio {

using AudioDetail::AudioSystem;

double Clock() {
    return AudioSystem::Get().Clock();
}

bool HasDevice() {
    return AudioSystem::Get().HasDevice();
}

float MasterVolume() {
    return AudioSystem::Get().masterVolume;
}

void SetMasterVolume(float volume) {
    // A non-finite volume becomes full volume. The new value reaches OpenAL at the next Update.
    AudioSystem::Get().masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void ConfigureMixer(std::map<std::string, MixerGroup> groups, std::map<std::string, MixerSnapshot> snapshots) {
    AudioSystem::Get().ConfigureMixer(std::move(groups), std::move(snapshots));
}

bool SetParameter(std::string_view exposedName, float decibels) {
    return AudioSystem::Get().SetParameter(exposedName, decibels);
}

std::optional<float> Parameter(std::string_view exposedName) {
    return AudioSystem::Get().Parameter(exposedName);
}

bool TransitionTo(std::string_view snapshot, float seconds) {
    return AudioSystem::Get().TransitionTo(snapshot, seconds);
}

std::optional<float> GroupVolume(std::string_view path) {
    return AudioSystem::Get().GroupVolume(path);
}

bool SnapshotRef::TransitionTo(float seconds) const {
    return Audio::TransitionTo(name, seconds);
}

bool MixerRef::SetParameter(std::string_view exposedName, float decibels) const {
    return Audio::SetParameter(exposedName, decibels);
}

std::optional<float> MixerRef::Parameter(std::string_view exposedName) const {
    return Audio::Parameter(exposedName);
}

float DecibelsToGain(float decibels) {
    // Every 20 decibels are a factor of ten: -20 gives 0.1. At -80 the formula would give 0.0001,
    // so the cut makes silence exact.
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float GainToDecibels(float gain) {
    // A gain of 0.0001 is -80 decibels, the same limit as in DecibelsToGain. The check also keeps
    // 0 and negative gains away from the logarithm. A gain of 0.5 gives about -6.
    return gain <= 1e-4f ? -80.0f : 20.0f * std::log10(gain);
}

} // namespace Axle::Audio
