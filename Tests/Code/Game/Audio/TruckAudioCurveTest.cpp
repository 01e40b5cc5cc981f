/*
 * Works out by hand what a curve player should give for volume, pitch and time, then compares.
 * Curves are built in code, passed to the player by address and moved on with explicit time steps.
 * The player goes on reading the caller's curve, so a curve must outlive the player using it. The
 * last test turns event payloads into duck settings.
 */
#include "Code/Game/Audio/TruckAudioCurve.h"

#include "Code/Game/Audio/AudioEventCode.h"
#include "Engine/Scene/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Axle {
namespace {

/// A curve whose volume and pitch are both the constant given, for `length` seconds.
TruckAudioCurve Flat(float value, float length = 1.0f, float crossFade = 0.0f) {
    TruckAudioCurve curve;
    curve.SetVolume(Curve({{0.0f, value}, {1.0f, value}}));
    curve.SetPitch(Curve({{0.0f, value}, {1.0f, value}}));
    curve.SetLength(length);
    curve.SetCrossFadeTime(crossFade);
    return curve;
}

TEST(TruckAudioCurvePlayerTest, ACrossFadeWithoutTimeSwitchesAtOnceEvenInAPausedFrame) {
    Random random;
    const TruckAudioCurve from = Flat(0.2f);
    for (const float time : {0.0f, -1.0f}) {
        const TruckAudioCurve to = Flat(0.8f, 1.0f, time);
        TruckAudioCurvePlayer player(random);
        player.Play(&from);
        player.Advance(0.1f);
        player.CrossFade(&to);
        // With a fade time of 0, elapsed time over fade time would be 0 / 0, a NaN that would
        // spread into the volume. A negative time must count as no fade too.
        player.Advance(0.0f); // the game is paused: no time passes
        EXPECT_FALSE(std::isnan(player.Volume())) << time;
        EXPECT_FLOAT_EQ(player.Volume(), 0.8f) << time;
        EXPECT_FLOAT_EQ(player.Pitch(), 0.8f) << time;
        EXPECT_EQ(player.CrossFadeRatio(), 0.0f) << "no fade runs";
        EXPECT_EQ(player.MainCurve(), &to);
    }
}

TEST(TruckAudioCurvePlayerTest, ACrossFadeBlendsOverTheNewCurvesTimeThenEnds) {
    Random random;
    const TruckAudioCurve from = Flat(0.0f);
    const TruckAudioCurve to = Flat(1.0f, 1.0f, 0.5f);
    TruckAudioCurvePlayer player(random);
    player.Play(&from);
    player.CrossFade(&to);
    // 0.25 s of a 0.5 s fade gives a ratio of 0.5, so the volume is half of 0 plus half of 1.
    player.Advance(0.25f);
    EXPECT_NEAR(player.CrossFadeRatio(), 0.5f, 1e-5f);
    EXPECT_NEAR(player.Volume(), 0.5f, 1e-5f);
    player.Advance(0.0f);
    EXPECT_NEAR(player.Volume(), 0.5f, 1e-5f) << "a paused frame holds the blend";
    // 0.55 s in total passes the end of the fade. The ratio drops back to 0 instead of resting at
    // 1.
    player.Advance(0.3f);
    EXPECT_EQ(player.CrossFadeRatio(), 0.0f);
    EXPECT_FLOAT_EQ(player.Volume(), 1.0f);
}

TEST(TruckAudioCurvePlayerTest, PlaysFromWhereTheNewVolumeStopsApproachingTheOld) {
    Random random;
    const TruckAudioCurve loud = Flat(0.6f);
    TruckAudioCurve ramp;
    // Slopes of 1 make the volume equal to the time.
    ramp.SetVolume(Curve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}));
    ramp.SetLength(1.0f);
    TruckAudioCurvePlayer player(random);
    player.Play(&loud);
    player.PlayFromClosestVolume(&ramp);
    // The distance to 0.6 shrinks up to t = 0.6 and grows from the next step on.
    EXPECT_NEAR(player.CurveTime(), 0.65f, 1e-4f);

    TruckAudioCurvePlayer silent(random);
    silent.Play(nullptr);
    EXPECT_TRUE(silent.IsFinished());
    silent.PlayFromClosestVolume(&ramp);
    EXPECT_EQ(silent.CurveTime(), 0.0f) << "without a curve playing it starts at the beginning";
}

TEST(TruckAudioCurvePlayerTest, ACurveThatDoesNotLoopFinishesAtItsLength) {
    Random random;
    // The 0.4 s length ends playback although the keys run to 1 s.
    TruckAudioCurve once = Flat(0.5f, 0.4f);
    TruckAudioCurvePlayer player(random);
    player.Play(&once);
    player.Advance(0.39f);
    EXPECT_FALSE(player.IsFinished());
    player.Advance(0.02f);
    EXPECT_TRUE(player.IsFinished());
    // The loop flag is read from the curve at the time of asking, so setting it revives a finished
    // player.
    once.SetLoop(true);
    EXPECT_FALSE(player.IsFinished());
    EXPECT_FLOAT_EQ(once.TotalCurveLength(), 1.0f) << "the last key's time times the scale";
}

TEST(AudioDuckTest, ReadsEveryFormOfPayload) {
    struct Case {
        std::any payload;
        float multiplier;
        float rate;
    };
    // Negative multipliers are raised to 0. A list holds the multiplier, then the rate, and a
    // missing entry keeps its default of 1 or 2.
    const std::vector<Case> cases{
        {{}, 1.0f, 2.0f},
        {0.4f, 0.4f, 2.0f},
        {-0.5f, 0.0f, 2.0f},
        {std::vector<float>{0.3f, 5.0f}, 0.3f, 5.0f},
        {std::vector<float>{-2.0f}, 0.0f, 2.0f},
        {std::vector<float>{}, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        const AudioDuck duck = AudioDuck::FromPayload(c.payload);
        EXPECT_FLOAT_EQ(duck.multiplier, c.multiplier);
        EXPECT_FLOAT_EQ(duck.duckRate, c.rate);
    }
    EXPECT_THROW(AudioDuck::FromPayload(std::string("loud")), std::bad_any_cast);
}

} // namespace
} // namespace Axle
