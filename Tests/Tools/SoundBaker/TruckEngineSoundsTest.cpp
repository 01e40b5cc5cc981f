#include "Engine/Scene/Resources.h"
#include "Tests/Support/WorldTest.h"
#include "Tools/SoundBaker/SoundBaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Axle::SoundBaker {
namespace {

/// What tells one engine from another by ear: the period it repeats at and how bright it is.
struct Signature {
    float peak = 0.0f;
    /// The longest run of samples held at the peak, as a clipped wave holds it.
    int flatRun = 0;
    /// How often the wave repeats, between 10 and 400 Hz, from the first quarter second.
    float repeatHz = 0.0f;
    /// Zero crossings a second: how much of the sound lies high.
    float crossingsPerSecond = 0.0f;
};

Signature Measure(const Sound& sound) {
    Signature s;
    const std::vector<float>& x = sound.samples;
    int run = 0;
    for (const float sample : x) {
        s.peak = std::max(s.peak, std::abs(sample));
    }
    for (const float sample : x) {
        run = std::abs(sample) > s.peak - 1e-6f ? run + 1 : 0;
        s.flatRun = std::max(s.flatRun, run);
    }
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        crossings += (x[i - 1] < 0.0f) != (x[i] < 0.0f) ? 1 : 0;
    }
    s.crossingsPerSecond =
        static_cast<float>(crossings) * static_cast<float>(sound.sampleRate) / static_cast<float>(x.size());
    // The rumble of noise would hide the repeat, so the correlation is of the wave's steps, which keep its
    // harmonics; the repeat is the shortest lag that correlates nearly as well as the best one.
    std::vector<float> steps(x.size(), 0.0f);
    for (std::size_t i = 1; i < x.size(); ++i) {
        steps[i] = x[i] - x[i - 1];
    }
    const auto window = static_cast<std::size_t>(sound.sampleRate / 4);
    const auto shortest = static_cast<std::size_t>(sound.sampleRate / 400);
    const auto longest = static_cast<std::size_t>(sound.sampleRate / 10);
    std::vector<double> correlation(longest + 2, 0.0);
    for (std::size_t lag = shortest; lag <= longest + 1 && lag + window < x.size(); ++lag) {
        for (std::size_t i = 0; i < window; ++i) {
            correlation[lag] += static_cast<double>(steps[i]) * steps[i + lag];
        }
    }
    const double best = *std::max_element(correlation.begin(), correlation.end());
    for (std::size_t lag = shortest + 1; lag <= longest; ++lag) {
        if (correlation[lag] >= 0.6 * best && correlation[lag] >= correlation[lag - 1] &&
            correlation[lag] >= correlation[lag + 1]) {
            s.repeatHz = static_cast<float>(sound.sampleRate) / static_cast<float>(lag);
            break;
        }
    }
    return s;
}

class TruckEngineSoundsTest : public WorldTest {};

TEST_F(TruckEngineSoundsTest, EveryTruckHasItsOwnUnclippedEngineAndIdle) {
    std::map<std::string, Signature> engines;
    for (const std::string& name : Resources::List(".json", "Trucks")) {
        const bool engine = name.ends_with("Engine.sound");
        if (!engine && !name.ends_with("Idle.sound")) {
            continue;
        }
        SCOPED_TRACE(name);
        const std::optional<std::string> text = Resources::ReadText(name, ".json");
        ASSERT_TRUE(text);
        const Sound sound = BakeText(*text);
        ASSERT_TRUE(sound.loop);
        const Signature s = Measure(sound);
        EXPECT_LT(s.peak, 0.95f) << "headroom below full scale";
        EXPECT_LE(s.flatRun, 2) << "no flattened tops";
        if (engine) {
            EXPECT_GT(s.repeatHz, 0.0f) << "an engine beats at a rate";
            engines[name] = s;
        }
    }
    ASSERT_GE(engines.size(), 8u);
    // Two engines sound alike when they repeat at nearly the same rate and are nearly as bright.
    for (auto a = engines.begin(); a != engines.end(); ++a) {
        for (auto b = std::next(a); b != engines.end(); ++b) {
            const float pitch = std::abs(std::log2(a->second.repeatHz / b->second.repeatHz));
            const float brightness = std::abs(std::log2(a->second.crossingsPerSecond / b->second.crossingsPerSecond));
            EXPECT_TRUE(pitch > 0.07f || brightness > 0.25f)
                << a->first << " (" << a->second.repeatHz << " Hz, " << a->second.crossingsPerSecond << "/s) and "
                << b->first << " (" << b->second.repeatHz << " Hz, " << b->second.crossingsPerSecond << "/s)";
        }
    }
}

} // namespace
} // namespace Axle::SoundBaker
