#include "Engine/Base/Json.h"
#include "Tools/SoundBaker/Private.h"

#include <cmath>
#include <numbers>

namespace Axle::SoundBaker::Detail {
namespace {

constexpr double k_tau = 2.0 * std::numbers::pi;
/// Seconds over which a loop's end is blended into its start.
constexpr float k_loopBlend = 0.05f;
/// Seconds of fade at the ends of a one-shot, against clicks.
constexpr float k_fadeIn = 0.003f;
constexpr float k_fadeOut = 0.01f;
/// The filters are retuned this often as they sweep, in frames.
constexpr std::size_t k_retune = 32;

/// xorshift64*: the same noise everywhere for the same seed.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}

    float White() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        const std::uint64_t bits = (m_state * 0x2545F4914F6CDD1Dull) >> 40;
        return static_cast<float>(bits) / static_cast<float>(1 << 23) - 1.0f;
    }

    // Paul Kellet's economy filter: white noise falling at 3 dB per octave.
    float Pink() {
        const float white = White();
        m_pink[0] = 0.99765f * m_pink[0] + white * 0.0990460f;
        m_pink[1] = 0.96300f * m_pink[1] + white * 0.2965164f;
        m_pink[2] = 0.57000f * m_pink[2] + white * 1.0526913f;
        return (m_pink[0] + m_pink[1] + m_pink[2] + white * 0.1848f) * 0.25f;
    }

    // Integrated white noise, leaking a little so that it never wanders off.
    float Brown() {
        m_brown = (m_brown + 0.02f * White()) * 0.998f;
        return m_brown * 3.5f;
    }

private:
    std::uint64_t m_state;
    float m_pink[3] = {};
    float m_brown = 0.0f;
};

/// The correction that takes the corner off a jump in a wave, spread over one sample on either side (PolyBLEP).
double Blep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float Oscillate(Wave wave, double phase, double step, float duty) {
    switch (wave) {
    case Wave::Square: {
        double value = phase < duty ? 1.0 : -1.0;
        value += Blep(phase, step);
        value -= Blep(std::fmod(phase + 1.0 - duty, 1.0), step);
        return static_cast<float>(value);
    }
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0 - Blep(phase, step));
    case Wave::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
    default: return static_cast<float>(std::sin(k_tau * phase));
    }
}

/// Level of an envelope a time after its note began, the note lasting held seconds.
float EnvelopeAt(const Envelope& e, float since, float held) {
    const auto sustained = [&](float t) {
        if (t < e.attack) {
            return t / e.attack;
        }
        if (t < e.attack + e.decay) {
            return 1.0f + (e.sustain - 1.0f) * (t - e.attack) / e.decay;
        }
        return e.sustain;
    };
    if (since < held) {
        return sustained(since);
    }
    const float released = since - held;
    return released >= e.release ? 0.0f : sustained(held) * (1.0f - released / e.release);
}

/// A second-order filter after the audio cookbook of Robert Bristow-Johnson.
class Biquad {
public:
    void Tune(FilterType type, float cutoff, float resonance, int rate) {
        const double w = k_tau * std::min(cutoff, 0.45f * rate) / rate;
        const double alpha = std::sin(w) / (2.0 * resonance);
        const double c = std::cos(w);
        double b0 = 0.0;
        double b1 = 0.0;
        double b2 = 0.0;
        switch (type) {
        case FilterType::LowPass:
            b0 = b2 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            break;
        case FilterType::HighPass:
            b0 = b2 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            break;
        case FilterType::BandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
        case FilterType::None: break;
        }
        const double a0 = 1.0 + alpha;
        m_b = {b0 / a0, b1 / a0, b2 / a0};
        m_a = {-2.0 * c / a0, (1.0 - alpha) / a0};
    }

    float Run(float in) {
        const double out = m_b[0] * in + m_b[1] * m_x[0] + m_b[2] * m_x[1] - m_a[0] * m_y[0] - m_a[1] * m_y[1];
        m_x = {in, m_x[0]};
        m_y = {out, m_y[0]};
        return static_cast<float>(out);
    }

private:
    std::array<double, 3> m_b{};
    std::array<double, 2> m_a{};
    std::array<double, 2> m_x{};
    std::array<double, 2> m_y{};
};

/// For a loop: the nearest frequency that fits a whole number of cycles in it, so that its ends meet in phase.
float FitLoop(float hertz, std::size_t frames, int rate) {
    const double cycles = std::max(1.0, std::round(hertz * static_cast<double>(frames) / rate));
    return static_cast<float>(cycles * rate / static_cast<double>(frames));
}

} // namespace

std::vector<float> RenderVoice(const Voice& voice, const Recipe& recipe, std::size_t frames) {
    const int rate = recipe.sampleRate;
    const std::size_t loopFrames = static_cast<std::size_t>(recipe.length * rate);
    float from = voice.frequency;
    float to = voice.frequencyEnd;
    if (recipe.loop && voice.steps.empty()) {
        from = FitLoop(from, loopFrames, rate);
        to = FitLoop(to, loopFrames, rate);
    }
    Noise noise(voice.seed);
    Biquad filter;
    std::vector<float> out(frames);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float along = std::min(t / recipe.length, 1.0f);
        if (voice.filter.type != FilterType::None && i % k_retune == 0) {
            const float cutoff = voice.filter.cutoff * std::pow(voice.filter.cutoffEnd / voice.filter.cutoff, along);
            filter.Tune(voice.filter.type, cutoff, voice.filter.resonance, rate);
        }

        float hertz = from * std::pow(to / from, along);
        float level = 1.0f;
        if (!voice.steps.empty()) {
            const auto index = static_cast<std::size_t>(t / voice.stepLength);
            const Step& step = voice.steps[index % voice.steps.size()];
            const float since = t - static_cast<float>(index) * voice.stepLength;
            if (!step.frequency) {
                level = 0.0f;
            } else {
                if (since < 1.0f / rate) {
                    phase = 0.0; // each note starts at the same point of its wave
                }
                hertz = *step.frequency;
                level = EnvelopeAt(voice.envelope, since, voice.gate * voice.stepLength);
            }
        } else if (!recipe.loop) {
            level = EnvelopeAt(voice.envelope, t, recipe.length - voice.envelope.release);
        }
        if (voice.vibratoDepth > 0.0f) {
            hertz *= 1.0f + voice.vibratoDepth * static_cast<float>(std::sin(k_tau * voice.vibratoRate * t));
        }

        float sample = 0.0f;
        const double step = std::min(hertz / static_cast<double>(rate), 0.5);
        switch (voice.wave) {
        case Wave::WhiteNoise: sample = noise.White(); break;
        case Wave::PinkNoise: sample = noise.Pink(); break;
        case Wave::BrownNoise: sample = noise.Brown(); break;
        default: sample = Oscillate(voice.wave, phase, step, voice.duty); phase = std::fmod(phase + step, 1.0);
        }
        if (voice.filter.type != FilterType::None) {
            sample = filter.Run(sample);
        }
        out[i] = sample * level * voice.amplitude;
    }
    return out;
}

} // namespace Axle::SoundBaker::Detail

namespace Axle::SoundBaker {

using namespace Detail;

Sound Bake(const Value& value) {
    const Recipe recipe = ReadRecipe(value);
    const int rate = recipe.sampleRate;
    const std::size_t frames = static_cast<std::size_t>(recipe.length * rate);
    // A loop is rendered a little long; the extra is blended into its start, so that its end runs on into it.
    const std::size_t blend = recipe.loop ? std::min(frames / 4, static_cast<std::size_t>(k_loopBlend * rate)) : 0;
    const int channels = recipe.channels;
    std::vector<float> mix((frames + blend) * channels, 0.0f);
    for (const Voice& voice : recipe.voices) {
        const std::vector<float> rendered = RenderVoice(voice, recipe, frames + blend);
        // Equal-power panning keeps a voice as loud in the middle as at either side.
        const float angle = (voice.pan + 1.0f) * static_cast<float>(std::numbers::pi) / 4.0f;
        const float gains[2] = {channels == 2 ? std::cos(angle) : 1.0f, std::sin(angle)};
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            for (int c = 0; c < channels; ++c) {
                mix[i * channels + c] += rendered[i] * gains[c];
            }
        }
    }

    // Take out any constant offset, which would click where the sound starts and stops.
    for (int c = 0; c < channels; ++c) {
        double mean = 0.0;
        for (std::size_t i = 0; i < frames + blend; ++i) {
            mean += mix[i * channels + c];
        }
        mean /= static_cast<double>(std::max<std::size_t>(frames + blend, 1));
        for (std::size_t i = 0; i < frames + blend; ++i) {
            mix[i * channels + c] -= static_cast<float>(mean);
        }
    }

    Sound sound{std::vector<float>(frames * channels), channels, rate, recipe.loop};
    for (std::size_t i = 0; i < frames; ++i) {
        float weight = 1.0f;
        if (recipe.loop && i < blend) {
            weight = std::sin(static_cast<float>(std::numbers::pi) / 2.0f * static_cast<float>(i) / blend);
        } else if (!recipe.loop) {
            const float t = static_cast<float>(i) / rate;
            const float left = static_cast<float>(frames - 1 - i) / rate;
            weight = std::min({1.0f, t / k_fadeIn, left / k_fadeOut});
        }
        for (int c = 0; c < channels; ++c) {
            float sample = mix[i * channels + c] * weight;
            if (recipe.loop && i < blend) {
                const float tail =
                    std::cos(static_cast<float>(std::numbers::pi) / 2.0f * static_cast<float>(i) / blend);
                sample += mix[(frames + i) * channels + c] * tail;
            }
            sound.samples[i * channels + c] = sample;
        }
    }

    float loudest = 0.0f;
    for (const float sample : sound.samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (loudest > 0.0f) {
        for (float& sample : sound.samples) {
            sample *= recipe.peak / loudest;
        }
    }
    return sound;
}

Sound BakeText(std::string_view json) {
    return Bake(Json::ParseAuthored(json));
}

} // namespace Axle::SoundBaker
