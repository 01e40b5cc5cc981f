/*
 * Checks sound output by rendering it into memory and measuring it, so no sound device is needed.
 * The fixture switches the audio system to a loopback; a test starts a source, renders some
 * seconds and compares the pitch or loudness of the left channel. Rendering moves the sound
 * forward and running frames moves the game forward, and these are separate, so tests that depend
 * on both must do both. Loudness is mostly compared as a ratio to an earlier measurement, which
 * keeps the tests free of absolute levels.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Private/AudioSystem.h"
#include "Engine/Base/Settings.h"
#include "Tests/Support/Loudness.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

// Test clips, WAV headers and the loopback share this rate, so seconds and sample counts convert
// the same way everywhere here.
constexpr int k_rate = 48000;

/// A sine tone, mono unless asked otherwise.
std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * k_rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * std::sin(2.0f * k_pi * hertz * static_cast<float>(i) / k_rate);
    }
    return AudioClip::FromSamples("Tone", std::move(samples), 1, k_rate);
}

/// A mono float WAV file of the samples.
Bytes Wav(std::span<const float> samples) {
    Bytes file;
    const auto put = [&file](const void* data, std::size_t size) {
        // Numbers go out in the machine's own byte order, which matches the WAV format only on a
        // little-endian machine.
        const auto* bytes = static_cast<const unsigned char*>(data);
        file.insert(file.end(), bytes, bytes + size);
    };
    const auto put32 = [&](std::uint32_t v) { put(&v, 4); };
    const auto put16 = [&](std::uint16_t v) { put(&v, 2); };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 4);
    put("RIFF", 4);
    // The size leaves out the first 8 bytes of the file: the header is 44 bytes, so 36 of them
    // count, plus the samples.
    put32(36 + dataSize);
    put("WAVEfmt ", 8);
    // The length of the format block that follows: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(16);
    put16(3); // IEEE float
    put16(1);
    put32(k_rate);
    // Bytes per second: one channel of 4-byte samples, so 192000 at this rate.
    put32(k_rate * 4);
    put16(4);
    put16(32);
    put("data", 4);
    put32(dataSize);
    put(samples.data(), dataSize);
    return file;
}

/// Sound rendered through the loopback output into memory, measured on its left channel.
class AudioTest : public WorldTest {
protected:
    AudioTest() { AudioDetail::UseLoopback(k_rate); }
    // A rate of 0 takes the loopback away again, so it doesn't stay on after the test.
    ~AudioTest() override { AudioDetail::UseLoopback(0); }

    Ref<AudioSource> Source(std::shared_ptr<AudioClip> clip) {
        const Ref<AudioSource> source = SceneObject::Create("Source")->Add<AudioSource>();
        source->SetClip(std::move(clip));
        // Looping keeps a clip sounding for as long as a test renders; a test that waits for the
        // end turns it off.
        source->SetLoop(true);
        return source;
    }

    std::vector<float> Render(float seconds) {
        // Left and right samples alternate, so half a second needs 48000 floats and yields 24000
        // for the left channel.
        std::vector<float> stereo(static_cast<std::size_t>(seconds * k_rate) * 2);
        AudioDetail::AudioSystem::Get().Render(stereo);
        std::vector<float> left(stereo.size() / 2);
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = stereo[2 * i];
        }
        return left;
    }

    /// Upward zero crossings per second.
    static float Frequency(std::span<const float> samples) {
        int crossings = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            // A sine rises through zero once per cycle. At 440 Hz, half a second has about 220
            // crossings in 24000 samples, which gives 440 again; one crossing more or less shifts
            // the result by 2 Hz.
            crossings += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
        }
        return crossings * static_cast<float>(k_rate) / static_cast<float>(samples.size());
    }
};

TEST_F(AudioTest, PitchFollowsTheSourceWhilePlaying) {
    ASSERT_TRUE(Audio::HasDevice());
    const Ref<AudioSource> source = Source(Tone(440.0f, 1.0f));
    source->Play();
    Render(0.05f);
    EXPECT_NEAR(Frequency(Render(0.5f)), 440.0f, 4.0f);
    source->SetPitch(1.5f);
    // A short stretch is rendered and thrown away after each change, so that the measurement
    // covers only the settled sound.
    Render(0.05f);
    EXPECT_NEAR(Frequency(Render(0.5f)), 660.0f, 6.0f);
}

TEST_F(AudioTest, VolumeScalesTheLoudness) {
    const Ref<AudioSource> source = Source(Tone(300.0f, 1.0f));
    source->Play();
    Render(0.05f);
    const float full = Rms(Render(0.5f));
    EXPECT_GT(full, 0.1f);
    source->SetVolume(0.25f);
    Render(0.05f);
    EXPECT_NEAR(Rms(Render(0.5f)) / full, 0.25f, 0.01f);
}

TEST_F(AudioTest, OneShotsOverlapTheSourceAndEachOther) {
    const Ref<AudioSource> source = Source(Tone(300.0f, 1.0f));
    // The source itself is never started in this test, so all the sound comes from one-shots.
    source->PlayOneShot(Tone(500.0f, 0.3f));
    EXPECT_TRUE(source->IsPlaying()) << "a one-shot counts as playing";
    const float one = Rms(Render(0.2f));
    source->PlayOneShot(Tone(500.0f, 0.3f));
    source->PlayOneShot(Tone(700.0f, 0.3f));
    // The first has had 0.2 + 0.15 seconds, more than its 0.3. The other two are half through.
    Render(0.15f); // the first has ended by now
    // Two equally loud tones of different pitch together measure about 1.41 times one of them, so
    // a factor of 1.2 leaves room for error.
    EXPECT_GT(Rms(Render(0.1f)), one * 1.2f);
    Render(0.3f);
    EXPECT_LT(Rms(Render(0.1f)), 1e-4f) << "one-shots end with their clips";
    // The playing state is read after a frame has run, since rendering alone moves only the sound.
    World::Get().RunFrame(0.02);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, LoudnessFallsWithDistanceFromTheListener) {
    const Ref<SceneObject> ear = SceneObject::Create("Ear");
    ear->Add<AudioListener>();
    const Ref<AudioSource> source = Source(Tone(300.0f, 1.0f));
    source->SetSpatialBlend(1.0f);
    source->SetDistances(1.0f, 100.0f);
    source->Play();
    source->GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    World::Get().RunFrame(0.02);
    Render(0.05f);
    // At distance 1, the least distance, the source is at full loudness, which makes this the
    // reference for the farther one.
    const float near = Rms(Render(0.3f));
    source->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    World::Get().RunFrame(0.02);
    Render(0.05f);
    // Inverse distance past the least distance: 1 / (1 + (4 - 1)) of the loudness within it.
    EXPECT_NEAR(Rms(Render(0.3f)) / near, 0.25f, 0.01f);
}

class MixerTest : public AudioTest {
protected:
    MixerTest() {
        // Only the music group has a parameter name, so only its volume can be set from outside.
        // The two snapshots differ in that group: 0 dB in one and -20 dB in the other.
        Audio::ConfigureMixer({{"Master/Music", {0.0f, "MusicVolume"}}, {"Master/Effects", {}}},
                              {{"Race", {{{"Master/Music", 0.0f}}}}, {"Paused", {{{"Master/Music", -20.0f}}}}});
    }
};

TEST_F(MixerTest, ExposedParametersSetGroupVolumesInDecibels) {
    const Ref<AudioSource> music = Source(Tone(300.0f, 1.0f));
    music->SetGroup("Master/Music");
    music->Play();
    Render(0.05f);
    const float full = Rms(Render(0.3f));
    EXPECT_TRUE(Audio::SetParameter("MusicVolume", -6.0f));
    Render(0.05f);
    // A change of -6 dB is a factor of 10 to the power of -6/20, about 0.501.
    EXPECT_NEAR(Rms(Render(0.3f)) / full, 0.501f, 0.01f);
    EXPECT_EQ(Audio::Parameter("MusicVolume"), -6.0f);
    EXPECT_FALSE(Audio::SetParameter("Nothing", 0.0f));
}

TEST_F(MixerTest, SnapshotsBlendOverTime) {
    const Ref<AudioSource> music = Source(Tone(300.0f, 2.0f));
    music->SetGroup("Master/Music");
    music->Play();
    Render(0.05f);
    const float full = Rms(Render(0.2f));
    ASSERT_TRUE(Audio::TransitionTo("Paused", 1.0f));
    std::vector<float> levels;
    // Each turn runs 0.1 s of game time and renders 0.1 s of sound, which keeps the two in step
    // while the blend goes on.
    for (int i = 0; i < 12; ++i) {
        World::Get().RunFrame(0.1);
        levels.push_back(Audio::GainToDecibels(Rms(Render(0.1f)) / full));
    }
    // Entry 4 is measured after five frames, at 0.5 s of the 1 s blend. The blend is even in
    // decibels, so half of -20 is expected; entry 11 lies past the end and must stay at the
    // target.
    EXPECT_NEAR(levels[4], -10.0f, 1.0f) << "half-way at half the time";
    EXPECT_NEAR(levels[11], -20.0f, 0.3f);
    // Sorted from loud to quiet, so the level must not rise again at any point of the blend.
    EXPECT_TRUE(std::ranges::is_sorted(levels, std::greater<>()));
    EXPECT_FALSE(Audio::TransitionTo("Unknown", 1.0f));
}

TEST_F(AudioTest, TheShippedMixerExposesTheOptionsVolumes) {
    // This test uses the plain fixture without its own mixer setup, so the values come from the
    // shipped configuration.
    EXPECT_EQ(Audio::Parameter("MusicVolume"), 0.0f);
    EXPECT_EQ(Audio::Parameter("SfxVolume"), 0.0f);
    EXPECT_TRUE(Audio::SnapshotRef{"Menu"}.TransitionTo(0.0f));
    EXPECT_EQ(Audio::GroupVolume("Master/Effects/Truck"), -80.0f) << "at once with no time to blend";
    EXPECT_TRUE(Audio::SnapshotRef{"InGame"}.TransitionTo(0.1f));
}

TEST_F(AudioTest, StreamedClipsPlayFromTheirFile) {
    // A 20 s tone, long enough to be streamed.
    Bytes file = Wav(Tone(250.0f, 20.0f)->State().samples);
    auto streamed = std::make_shared<AudioClip>();
    AudioDetail::ClipState::Decode(*streamed, std::move(file), false);
    ASSERT_TRUE(streamed->IsStreamed());
    EXPECT_NEAR(streamed->Length(), 20.0f, 1e-3f);
    const Ref<AudioSource> music = Source(streamed);
    music->Play();
    // Rendering and frames alternate here because a streamed clip is refilled as the game runs;
    // one long render could use up what is ready.
    for (int i = 0; i < 10; ++i) {
        Render(0.05f); // the output drains its blocks as the frames go by
        World::Get().RunFrame(0.05);
    }
    // The window is only 0.05 s, where a single crossing counts for 20 Hz, so the tolerance is
    // wider than in the other pitch checks.
    EXPECT_NEAR(Frequency(Render(0.05f)), 250.0f, 25.0f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioTest, ClipsLoadFromWavFiles) {
    const Bytes file = Wav(Tone(500.0f, 0.5f)->State().samples);
    // The text is built from both ends of the data because a WAV file contains zero bytes, at
    // which a plain C string would stop.
    Resources::Provide("Beep.wav", std::string(file.begin(), file.end()));
    Resources::Provide("Broken.wav", "RIFF but no more");
    const std::shared_ptr<AudioClip> beep = Resources::Load<AudioClip>("Beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->SampleRate(), k_rate);
    EXPECT_NEAR(beep->Length(), 0.5f, 1e-4f);
    EXPECT_FALSE(beep->IsStreamed());
    const Ref<AudioSource> source = Source(beep);
    source->Play();
    EXPECT_NEAR(Frequency(Render(0.4f)), 500.0f, 5.0f);
    // Providing a damaged file is accepted; the error comes when it is loaded and decoded.
    EXPECT_THROW(Resources::Load<AudioClip>("Broken"), SetupError);
}

TEST_F(AudioTest, TheClockCountsTheSoundRendered) {
    EXPECT_DOUBLE_EQ(Audio::Clock(), 0.0);
    Render(0.5f);
    Render(0.25f);
    // Both lengths are exact in binary and come to whole numbers of samples, so the sum can be
    // compared without a tolerance.
    EXPECT_DOUBLE_EQ(Audio::Clock(), 0.75);
}

TEST_F(AudioTest, WithoutADeviceTheGameRunsSilentlyAndTheClockGoes) {
    // The loopback has to go first, as it would otherwise still count as an output.
    AudioDetail::UseLoopback(0);
    Settings::Set("audio.device", "none");
    EXPECT_FALSE(Audio::HasDevice());
    const Ref<AudioSource> source = Source(Tone(300.0f, 0.5f));
    source->SetLoop(false);
    source->Play();
    const double start = Audio::Clock();
    Step(10);
    // Ten steps advance the clock by 0.2 s, so one step is 0.02 s, and the clock goes on with
    // nothing being rendered.
    EXPECT_NEAR(Audio::Clock() - start, 0.2, 1e-6);
    EXPECT_TRUE(source->IsPlaying());
    // Thirty steps make 0.6 s in all, past the clip's 0.5 s.
    Step(20);
    EXPECT_FALSE(source->IsPlaying()) << "it ends when its clip would have";
    EXPECT_TRUE(TakeExceptions().empty());
}

} // namespace
} // namespace Axle
