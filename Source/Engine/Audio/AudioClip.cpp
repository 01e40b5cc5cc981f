/*
 * Turns WAV and Ogg bytes into clips with libsndfile, and offers their sound either as one OpenAL
 * buffer or through a reader that decodes piece by piece. Decode checks the header, then keeps the
 * samples of a short clip or the undecoded bytes of a long one. Buffer uploads the samples when
 * first asked under the current output, while StreamReader reads the kept bytes in place, so a
 * clip must outlive its readers. Both ways of decoding go through MemoryFile.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Audio/Private/AudioSystem.h"

#include <sndfile.h>

namespace Axle {
namespace {

/// Clips longer than this are decoded as they play rather than at once.
constexpr float k_streamedFrom = 15.0f;
/// The most frames that a clip may declare, against damaged headers: an hour at 48 kHz.
constexpr sf_count_t k_longestClip = sf_count_t{48000} * 3600;

/// libsndfile reading from bytes in memory.
struct MemoryFile {
    std::span<const unsigned char> bytes;
    // Stays between 0 and the number of bytes, because Seek clamps it and Read advances it by no
    // more than what is left. Read relies on that for its subtraction.
    sf_count_t at = 0;

    static sf_count_t Length(void* self) {
        return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size());
    }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        auto& file = *static_cast<MemoryFile*>(self);
        // With 100 bytes, an offset of -10 from SEEK_END lands on 90, and an offset of 20 from
        // there lands on 100, the end, where Read gives 0.
        const sf_count_t base = whence == SEEK_CUR ? file.at : whence == SEEK_END ? Length(self) : 0;
        file.at = std::clamp<sf_count_t>(base + offset, 0, Length(self));
        return file.at;
    }
    static sf_count_t Read(void* into, sf_count_t count, void* self) {
        auto& file = *static_cast<MemoryFile*>(self);
        const sf_count_t taken = std::clamp<sf_count_t>(count, 0, Length(self) - file.at);
        std::memcpy(into, file.bytes.data() + file.at, static_cast<std::size_t>(taken));
        file.at += taken;
        return taken;
    }
    // Files are opened with SFM_READ alone, but the table has a slot for writing that must be
    // filled.
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return static_cast<MemoryFile*>(self)->at; }

    static SF_VIRTUAL_IO& Calls() {
        // The order is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell.
        static SF_VIRTUAL_IO calls{&Length, &Seek, &Read, &Write, &Tell};
        return calls;
    }
};

const AssetFormat<AudioClip> k_clipFormat{{".wav", ".ogg"}, [](AssetSource& source) {
                                              auto clip = std::make_shared<AudioClip>();
                                              // False leaves the choice to the clip's length:
                                              // Decode streams it only when it lasts longer than
                                              // k_streamedFrom.
                                              AudioDetail::ClipState::Decode(*clip, std::move(source.bytes), false);
                                              return clip;
                                          }};

} // namespace

namespace AudioDetail {

// libsndfile keeps the address of the memory member for its callbacks, so this lives on the heap
// and must not move while the file is open.
struct StreamReader::File {
    MemoryFile memory;
    SNDFILE* file = nullptr;
    SF_INFO info{};
};

StreamReader::StreamReader(const ClipState& clip) : m_file(std::make_unique<File>()) {
    // A view of the clip's bytes, not a copy.
    m_file->memory.bytes = clip.file;
    // A failed open leaves the handle null; Rewind then does nothing and Read returns 0.
    m_file->file = sf_open_virtual(&MemoryFile::Calls(), SFM_READ, &m_file->info, &m_file->memory);
}

StreamReader::~StreamReader() {
    if (m_file->file) {
        sf_close(m_file->file);
    }
}

void StreamReader::Rewind() {
    if (m_file->file) {
        sf_seek(m_file->file, 0, SEEK_SET);
    }
}

// Fills the span with whole frames and returns how many it wrote, which is fewer than asked at the
// end of a sound that does not loop. When looping with 300 frames left and 1000 wanted, it reads
// 300, gets an empty read, rewinds and reads the other 700. A channel count other than the file's
// gives 0, as the samples would not fit the caller's layout.
std::size_t StreamReader::Read(std::span<float> interleaved, int channels, bool loop) {
    if (!m_file->file || m_file->info.channels != channels) {
        return 0;
    }
    std::size_t frames = 0;
    const std::size_t wanted = interleaved.size() / channels;
    bool rewound = false;
    while (frames < wanted) {
        const sf_count_t read = sf_readf_float(m_file->file, interleaved.data() + frames * channels,
                                               static_cast<sf_count_t>(wanted - frames));
        if (read > 0) {
            frames += static_cast<std::size_t>(read);
            rewound = false;
        } else if (loop && !rewound) {
            Rewind(); // an empty read straight after a rewind means an empty file
            rewound = true;
        } else {
            break;
        }
    }
    return frames;
}

void ClipState::Decode(AudioClip& clip, Bytes bytes, bool streamed) {
    MemoryFile memory{bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&MemoryFile::Calls(), SFM_READ, &info, &memory);
    if (!file) {
        // There is no handle to ask after a failed open, so the null handle fetches the library's
        // last opening error.
        throw ValueError(std::string("not a sound file that can be read: ") + sf_strerror(nullptr));
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate < 1000 || info.samplerate > 192000 ||
        info.frames < 0 || info.frames > k_longestClip) {
        sf_close(file);
        throw ValueError("only mono and stereo sounds of a sane rate and length are played");
    }
    clip.m_channels = info.channels;
    clip.m_sampleRate = info.samplerate;
    clip.m_frames = info.frames;
    // Length divides the frames by the rate, so both must be set before this line. The limit also
    // bounds what is decoded at once: 15 seconds of stereo at 192000 Hz is 5,760,000 floats, about
    // 23 MB.
    clip.m_streamed = streamed || clip.Length() > k_streamedFrom;
    if (clip.m_streamed) {
        clip.m_state->file = std::move(bytes);
    } else {
        clip.m_state->samples.resize(static_cast<std::size_t>(info.frames * info.channels));
        // The header's frame count is only a claim. The count really read replaces it and the
        // samples are trimmed to match, so a file that was cut short becomes a shorter clip.
        clip.m_frames = sf_readf_float(file, clip.m_state->samples.data(), info.frames);
        clip.m_state->samples.resize(static_cast<std::size_t>(clip.m_frames * info.channels));
    }
    sf_close(file);
}

// The clip's one shared buffer, uploaded when first asked for and reused after that. Returns 0
// without a device and for a streamed clip, which has no samples to upload.
ALuint ClipState::Buffer(const AudioClip& clip) {
    AudioSystem* system = AudioSystem::Find();
    if (!system || !system->HasDevice() || clip.IsStreamed()) {
        return 0;
    }
    // A buffer's name means something only in the output that made it. If the clip was uploaded to
    // output 1 and output 2 is now open, the samples are uploaded again.
    if (output != system->Output()) {
        alGenBuffers(1, &buffer);
        output = system->Output();
        alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(float)), clip.SampleRate());
    }
    return buffer;
}

} // namespace AudioDetail

AudioClip::AudioClip() : m_state(std::make_unique<AudioDetail::ClipState>()) {}

AudioClip::~AudioClip() {
    AudioDetail::AudioSystem* system = AudioDetail::AudioSystem::Find();
    // The buffer is deleted only in the output that made it; in a later one the same name could
    // belong to another clip's buffer.
    if (system && m_state->buffer && m_state->output == system->Output()) {
        alDeleteBuffers(1, &m_state->buffer);
    }
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->m_channels = std::clamp(channels, 1, 2);
    clip->m_sampleRate = sampleRate;
    // Samples are counted over all channels: 96000 samples in stereo make 48000 frames. The clip
    // is never marked as streamed, however long it is.
    clip->m_frames = static_cast<std::int64_t>(samples.size() / clip->m_channels);
    clip->m_state->samples = std::move(samples);
    return clip;
}

std::size_t AudioClip::MemorySize() const {
    return m_state->samples.size() * sizeof(float) + m_state->file.size();
}

} // namespace Axle
