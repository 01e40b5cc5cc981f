#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Base/Value.h"

#include <vector>

// Makes the game's sounds from small text recipes ("Name.sound.json"): oscillators and noise, shaped by filters
// and envelopes and played by a step sequencer, mixed and written as WAV. Loops come out seamless.
namespace Axle::SoundBaker {

/// Rendered sound: samples from -1 to 1, interleaved when there are two channels.
struct Sound {
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 44100;
    bool loop = false;

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

/// A recipe's parts, as documented in Recipe.cpp. Throws ValueError naming the field that will not do.
Sound Bake(const Value& recipe);
/// Bakes the text of a recipe file.
Sound BakeText(std::string_view json);

/// 16-bit PCM; false when the file cannot be written.
bool WriteWav(const Path& path, const Sound& sound);

/// The command: "axlebreak-soundbake [--out FOLDER] RECIPE.sound.json...". Answers the exit code.
int Main(int argc, char** argv);

} // namespace Axle::SoundBaker
