/*
 * Checks keyframe curves and the noise function against values worked out by hand or by formula. A
 * Curve keeps its keys ordered by time, blends between neighbours with their tangents and follows
 * its wrap modes for times outside the keys. Keys come from a list, from AddKey or from JSON
 * through FromValue, which refuses malformed content with ValueError.
 */
#include "Engine/Base/Curve.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Axle {
namespace {

// With both tangents zero the blend goes 3s² - 2s³ of the way: at s = 0.25 that is 0.15625, so the
// value is 1.5625.
TEST(Curve, FlatKeysGiveTheSmoothStep) {
    const Curve curve({{0.0f, 0.0f}, {100.0f, 10.0f}});
    for (const float s : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(curve.Evaluate(100.0f * s), 10.0f * (3.0f * s * s - 2.0f * s * s * s), 1e-4f) << s;
    }
    // No keys give 0, and a single key gives its value at other times too.
    EXPECT_EQ(Curve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(Curve({{2.0f, 7.0f}}).Evaluate(-5.0f), 7.0f);
}

TEST(Curve, TangentsShapeTheSegment) {
    // Tangents of the line's slope give the line itself.
    const Curve line({{0.0f, 1.0f, 2.0f, 2.0f}, {2.0f, 5.0f, 2.0f, 2.0f}});
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 4.0f);
    // An infinite tangent holds the value as a step.
    const Curve step({{0.0f, 1.0f, 0.0f, INFINITY}, {1.0f, 3.0f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
}

TEST(Curve, ClampsOrLoopsOutsideItsKeys) {
    Curve curve({{1.0f, 0.0f, 1.0f, 1.0f}, {3.0f, 2.0f, 1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), 2.0f);
    curve.SetWrap(CurveWrap::Loop, CurveWrap::Loop);
    // The keys span 2 units, from 1 to 3, so 3.5 wraps back to 1.5 and 0.5 forward to 2.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), curve.Evaluate(1.5f));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), curve.Evaluate(2.5f));
}

TEST(Curve, AddsKeysInOrderAndSmoothsWithoutOvershoot) {
    Curve curve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_EQ(curve.AddKey(0.5f, 0.9f), 1u);
    EXPECT_EQ(curve.AddKey(0.5f, 0.2f), std::nullopt);
    // The slopes on either side of the key are 1.8 and 0.2. Their plain mean, 1.0, would push the
    // second segment above 1, because with a flat far end the tangent may be at most three times
    // that segment's slope, 0.6.
    curve.SmoothTangents(1, 0.0f);
    EXPECT_GT(curve.Keys()[1].outTangent, 0.0f);
    EXPECT_EQ(curve.Keys()[1].inTangent, curve.Keys()[1].outTangent);
    float previous = curve.Evaluate(0.0f);
    for (float t = 0.01f; t <= 1.0f; t += 0.01f) {
        const float value = curve.Evaluate(t);
        ASSERT_GE(value, previous - 1e-6f) << t;
        ASSERT_LE(value, 1.0f + 1e-6f) << t;
        previous = value;
    }
    curve.SmoothTangents(1, 1.0f);
    EXPECT_EQ(curve.Keys()[1].outTangent, 0.0f);
}

TEST(Curve, ReadsFromContent) {
    // The key at time 0 is listed second yet comes out first, as keys are sorted.
    const Curve listed = Curve::FromValue(Json::Parse(R"([[1, 2], [0, 0, 0.5, 0.5], {"time": 3, "value": 1}])"));
    ASSERT_EQ(listed.Keys().size(), 3u);
    EXPECT_EQ(listed.Keys()[0], (CurveKey{0.0f, 0.0f, 0.5f, 0.5f}));
    EXPECT_EQ(listed.Keys()[2], (CurveKey{3.0f, 1.0f, 0.0f, 0.0f}));
    const Curve looped = Curve::FromValue(Json::Parse(R"({"keys": [[0, 0], [1, 1]], "postWrap": "Loop"})"));
    EXPECT_EQ(looped.WrapAfter(), CurveWrap::Loop);
    EXPECT_EQ(looped.WrapBefore(), CurveWrap::Clamp);
    for (const char* bad : {R"([[1]])", R"([{"time": 1}])", R"([{"time": 1, "value": 1, "slope": 2}])",
                            R"({"keys": [], "wrap": "Loop"})", R"({"keys": [], "postWrap": "Bounce"})", R"(3)"}) {
        EXPECT_THROW(Curve::FromValue(Json::Parse(bad)), ValueError) << bad;
    }
}

TEST(Noise, IsSmoothAndStaysNearZeroToOne) {
    float least = 1.0f;
    float most = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        const float x = static_cast<float>(i) * 0.137f - 200.0f;
        const float y = static_cast<float>(i) * 0.071f + 3.0f;
        const float value = PerlinNoise(x, y);
        least = std::min(least, value);
        most = std::max(most, value);
        ASSERT_LT(std::abs(PerlinNoise(x + 0.001f, y) - value), 0.01f) << x << ", " << y;
    }
    EXPECT_GE(least, 0.0f);
    EXPECT_LE(most, 1.0f);
    EXPECT_LT(least, 0.3f);
    EXPECT_GT(most, 0.7f);
    // Whole-number coordinates are lattice points, where the gradients contribute nothing and the
    // noise sits at its middle.
    EXPECT_EQ(PerlinNoise(3.0f, -7.0f), 0.5f);
    EXPECT_EQ(PerlinNoise(1.3f, 2.7f), PerlinNoise(1.3f, 2.7f));
    EXPECT_NE(PerlinNoise(1.3f, 2.7f), PerlinNoise(2.7f, 1.3f));
    EXPECT_EQ(PerlinNoise(NAN, 1.0f), 0.5f);
    EXPECT_EQ(PerlinNoise(1e30f, -1e30f), 0.5f);
}

} // namespace
} // namespace Axle
