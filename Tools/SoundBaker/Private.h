#pragma once

#include "Tools/SoundBaker/SoundBaker.h"

#include <cstdint>
#include <string>

namespace Axle::SoundBaker::Detail {

enum class Wave { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise, BrownNoise };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct Envelope {
    /// Seconds, and the sustained level from 0 to 1.
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.005f;
};

struct Filter {
    FilterType type = FilterType::None;
    /// Hz at the start and at the end of the sound; it sweeps between them.
    float cutoff = 1000.0f;
    float cutoffEnd = 1000.0f;
    float resonance = 0.707f;
};

/// One step of a sequence: a frequency, or none for a rest.
struct Step {
    std::optional<float> frequency;
};

struct Voice {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;
    /// Frequency at the end; it glides from frequency to this.
    float frequencyEnd = 440.0f;
    float amplitude = 0.5f;
    /// Left -1 to right 1.
    float pan = 0.0f;
    float vibratoRate = 0.0f;
    /// A fraction of the frequency.
    float vibratoDepth = 0.0f;
    /// For square waves, the part of each cycle spent high.
    float duty = 0.5f;
    Envelope envelope;
    Filter filter;
    std::vector<Step> steps;
    /// Seconds per step of the sequence, and the part of each step that the note sounds.
    float stepLength = 0.125f;
    float gate = 0.8f;
    std::uint64_t seed = 1;
};

struct Recipe {
    int sampleRate = 44100;
    int channels = 1;
    float length = 1.0f;
    bool loop = false;
    /// Peak level after mixing.
    float peak = 0.9f;
    std::vector<Voice> voices;
};

Recipe ReadRecipe(const Value& recipe);
/// "A4", "C#3", "Eb5" or a number of Hz.
float NoteFrequency(const Value& note);
/// The voice over the recipe's frames; loops are given extra frames to blend the ends with.
std::vector<float> RenderVoice(const Voice& voice, const Recipe& recipe, std::size_t frames);

} // namespace Axle::SoundBaker::Detail
