/*
 * Checks the float helpers against values worked out by hand: rounding to int, wrapping and
 * easing, and turning Euler angles in degrees or directions into rotations. Apart from the zero
 * direction, a rotation is judged by where it sends an axis or by the angles read back, because a
 * quaternion and its negative are the same turn. ExpectNear holds the tolerance these checks
 * share.
 */
#include "Engine/Base/Maths.h"

#include <gtest/gtest.h>

#include <limits>

namespace Axle {
namespace {

constexpr float k_nan = std::numeric_limits<float>::quiet_NaN();
constexpr float k_infinity = std::numeric_limits<float>::infinity();

TEST(Maths, RoundsHalfToEvenAndSaturates) {
    // Ties go to the even neighbour. 0.49999997 is the largest float below a half: adding 0.5 to
    // it in float arithmetic gives 1, so rounding by adding a half and flooring would fail here.
    // It would also turn 8388609 into 8388610. NaN gives 0 and values out of range stop at the int
    // limits, where a plain cast would be undefined.
    const std::pair<float, int> cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {0.49999997f, 0},
        {2.5000002f, 3},
        {3.7f, 4},
        {-3.7f, -4},
        {8388609.0f, 8388609},
        {k_nan, 0},
        {k_infinity, std::numeric_limits<int>::max()},
        {-k_infinity, std::numeric_limits<int>::min()},
        {3e9f, std::numeric_limits<int>::max()},
        {-3e9f, std::numeric_limits<int>::min()},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(RoundToInt(value), expected) << value;
    }
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    EXPECT_EQ(TruncateToInt(-1.9f), -1);
    EXPECT_EQ(FloorToInt(k_nan), 0);
    EXPECT_EQ(CeilToInt(1e20f), std::numeric_limits<int>::max());
}

TEST(Maths, AnglesWrapAndTakeTheShortestTurn) {
    EXPECT_FLOAT_EQ(Repeat(370.0f, 360.0f), 10.0f);
    // The result lies from 0 up to the length, where std::fmod would keep the sign and give -10.
    EXPECT_FLOAT_EQ(Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    // A half turn is equally short both ways; the positive one is chosen.
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 180.0f), 180.0f);
    // Half of the 20 degree turn is added to 350, and the sum is not wrapped back to 0.
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // The fraction is held to 1, so 2 does not carry on to 180.
    EXPECT_FLOAT_EQ(LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -1.0f, 3.0f), -1.0f);
}

TEST(Maths, SmoothDampApproachesWithoutOvershooting) {
    float value = 0.0f;
    // SmoothDamp carries its speed from one step to the next in this variable, so the same one
    // must be passed each time.
    float velocity = 0.0f;
    float previous = value;
    // 200 steps of 0.02 make 4 seconds, over 13 times the smoothing time of 0.3.
    for (int i = 0; i < 200; ++i) {
        value = SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // With no time passing, a speed found as distance over time would be 0 / 0, and the NaN would
    // spoil later steps that start from it.
    EXPECT_FLOAT_EQ(SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
    EXPECT_FALSE(std::isnan(velocity));
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Maths, EulerTurnsAboutZThenXThenY) {
    // z by 90 takes x to y; then x by 90 takes y to z; then y by 90 takes z to x.
    ExpectNear(FromEuler({90.0f, 90.0f, 90.0f}) * Vec3(1.0f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f});
    ExpectNear(FromEuler({0.0f, 90.0f, 0.0f}) * Vec3(0.0f, 0.0f, 1.0f), {1.0f, 0.0f, 0.0f});
    ExpectNear(FromEuler({0.0f, 0.0f, 90.0f}) * Vec3(1.0f, 0.0f, 0.0f), {0.0f, 1.0f, 0.0f});
    // These angles lie within 0 to 360 with a pitch at most 90 degrees from level (350 counts as
    // -10), so they can come back unchanged. Other angles may return as a different set for the
    // same turn, as -30 returns as 330 below.
    const Vec3 angles[] = {{10.0f, 20.0f, 30.0f}, {350.0f, 100.0f, 200.0f}, {0.0f, 0.0f, 0.0f}, {45.0f, 270.0f, 5.0f}};
    for (const Vec3 degrees : angles) {
        ExpectNear(ToEuler(FromEuler(degrees)), degrees);
    }
    // Straight up or down, roll folds into yaw.
    const Vec3 pitched = ToEuler(FromEuler({90.0f, 30.0f, 0.0f}));
    // The slack is wider because the sine is flat near 90 degrees: an error of 1e-7 in it is about
    // 0.03 degrees of pitch.
    EXPECT_NEAR(pitched.x, 90.0f, 0.1f);
    EXPECT_NEAR(pitched.y, 30.0f, 0.1f);
    ExpectNear(ToEuler(FromEuler({-30.0f, -90.0f, 0.0f})), {330.0f, 270.0f, 0.0f});
}

TEST(Maths, LookRotationPointsZAlongForward) {
    // Straight up and down are parallel to the usual up axis, so a sideways axis can't come from
    // their cross product. The last direction is not of unit length.
    const Vec3 forwards[] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f},  {0.0f, 0.0f, -1.0f},
                             {0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 2.0f, 3.0f}};
    for (const Vec3 forward : forwards) {
        const Quat rotation = LookRotation(forward);
        ExpectNear(rotation * Vec3(0.0f, 0.0f, 1.0f), Normalised(forward));
    }
    // Pointing z along forward leaves the roll open; this checks that up stays up.
    ExpectNear(LookRotation({1.0f, 0.0f, 0.0f}) * Vec3(0.0f, 1.0f, 0.0f), {0.0f, 1.0f, 0.0f});
    ExpectNear(ToEuler(LookRotation({1.0f, 0.0f, 0.0f})), {0.0f, 90.0f, 0.0f});
    // Positive pitch tips forward downwards, so straight up is -90, read back as 270.
    ExpectNear(ToEuler(LookRotation({0.0f, 1.0f, 0.0f})), {270.0f, 0.0f, 0.0f});
    EXPECT_EQ(LookRotation(Vec3(0.0f)), k_noRotation);
}

TEST(Maths, AngleAxisAndRect) {
    // The axis has length 2, so it must be normalised before it is used.
    ExpectNear(AngleAxis(90.0f, {0.0f, 0.0f, 2.0f}) * Vec3(1.0f, 0.0f, 0.0f), {0.0f, 1.0f, 0.0f});
    const Rect rect{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_TRUE(rect.Contains({1.0f, 2.0f}));
    // The far edge is left out: x runs from 1 up to, but not including, 1 + 3 = 4.
    EXPECT_FALSE(rect.Contains({4.0f, 2.0f}));
    EXPECT_EQ(rect.Centre(), Vec2(2.5f, 4.0f));
}

} // namespace
} // namespace Axle
