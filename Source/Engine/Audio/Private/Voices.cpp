/*
 * Plays one AudioSource through OpenAL, either from the buffer of a whole clip or from a short
 * queue of blocks refilled as they are used up. Play prepares the source and starts it; Update
 * must then run repeatedly to feed the queue, follow the owner's settings and notice the end. The
 * output number kept beside the source tells whether its OpenAL names belong to the output now
 * open. Without a device the audio clock alone decides when a clip is over.
 */
#include "Engine/Audio/Private/AudioSystem.h"

namespace Axle::AudioDetail {
namespace {

/// A streamed clip keeps this many blocks of this many frames queued: a third of a second at 48 kHz.
constexpr int k_streamBlocks = 4;
constexpr std::size_t k_blockFrames = 4096;
constexpr float k_lowestPitch = 0.01f;

ALenum FormatOf(const AudioClip& clip) {
    return clip.Channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
}

} // namespace

// The system stores this address, so the destructor has to take it out again.
Voice::Voice(AudioSource& source) : owner(source) {
    AudioSystem::Get().Add(*this);
}

Voice::~Voice() {
    // Stop runs first, while the source still exists, to detach its buffers and release the
    // one-shots.
    Stop();
    if (AudioSystem* system = AudioSystem::Find()) {
        if (source && output == system->Output()) {
            alDeleteSources(1, &source);
        }
        system->Remove(*this);
    }
}

ALuint Voice::Source() {
    AudioSystem* system = AudioSystem::Find();
    if (!system || !system->HasDevice()) {
        return 0;
    }
    // True on first use and after another output has opened. The old name is replaced without
    // being deleted, since it means nothing in the new output.
    if (output != system->Output()) {
        alGenSources(1, &source);
        output = system->Output();
    }
    return source;
}

void Voice::Play() {
    Stop();
    const std::shared_ptr<AudioClip>& clip = owner.Clip();
    if (!clip) {
        return;
    }
    // Set before asking for a source, so that a voice without a device still counts as playing and
    // Update can time it by startedAt.
    playing = true;
    paused = false;
    startedAt = AudioSystem::Get().Clock();
    const ALuint id = Source();
    if (!id) {
        return;
    }
    if (clip->IsStreamed()) {
        stream = std::make_unique<StreamReader>(clip->State());
        streamBuffers.resize(k_streamBlocks);
        alGenBuffers(k_streamBlocks, streamBuffers.data());
        std::vector<float> block(k_blockFrames * clip->Channels());
        // A short clip may not need every block: 10000 frames without looping fill 4096, 4096 and
        // 1808, and the fourth read gives 0. The unused buffer stays in streamBuffers, where Stop
        // finds it for deletion.
        for (const ALuint buffer : streamBuffers) {
            const std::size_t frames = stream->Read(block, clip->Channels(), owner.Loop());
            if (frames == 0) {
                break;
            }
            alBufferData(buffer, FormatOf(*clip), block.data(),
                         static_cast<ALsizei>(frames * clip->Channels() * sizeof(float)), clip->SampleRate());
            alSourceQueueBuffers(id, 1, &buffer);
        }
        // The reader does the looping. AL_LOOPING would repeat the few queued blocks, which would
        // then never count as processed.
        alSourcei(id, AL_LOOPING, AL_FALSE);
    } else {
        alSourcei(id, AL_BUFFER, static_cast<ALint>(clip->State().Buffer(*clip)));
        alSourcei(id, AL_LOOPING, owner.Loop() ? AL_TRUE : AL_FALSE);
    }
    // A source that played before is stopped now, which Update would take for a clip that has ended: back to its
    // initial state, so that the restart counts as playing.
    alSourceRewind(id);
    // Applies volume, pitch and place before the first sample is heard.
    Update(AudioSystem::Get().GroupGain(owner.Group()), false);
    alSourcePlay(id);
}

void Voice::Stop() {
    playing = false;
    paused = false;
    AudioSystem* system = AudioSystem::Find();
    // Names from an earlier output are only forgotten here; in the present one the same numbers
    // could belong to something else.
    if (!system || !system->HasDevice() || output != system->Output()) {
        stream.reset();
        streamBuffers.clear();
        oneShots.clear();
        return;
    }
    if (source) {
        alSourceStop(source);
        // Detaches the clip's buffer or the whole queue. OpenAL refuses to delete a buffer still
        // attached to a source, so this precedes alDeleteBuffers; it also lets the source switch
        // between a single buffer and a queue.
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!streamBuffers.empty()) {
        alDeleteBuffers(static_cast<ALsizei>(streamBuffers.size()), streamBuffers.data());
        streamBuffers.clear();
    }
    stream.reset();
    for (const auto& [shot, scale] : oneShots) {
        alDeleteSources(1, &shot);
    }
    oneShots.clear();
}

void Voice::Update(float groupGain, bool) {
    if (!source || output != AudioSystem::Get().Output()) {
        // Without an output a clip still takes its time to play.
        const std::shared_ptr<AudioClip>& clip = owner.Clip();
        // A clip of 3 s at pitch 1.5 ends after 2 s. The lowest pitch keeps the divisor above
        // zero, and without a clip the length is 0, so playing ends at once.
        const double length = clip ? clip->Length() / std::max(owner.Pitch(), k_lowestPitch) : 0.0;
        if (playing && !paused && !owner.Loop() && AudioSystem::Get().Clock() - startedAt >= length) {
            playing = false;
        }
        return;
    }
    const float gain = owner.Volume() * groupGain;
    const float pitch = std::max(owner.Pitch(), k_lowestPitch);
    const bool placed = owner.SpatialBlend() > 0.0f;
    const Vec3 at = owner.GetTransform().Position();
    const auto place = [&](ALuint id, float scale) {
        alSourcef(id, AL_GAIN, gain * scale);
        alSourcef(id, AL_PITCH, pitch);
        // An unplaced sound sits at the listener's own position, so moving the listener does not
        // change it.
        alSourcei(id, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
        if (placed) {
            // OpenAL's z axis runs opposite to the World's.
            alSource3f(id, AL_POSITION, at.x, at.y, -at.z);
            alSourcef(id, AL_REFERENCE_DISTANCE, owner.MinDistance());
            alSourcef(id, AL_MAX_DISTANCE, owner.MaxDistance());
            // The blend scales how strongly distance weakens the sound: near 0 it hardly fades.
            alSourcef(id, AL_ROLLOFF_FACTOR, owner.SpatialBlend());
        } else {
            alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
        }
    };
    place(source, 1.0f);
    // One-shots have no other end than this: a stopped one gives back its source, the others
    // follow the owner's present settings times their own scale.
    std::erase_if(oneShots, [&](const std::pair<ALuint, float>& shot) {
        ALint state = AL_STOPPED;
        alGetSourcei(shot.first, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &shot.first);
            return true;
        }
        place(shot.first, shot.second);
        return false;
    });

    ALint state = AL_STOPPED;
    // Read before refilling, so that it tells whether the queue had run dry. Only then is
    // alSourcePlay right below; on a source still playing it would start over.
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    const std::shared_ptr<AudioClip>& clip = owner.Clip();
    if (stream && clip) {
        // Refill the blocks that have been played, and start again after running dry.
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        std::vector<float> block(k_blockFrames * clip->Channels());
        bool fed = false;
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            const std::size_t frames = stream->Read(block, clip->Channels(), owner.Loop());
            if (frames > 0) {
                alBufferData(buffer, FormatOf(*clip), block.data(),
                             static_cast<ALsizei>(frames * clip->Channels() * sizeof(float)), clip->SampleRate());
                alSourceQueueBuffers(source, 1, &buffer);
                fed = true;
            }
        }
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        // Nothing was left to refill with and the last block has been played, so the clip is over.
        if (queued == 0) {
            playing = false;
        } else if (state == AL_STOPPED && fed && playing && !paused) {
            alSourcePlay(source);
        }
    } else if (playing && !paused && state == AL_STOPPED) {
        playing = false;
    }
}

} // namespace Axle::AudioDetail
