#include "Tools/SoundBaker/SoundBaker.h"

#include <sndfile.h>

namespace Axle::SoundBaker {

bool WriteWav(const Path& path, const Sound& sound) {
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        return false;
    }
    // Clip rather than wrap round, should a sample stray past full scale.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const auto frames = static_cast<sf_count_t>(sound.Frames());
    const bool written = sf_writef_float(file, sound.samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

} // namespace Axle::SoundBaker
