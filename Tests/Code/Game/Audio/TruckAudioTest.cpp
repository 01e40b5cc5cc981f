/*
 * Runs the real truck and boulder templates through the physics fixture and judges the sound they
 * make, both by the state of the audio components and by the rendered samples. Listen is the link
 * between the two: it steps the game and pulls the matching stretch of audio, so game time and
 * sound stay aligned. Peak, Rms and Fundamental then reduce the samples to loudness and pitch. The
 * later tests step the game without rendering and look at ducking, impact bands and effect
 * players.
 */
#include "Code/Game/Audio/TruckAudio.h"

#include "Code/Game/Audio/AudioEventCode.h"
#include "Code/Game/Audio/ImpactAudio.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Private/AudioSystem.h"
#include "Engine/Scene/Time.h"
#include "Tests/Code/Game/Physics/RaceTruckFixture.h"
#include "Tests/Support/Loudness.h"

namespace Axle {
namespace {

constexpr int k_rate = 48000;

/// The shipped Micro with its shipped sound, heard through the loopback output.
class TruckAudioTest : public RaceTruckTest {
protected:
    // The loopback has to be in place before a test body creates a truck or a prop, since these
    // look for a device to play on.
    TruckAudioTest() { AudioDetail::UseLoopback(k_rate); }
    ~TruckAudioTest() override { AudioDetail::UseLoopback(0); }

    /// Steps the game and renders its sound alongside, a frame's worth of samples per frame; left channel.
    std::vector<float> Listen(int frames) {
        std::vector<float> left;
        // The buffer is interleaved, two floats per sample moment, so the left channel sits at the
        // even indices. Its size fixes how much audio one Render call produces.
        std::vector<float> stereo(static_cast<std::size_t>(k_frame * k_rate) * 2);
        for (int i = 0; i < frames; ++i) {
            Step();
            AudioDetail::AudioSystem::Get().Render(stereo);
            for (std::size_t s = 0; s < stereo.size(); s += 2) {
                left.push_back(stereo[s]);
            }
        }
        return left;
    }

    static float Peak(std::span<const float> samples) {
        float peak = 0.0f;
        for (const float s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        return peak;
    }

    /// The fundamental in hertz between 25 and 250 Hz: the shortest period whose normalised autocorrelation comes
    /// within a tenth of the strongest, so that a sub-octave does not win over the tone itself.
    static float Fundamental(std::span<const float> samples) {
        // Lags are periods in samples: 48000 / 250 = 192 up to 48000 / 25 = 1920. The input must
        // be longer than 1920 samples, because the same window of n samples is compared at every
        // lag.
        const int shortest = k_rate / 250;
        const int longest = k_rate / 25;
        const std::size_t n = samples.size() - static_cast<std::size_t>(longest);
        std::vector<float> scores;
        for (int lag = shortest; lag <= longest; ++lag) {
            double sum = 0.0;
            double a = 0.0;
            double b = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const float x = samples[i];
                const float y = samples[i + static_cast<std::size_t>(lag)];
                sum += double{x} * y;
                a += double{x} * x;
                b += double{y} * y;
            }
            // Dividing by the energy of both windows makes the score independent of loudness, with
            // 1 for a perfect repeat. The floor of 1e-20 turns silence into a score of 0 instead
            // of 0 / 0.
            scores.push_back(static_cast<float>(sum / std::sqrt(std::max(a * b, 1e-20))));
        }
        const float best = *std::max_element(scores.begin(), scores.end());
        std::size_t pick = 0;
        // The first local peak that comes near the best.
        for (std::size_t i = 1; i + 1 < scores.size(); ++i) {
            // A tone with a period of 400 samples also repeats at 800 and 1200, so taking the
            // maximum could land an octave or more too low. If no lag qualifies, pick stays 0 and
            // the answer is 250 Hz.
            if (scores[i] >= 0.9f * best && scores[i] >= scores[i - 1] && scores[i] >= scores[i + 1]) {
                pick = i;
                break;
            }
        }
        // Index 0 stands for the shortest lag: a pick of 208 means 192 + 208 = 400 samples, or 120
        // Hz.
        return static_cast<float>(k_rate) / static_cast<float>(shortest + static_cast<int>(pick));
    }
};

TEST_F(TruckAudioTest, TheEnginesPitchRisesFromIdleToGasAndHigherInTheAirWithoutClipping) {
    ASSERT_TRUE(Audio::HasDevice());
    Ground(-40.0f, 200.0f, [](float) { return 0.0f; });
    const Ref<TruckController> truck = Micro();
    ASSERT_TRUE(truck->Audio()) << "the truck makes its sound from the template";
    const Ref<TruckAudio> audio = truck->Audio();

    // The sound of these frames is thrown away, so that the truck has settled before the idle is
    // measured.
    Listen(50);
    const std::vector<float> idle = Listen(40);
    const float idlePitch = audio->EnginePitch();

    truck->SetRightInput(true);
    Listen(60);
    const std::vector<float> gas = Listen(40);
    const float gasPitch = audio->EnginePitch();

    // Lifts the truck to a height of 30, enough for the frames below to be heard in flight. Gas is
    // let go for one frame and pressed again, so the airborne part begins with a fresh press.
    Pose(*truck, {truck->NearPosition().x, 30.0f}, 0.0f);
    truck->SetRightInput(false);
    Listen(1);
    truck->SetRightInput(true);
    Listen(15);
    const std::vector<float> air = Listen(20);
    const float airPitch = audio->EnginePitch();

    EXPECT_LT(idlePitch + 0.3f, gasPitch);
    EXPECT_LT(gasPitch + 0.1f, airPitch);
    // Setting the variable writes the three parts for listening: headerless 32-bit floats, mono,
    // 48000 Hz. Its value is put straight in front of the name, so a folder needs its trailing
    // slash.
    if (const char* dump = std::getenv("TRUCK_SOUND_DUMP")) {
        for (const auto& [name, part] : {std::pair{"idle", &idle}, {"gas", &gas}, {"air", &air}}) {
            std::FILE* f = std::fopen((std::string(dump) + name + ".raw").c_str(), "wb");
            std::fwrite(part->data(), 4, part->size(), f);
            std::fclose(f);
        }
    }
    const float idleHz = Fundamental(idle);
    const float gasHz = Fundamental(gas);
    // Measured from the samples, so a pitch that is computed but never reaches the output would
    // fail here.
    EXPECT_GT(gasHz, idleHz * 1.2f) << idleHz << " Hz idle, " << gasHz << " Hz on gas";
    const float airHz = Fundamental(air);
    EXPECT_GT(airHz, gasHz * 1.05f) << airHz << " Hz in the air";
    for (const std::vector<float>* part : {&idle, &gas, &air}) {
        EXPECT_GT(Rms(*part), 0.02f) << "the engine is heard";
        EXPECT_LT(Peak(*part), 1.0f) << "and never clips";
    }
}

TEST_F(TruckAudioTest, APropThudsThroughItsImpactAudioAndAHardFallStaysBelowFullScale) {
    ASSERT_TRUE(Audio::HasDevice());
    Ground(-40.0f, 40.0f, [](float) { return 0.0f; });
    Listen(5);
    const Ref<SceneObject> boulder =
        Resources::LoadTemplate("PropBoulder")->Instantiate({0.0f, 40.0f, 0.0f}, k_noRotation);
    const Ref<ImpactAudio> impact = boulder->FindInChildren<ImpactAudio>();
    ASSERT_TRUE(impact) << "the prop's template carries its thud";
    // Forty metres of fall land at some 28 m/s, past what the volume scale was set for.
    EXPECT_GT(impact->VolumeFor(28.0f), 1.0f);
    // The drop height and these counts belong together: the first 100 frames must end before the
    // boulder lands and the next 100 must contain the landing.
    const std::vector<float> before = Listen(100);
    const std::vector<float> landing = Listen(100);
    EXPECT_LT(Peak(before), 0.01f) << "silent in the air";
    EXPECT_GT(Peak(landing), 0.05f) << "the landing is heard";
    EXPECT_LT(Peak(landing), 1.0f) << "and never clips";
}

TEST_F(TruckAudioTest, AVideoPromotionDucksTheTruckOnRealTimeWhileTheGameIsPaused) {
    const Ref<TruckController> truck = Micro();
    const Ref<TruckAudio> audio = truck->Audio();
    Step(5);
    Time::SetScale(0.0f);
    // A bare number sets the target and leaves the rate at its default of 2 per second.
    EventRouter::Global().RouteEvent(AudioEventCode::SetVideoPlayingVolumeMultiplier, std::any(0.0f));
    Step(13);
    // Thirteen steps give twelve frames of fading, and the tolerance covers a frame more or less.
    EXPECT_NEAR(audio->AudioVolumeMultiplier(), 1.0f - 12 * k_frame * 2.0f, 0.05f);
    Step(20);
    // The exact 0 shows that the fade stops on its target instead of stepping past it.
    EXPECT_EQ(audio->AudioVolumeMultiplier(), 0.0f);
    EventRouter::Global().RouteEvent(AudioEventCode::SetVideoPlayingVolumeMultiplier,
                                     std::any(std::vector<float>{0.3f, 5.0f}));
    Step(10);
    EXPECT_GE(audio->AudioVolumeMultiplier(), 0.3f);
    // The time scale is global, so it must not stay at 0 after the test.
    Time::SetScale(1.0f);
}

TEST_F(TruckAudioTest, ImpactsPickTheirBandAndAnEqualMagnitudeFallsBelow) {
    const Ref<TruckController> truck = Micro();
    const Ref<TruckAudio> audio = truck->Audio();
    Step(2);
    const Ref<AudioSource> impacts = audio->Owner().FindChild("Impacts")->Find<AudioSource>();
    audio->Impact(4.0f); // exactly the small band's bound: no sound
    Step();
    EXPECT_FALSE(impacts->IsPlaying());
    audio->Impact(30.0f);
    Step();
    EXPECT_TRUE(impacts->IsPlaying());
}

TEST_F(TruckAudioTest, TheInAirEffectPlaysOnceAndADeadTrucksPedalStillFallsOff) {
    const Ref<TruckController> truck = Micro();
    const Ref<TruckAudio> audio = truck->Audio();
    Step(2);
    // The second trigger finds the curve already playing and takes no further player.
    audio->TriggerFxCurve(audio->InAirLoop());
    audio->TriggerFxCurve(audio->InAirLoop());
    EXPECT_EQ(audio->BusyEffectPlayers(), 1);
    audio->RemoveFXCurve(audio->InAirLoop());
    EXPECT_EQ(audio->BusyEffectPlayers(), 0);

    // Seven separate curves compete for five players, and 10 s is long enough that none ends and
    // frees its place.
    std::array<TruckAudioCurve, 7> curves;
    for (TruckAudioCurve& curve : curves) {
        curve.SetLength(10.0f);
        audio->TriggerFxCurve(&curve);
    }
    EXPECT_EQ(audio->BusyEffectPlayers(), TruckAudio::k_effectPlayers) << "five at most";
    audio->StartUp();
    EXPECT_EQ(audio->BusyEffectPlayers(), 0) << "a reset drops them";

    truck->SetRightInput(true);
    Step(10);
    truck->SetRightInput(false);
    Step();
    ASSERT_NE(audio->MainPlayer()->MainCurve(), nullptr);
    EXPECT_EQ(audio->MainPlayer()->MainCurve()->AudioEvent().substr(0, 7), "Falloff");
}

} // namespace
} // namespace Axle
