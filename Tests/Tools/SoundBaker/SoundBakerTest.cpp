/*
 * Bakes recipes to samples with BakeText and judges the sound by measuring it: jumps between
 * samples, zero crossings and peaks within a stretch of time. Loops are tested on three recipes
 * made for it and on the recipes found under Sounds, with Measure comparing the step over the seam
 * to the steps inside. The remaining tests cover one-shots, pitch, envelopes, repeatability, error
 * messages and the WAV file, which is read back with libsndfile.
 */
#include "Engine/Scene/Resources.h"
#include "Tests/Support/WorldTest.h"
#include "Tools/SoundBaker/Private.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

namespace Axle::SoundBaker {
namespace {

/// The largest jump between neighbouring samples of one channel, and the jump from the last back to the first.
struct Jumps {
    float inside = 0.0f;
    float wrap = 0.0f;
};

// Samples are interleaved, so frame i of a channel lies at i * channels + channel. The sound must
// have at least one frame, since the wrap reads the last one. Samples 0, 0.2, 0.1 give 0.2 inside
// and 0.1 for the wrap.
Jumps Measure(const Sound& sound, int channel = 0) {
    Jumps jumps;
    const std::size_t frames = sound.Frames();
    const auto at = [&](std::size_t i) { return sound.samples[i * sound.channels + channel]; };
    for (std::size_t i = 1; i < frames; ++i) {
        jumps.inside = std::max(jumps.inside, std::abs(at(i) - at(i - 1)));
    }
    jumps.wrap = std::abs(at(0) - at(frames - 1));
    return jumps;
}

// Counts the upward zero crossings, one for each cycle of a plain wave, and divides by the length
// in seconds. It steps through the samples by frame number, so the sound must have one channel. A
// cycle cut off at an end can shift the count by one, which is 1 Hz in a sound of one second.
float Frequency(const Sound& sound) {
    int crossings = 0;
    for (std::size_t i = 1; i < sound.Frames(); ++i) {
        crossings += sound.samples[i - 1] < 0.0f && sound.samples[i] >= 0.0f;
    }
    return crossings * static_cast<float>(sound.sampleRate) / static_cast<float>(sound.Frames());
}

struct LoopCase {
    std::string_view name;
    std::string_view recipe;
};

class LoopTest : public testing::TestWithParam<LoopCase> {};

// Played again and again, a loop must run from its end into its start as smoothly as anywhere else.
TEST_P(LoopTest, LoopsRunOnWithoutAClick) {
    const Sound sound = BakeText(GetParam().recipe);
    ASSERT_TRUE(sound.loop);
    for (int channel = 0; channel < sound.channels; ++channel) {
        const Jumps jumps = Measure(sound, channel);
        // The limit follows the sound itself: a saw or noise has big steps anyway, and a seam
        // counts as a click when it exceeds the largest of them by more than 5%.
        EXPECT_LE(jumps.wrap, jumps.inside * 1.05f) << "channel " << channel;
    }
}

// The Engine pitches don't fit their length: 61.7 Hz over 0.73 s makes 45.04 cycles, so merely
// cutting the wave there would leave a jump. Gravel tries noise in two channels, and the eight
// steps of 0.25 s in Music fill its 2 s exactly. The case names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Recipes, LoopTest,
                         testing::Values(LoopCase{"Engine", R"({"length": 0.73, "loop": true, "voices": [
            {"wave": "saw", "frequency": 61.7, "vibrato": {"rate": 7, "depth": 0.03},
             "filter": {"type": "lowpass", "cutoff": 900, "resonance": 1.2}},
            {"wave": "square", "frequency": 123.1, "amplitude": 0.2, "duty": 0.3}]})"},
                                         LoopCase{"Gravel", R"({"length": 0.5, "loop": true, "channels": 2, "voices": [
            {"wave": "pink", "seed": 3, "pan": -0.5, "filter": {"type": "bandpass", "cutoff": 1800, "resonance": 2}},
            {"wave": "brown", "seed": 4, "pan": 0.7}]})"},
                                         LoopCase{"Music", R"({"length": 2.0, "loop": true, "voices": [
            {"wave": "triangle", "sequence": {"steps": ["C4", "E4", "-", "G4", "C5", "-", "G4", "E4"], "step": 0.25},
             "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.05}}]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ShippedSoundsTest : public WorldTest {};

TEST_F(ShippedSoundsTest, EveryRecipeBakesAndItsLoopsRunOn) {
    // Content knows recipes as plain ".json" files whose names end in ".sound".
    std::vector<std::string> recipes = Resources::List(".json", "Sounds");
    std::erase_if(recipes, [](const std::string& name) { return !name.ends_with(".sound"); });
    // Without a lower bound, an empty list would skip the loop and the test would pass having
    // baked nothing.
    ASSERT_GE(recipes.size(), 10u);
    for (const std::string& name : recipes) {
        SCOPED_TRACE(name);
        const std::optional<std::string> text = Resources::ReadText(name, ".json");
        ASSERT_TRUE(text);
        const Sound sound = BakeText(*text);
        // Must come before Measure, which reads the first and last frame.
        ASSERT_GT(sound.Frames(), 0u);
        for (int channel = 0; channel < sound.channels; ++channel) {
            const Jumps jumps = Measure(sound, channel);
            // A one-shot isn't joined to itself, but both its ends should be within 0.001 of
            // silence, so they can differ by 0.002 at most.
            EXPECT_LE(jumps.wrap, sound.loop ? jumps.inside * 1.05f : 2e-3f) << "channel " << channel;
        }
    }
}

TEST(SoundBakerTest, OneShotsStartAndEndInSilence) {
    // The saw asks for no attack and no release, and the noise gives no envelope, yet both ends of
    // the mix must still be quiet.
    const Sound sound = BakeText(R"({"length": 0.4, "voices": [
        {"wave": "saw", "frequency": "A2", "to": "A1", "envelope": {"attack": 0, "release": 0}},
        {"wave": "white", "amplitude": 0.3}]})");
    ASSERT_FALSE(sound.loop);
    EXPECT_LT(std::abs(sound.samples.front()), 1e-3f);
    EXPECT_LT(std::abs(sound.samples.back()), 1e-3f);
    float loudest = 0.0f;
    for (const float sample : sound.samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // The recipe sets no peak, so 0.9 is the level that applies when none is given.
    EXPECT_NEAR(loudest, 0.9f, 1e-4f) << "mixed to the recipe's peak";
}

TEST(SoundBakerTest, TonesSoundAtTheirNote) {
    // Notes are in equal temperament around A4: C4 lies 9 semitones lower, and 440 * 2^(-9/12) is
    // 261.626. The sharp and the flat check both accidentals.
    EXPECT_NEAR(Detail::NoteFrequency(Value("A4")), 440.0f, 1e-3f);
    EXPECT_NEAR(Detail::NoteFrequency(Value("C4")), 261.626f, 1e-2f);
    EXPECT_NEAR(Detail::NoteFrequency(Value("F#2")), 92.499f, 1e-2f);
    EXPECT_NEAR(Detail::NoteFrequency(Value("Bb5")), 932.328f, 1e-2f);
    EXPECT_NEAR(Frequency(BakeText(R"({"length": 1, "voices": [{"frequency": "E5"}]})")), 659.26f, 2.0f);
    // A different sample rate must leave the pitch as it was.
    EXPECT_NEAR(
        Frequency(BakeText(R"({"length": 1, "rate": 22050, "voices": [{"wave": "square", "frequency": 200}]})")),
        200.0f, 2.0f);
}

TEST(SoundBakerTest, EnvelopesShapeEachNote) {
    const Sound sound = BakeText(R"({"length": 1.0, "voices": [{"frequency": 1000,
        "envelope": {"attack": 0.2, "decay": 0.2, "sustain": 0.25, "release": 0.2}}]})");
    // Takes the loudest sample between two times in seconds. Even the shortest window, 0.02 s,
    // holds 20 cycles of the 1000 Hz tone, so the result follows the envelope and not the wave's
    // phase.
    const auto level = [&](float from, float to) {
        float peak = 0.0f;
        for (auto i = static_cast<std::size_t>(from * sound.sampleRate); i < to * sound.sampleRate; ++i) {
            peak = std::max(peak, std::abs(sound.samples[i]));
        }
        return peak;
    };
    // The checks are ratios, so the overall level of the mix cancels out. The attack ends at 0.2
    // s, the decay at 0.4 s, and the release runs from 0.8 s to 1 s, which puts the half-way
    // points at 0.1 s and 0.9 s.
    EXPECT_NEAR(level(0.09f, 0.11f) / level(0.19f, 0.21f), 0.5f, 0.05f) << "half-way up the attack";
    EXPECT_NEAR(level(0.5f, 0.7f) / level(0.19f, 0.21f), 0.25f, 0.02f) << "sustained";
    EXPECT_NEAR(level(0.89f, 0.91f) / level(0.5f, 0.7f), 0.5f, 0.06f) << "half-way through the release";
}

TEST(SoundBakerTest, TheSameRecipeBakesTheSameSound) {
    constexpr std::string_view k_recipe = R"({"length": 0.2, "voices": [{"wave": "white", "seed": 9}]})";
    EXPECT_EQ(BakeText(k_recipe).samples, BakeText(k_recipe).samples);
    // Leaving out the seed must give other noise than seed 9, which shows that the seed has an
    // effect.
    EXPECT_NE(BakeText(k_recipe).samples, BakeText(R"({"length": 0.2, "voices": [{"wave": "white"}]})").samples);
}

TEST(SoundBakerTest, ABadRecipeNamesTheField) {
    // Turns the outcome into text, so that a recipe wrongly let through shows up as "accepted" in
    // the comparison.
    const auto failure = [](std::string_view recipe) {
        try {
            BakeText(recipe);
        } catch (const ValueError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(failure(R"({"length": 1})"), "voices: a recipe needs a list of voices");
    EXPECT_EQ(failure(R"({"voices": [{"wave": "wobble"}]})"), "voices/0/wave: not one of the known names");
    // The empty first voice is valid, so the fault is reported at index 1, counted from 0.
    EXPECT_EQ(failure(R"({"voices": [{}, {"frequency": "H2"}]})"),
              "voices/1/frequency: \"H2\" is not a note such as A4 or C#3");
    EXPECT_EQ(failure(R"({"length": 1e9, "voices": []})"), "length: 1000000000 is outside 0.01 to 600");
}

TEST(SoundBakerTest, WavFilesHoldTheSound) {
    // The process id keeps test processes that run at the same time out of one another's folder.
    const Path folder = std::filesystem::temp_directory_path() / fmt::format("soundbaker-{}", ::getpid());
    std::filesystem::create_directories(folder);
    const Sound sound = BakeText(R"({"length": 0.25, "channels": 2, "rate": 32000, "voices": [{"pan": 1}]})");
    const Path file = folder / "Tone.wav";
    ASSERT_TRUE(WriteWav(file, sound));
    SF_INFO info{};
    SNDFILE* read = sf_open(file.c_str(), SFM_READ, &info);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 32000);
    // 0.25 s at 32000 frames a second.
    EXPECT_EQ(info.frames, 8000);
    // sf_readf_float counts in frames, so the buffer needs room for two samples per frame.
    std::vector<float> back(static_cast<std::size_t>(info.frames) * 2);
    sf_readf_float(read, back.data(), info.frames);
    sf_close(read);
    // Index 201 is the right channel of frame 100 and index 200 its left. The tolerance leaves
    // room for rounding in the file's sample format.
    EXPECT_NEAR(back[201], sound.samples[201], 1e-4f);
    EXPECT_NEAR(back[200], 0.0f, 1e-4f) << "panned hard right";
    // The folder doesn't exist, and WriteWav must answer false for it.
    EXPECT_FALSE(WriteWav(folder / "Missing" / "Tone.wav", sound));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Axle::SoundBaker
