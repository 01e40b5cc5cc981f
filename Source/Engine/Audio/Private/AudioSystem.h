#pragma once

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/World.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace Axle::AudioDetail {

using Audio::MixerGroup;
using Audio::MixerSnapshot;

/// The decoded sound of a clip, or for a streamed clip its file, and its buffer in the device.
struct ClipState {
    std::vector<float> samples;
    /// The encoded file of a streamed clip.
    Bytes file;
    ALuint buffer = 0;
    /// The output that the buffer belongs to; a new output needs a new buffer.
    std::uint64_t output = 0;

    /// Reads a WAV or Ogg file; throws for a damaged one.
    static void Decode(AudioClip& clip, Bytes bytes, bool streamed);
    ALuint Buffer(const AudioClip& clip);
};

/// Reads a streamed clip a block at a time.
class StreamReader {
public:
    explicit StreamReader(const ClipState& clip);
    ~StreamReader();
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    /// Fills up to the frames asked for; fewer at the end of the clip, from the start again when looping.
    std::size_t Read(std::span<float> interleaved, int channels, bool loop);
    void Rewind();

private:
    struct File;
    std::unique_ptr<File> m_file;
};

/// The device sources of one AudioSource: its own and those of its one-shots still playing.
struct Voice {
    explicit Voice(AudioSource& owner);
    ~Voice();

    void Play();
    void Stop();
    void Update(float groupGain, bool paused);
    ALuint Source();

    AudioSource& owner;
    ALuint source = 0;
    std::vector<std::pair<ALuint, float>> oneShots;
    std::unique_ptr<StreamReader> stream;
    std::vector<ALuint> streamBuffers;
    bool playing = false;
    bool paused = false;
    /// Audio clock when it started, to know when a silent output would have finished it.
    double startedAt = 0.0;
    std::uint64_t output = 0;
};

/// The sound output of one World.
class AudioSystem final : public System {
public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Get();
    static AudioSystem* Find();

    void Run(FrameStage stage) override;
    /// Brings every voice's volume, pitch and place up to date, and advances the mixer's blends.
    void Update(float realSeconds);

    bool HasDevice() const { return m_context != nullptr; }
    /// Changes each time an output opens, so that buffers of an earlier one are never used.
    std::uint64_t Output() const { return m_output; }
    double Clock() const;

    void Add(Voice& voice) { m_voices.push_back(&voice); }
    void Remove(Voice& voice) { std::erase(m_voices, &voice); }

    float GroupGain(std::string_view path) const;
    void ConfigureMixer(std::map<std::string, MixerGroup> groups, std::map<std::string, MixerSnapshot> snapshots);
    bool SetParameter(std::string_view exposedName, float decibels);
    std::optional<float> Parameter(std::string_view exposedName) const;
    bool TransitionTo(std::string_view snapshot, float seconds);
    std::optional<float> GroupVolume(std::string_view path) const;

    float masterVolume = 1.0f;
    std::vector<Ref<AudioListener>> listeners;

    /// Renders the next frames of a loopback output as interleaved stereo floats.
    void Render(std::span<float> stereo);

private:
    struct Blend {
        float from;
        float to;
    };

    void Open();
    void LoadMixer();

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    bool m_loopback = false;
    int m_loopbackRate = 0;
    std::int64_t m_renderedFrames = 0;
    double m_openedAt = 0.0;
    std::uint64_t m_output = 0;
    std::vector<Voice*> m_voices;
    std::map<std::string, MixerGroup, std::less<>> m_groups;
    std::map<std::string, MixerSnapshot, std::less<>> m_snapshots;
    std::map<std::string, Blend, std::less<>> m_blends;
    float m_blendTime = 0.0f;
    float m_blendLength = 0.0f;
};

/// Makes the next World's sound render into memory at this rate instead of a device; 0 goes back to the device.
void UseLoopback(int sampleRate);

} // namespace Axle::AudioDetail
