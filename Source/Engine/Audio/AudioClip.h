#pragma once

#include "Engine/Scene/Resources.h"

namespace Axle {

namespace AudioDetail {
struct ClipState;
}

/// Sound loaded from a WAV or Ogg file. A short clip is decoded once; a streamed one (music) is decoded a little at
/// a time as it plays.
class AudioClip : public Asset {
public:
    AudioClip();
    ~AudioClip() override;

    /// From 16-bit or float samples, interleaved by channel; for sounds made at run time.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate);

    int Channels() const { return m_channels; }
    /// Frames per second.
    int SampleRate() const { return m_sampleRate; }
    std::int64_t FrameCount() const { return m_frames; }
    /// Seconds.
    float Length() const { return m_sampleRate > 0 ? static_cast<float>(m_frames) / m_sampleRate : 0.0f; }
    bool IsStreamed() const { return m_streamed; }
    std::size_t MemorySize() const override;

    AudioDetail::ClipState& State() const { return *m_state; }

private:
    friend struct AudioDetail::ClipState;

    int m_channels = 0;
    int m_sampleRate = 0;
    std::int64_t m_frames = 0;
    bool m_streamed = false;
    std::unique_ptr<AudioDetail::ClipState> m_state;
};

} // namespace Axle
