/*
 * Checks how music volume behaves around pauses, video promotions and a missing listener. One
 * group steps the world and reads the source's volume; another renders the loopback output and
 * measures the samples, so it also covers what the mixer does with that volume. Both use a looping
 * source authored at 0.8 with a StreamedMusicFixer beside it.
 */
#include "Code/Game/Audio/AudioEventCode.h"
#include "Code/Game/Audio/EmergencyAudioListener.h"
#include "Code/Game/Audio/StreamedMusicFixer.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Private/AudioSystem.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Tests/Support/WorldTest.h"

#include <numeric>

namespace Axle {
namespace {

class MusicTest : public WorldTest {
protected:
    Ref<AudioSource> Music() {
        const Ref<SceneObject> object = Spawn(R"({"AudioSource": {"clip": "RaceMusic", "loop": true, "volume": 0.8},
                                                  "StreamedMusicFixer": {}})");
        // One frame lets the spawned components start before a test pauses or ducks the music.
        Step();
        return object->Find<AudioSource>();
    }
};

TEST_F(MusicTest, AfterAResumeTheMusicWaitsThenRisesAlongAHalfCosineEvenWhenTimeStandsStill) {
    const Ref<AudioSource> music = Music();
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    Application::SetPaused(true);
    EXPECT_EQ(music->Volume(), 0.0f);
    // The game clock stands still from here, so the wait and the fade must run on unscaled time.
    Time::SetScale(0.0f);
    Application::SetPaused(false);
    std::vector<float> volumes;
    for (int i = 0; i < 60; ++i) {
        Step();
        volumes.push_back(music->Volume());
    }
    EXPECT_EQ(volumes[20], 0.0f) << "silent for half a second";
    // Halfway through the fade the half cosine stands at half the volume.
    const auto halfway = std::find_if(volumes.begin(), volumes.end(), [](float v) { return v >= 0.4f; });
    ASSERT_NE(halfway, volumes.end());
    // The index times the frame length gives the time since the resume: half a second of silence
    // plus half of a half-second fade is 0.75 s.
    EXPECT_NEAR(static_cast<double>(halfway - volumes.begin()) * k_frame, 0.75, 0.05);
    EXPECT_FLOAT_EQ(volumes.back(), 0.8f);
    Time::SetScale(1.0f);
}

/// The music as the loopback output renders it.
class HeardMusicTest : public MusicTest {
protected:
    static constexpr int k_rate = 48000;

    HeardMusicTest() { AudioDetail::UseLoopback(k_rate); }
    // The loopback is set outside the fixture and would outlast it, so the rate goes back to 0
    // here.
    ~HeardMusicTest() override { AudioDetail::UseLoopback(0); }

    /// Steps a frame and renders its samples; answers their loudest and their root mean square.
    std::pair<float, float> HearFrame() {
        Step();
        // One frame's worth of samples for two channels: a frame of 0.02 s would need 960 x 2 =
        // 1920 floats.
        std::vector<float> stereo(static_cast<std::size_t>(k_frame * k_rate) * 2);
        AudioDetail::AudioSystem::Get().Render(stereo);
        float peak = 0.0f;
        double sum = 0.0;
        for (const float s : stereo) {
            peak = std::max(peak, std::abs(s));
            sum += double{s} * s;
        }
        return {peak, static_cast<float>(std::sqrt(sum / static_cast<double>(stereo.size())))};
    }
};

TEST_F(HeardMusicTest, AfterAResumeTheMusicIsSilentThenSwellsBackWithoutClipping) {
    ASSERT_TRUE(Audio::HasDevice());
    Music();
    float before = 0.0f;
    for (int i = 0; i < 50; ++i) {
        // Sums a fiftieth of each frame's loudness, which gives the average over 50 frames to
        // compare with after the resume.
        before += HearFrame().second / 50.0f;
    }
    ASSERT_GT(before, 0.01f) << "the loop is heard";
    Application::SetPaused(true);
    // Rendered and dropped, so that the paused frame does not enter the measurements.
    HearFrame();
    Application::SetPaused(false);
    std::vector<float> loudness;
    float peak = 0.0f;
    for (int i = 0; i < 90; ++i) {
        const auto [framePeak, rms] = HearFrame();
        peak = std::max(peak, framePeak);
        loudness.push_back(rms);
    }
    // The resuming frame still carries the short ramp down of what the pause cut off.
    EXPECT_LT(*std::max_element(loudness.begin() + 1, loudness.begin() + 20), 1e-4f) << "silent for the first moments";
    const auto average = [&](int from, int to) {
        return std::accumulate(loudness.begin() + from, loudness.begin() + to, 0.0f) / static_cast<float>(to - from);
    };
    // The first window lies within the fade and the second after its end, so a jump straight to
    // full loudness would fail here.
    EXPECT_LT(average(25, 45), 0.5f * average(60, 90)) << "rising through the fade";
    EXPECT_GT(average(60, 90), 0.5f * before) << "back to the loop's loudness";
    EXPECT_LT(peak, 1.0f) << "and never clipping";
}

TEST_F(MusicTest, AVideoPromotionFadesTheMusicOutAndBackAtTheDuckRate) {
    const Ref<AudioSource> music = Music();
    EventRouter::Global().RouteEvent(AudioEventCode::SetVideoPlayingVolumeMultiplier, std::any(0.0f));
    Step(10);
    // The volume falls by 2 per second, so ten frames take off 20 times the frame length.
    EXPECT_NEAR(music->Volume(), 0.8f - 10 * k_frame * 2.0f, 0.03f);
    Step(20);
    EXPECT_EQ(music->Volume(), 0.0f);
    // The way back is asked for with a different event code from the one that ducked the music.
    EventRouter::Global().RouteEvent(AudioEventCode::SetMusicVolumeMultiplier, std::any(1.0f));
    Step(30);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f) << "back, and not past the authored volume";
}

TEST_F(MusicTest, TheEmergencyListenerStandsInOnlyWhileNoCameraHears) {
    const Ref<EmergencyAudioListener> emergency = Make<EmergencyAudioListener>();
    Step();
    EXPECT_TRUE(emergency->HasOwnListener());
    const Ref<SceneObject> camera = Spawn(R"({"Camera": {}, "AudioListener": {}})");
    Step(2);
    EXPECT_FALSE(emergency->HasOwnListener());
    camera->Destroy();
    Step(2);
    EXPECT_TRUE(emergency->HasOwnListener());
}

} // namespace
} // namespace Axle
