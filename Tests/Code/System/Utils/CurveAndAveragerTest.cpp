/*
 * Checks the easing curves at points with known results, the averagers with and without a full set
 * of samples, and the path text of a UI component. The averagers keep state between samples, so
 * the order of the calls in those tests is part of what they check.
 */
#include "Code/System/Utils/Averager.h"
#include "Code/System/Utils/CurveUtils.h"
#include "Code/System/Utils/UIUtils.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using Curve = CurveUtils::CurveType;

TEST(CurveUtilsTest, EachCurveMeetsItsEndsAndKnownMiddles) {
    const struct {
        Curve type;
        float t;
        float expected;
    } k_cases[] = {
        {Curve::kNone, 0.3f, 0.3f},       {Curve::kSmoothstep, 0.5f, 0.5f},     {Curve::kExpoIn, 0.0f, 0.0f},
        {Curve::kExpoIn, 1.0f, 1.0f},     {Curve::kExpoOut, 1.0f, 1.0f},        {Curve::kExpoInOut, 0.0f, 0.0f},
        {Curve::kExpoInOut, 1.0f, 1.0f},  {Curve::kExpoInOut, 0.5f, 0.5f},      {Curve::kCubicIn, 0.5f, 0.125f},
        {Curve::kCubicOut, 0.5f, 0.875f}, {Curve::kCubicInOut, 0.25f, 0.0625f}, {Curve::kCubicInOut, 0.75f, 0.9375f},
        {Curve::kSineInOut, 0.5f, 0.5f},  {Curve::kSineOut, 1.0f, 1.0f},        {Curve::kSineIn, 0.0f, 0.0f},
        {Curve::kCubicIn, 2.0f, 8.0f},    {static_cast<Curve>(11), 0.7f, 0.7f}, {static_cast<Curve>(-1), 0.7f, 0.7f},
    };
    for (const auto& [type, t, expected] : k_cases) {
        EXPECT_NEAR(CurveUtils::ApplyCurve(type, t), expected, 1e-6f) << static_cast<int>(type) << " at " << t;
    }
    EXPECT_EQ(CurveUtils::ApplyCurve(Curve::kExpoOut, 0.25f), CurveUtils::ExpoOut(0.25f));
    // Two to the power of 10 * (0.5 - 1) is 2 to the -5, or 1/32.
    EXPECT_NEAR(CurveUtils::ExpoIn(0.5f), 1.0f / 32.0f, 1e-7f);
}

TEST(AveragerTest, WithoutTheFlagTheValueStartsAtTheSecondSample) {
    FloatAverager averager;
    // One sample gives nothing yet, then (1 + 2) / 2 = 1.5 and (1 + 2 + 3) / 3 = 2.
    const float k_expected[] = {0.0f, 1.5f, 2.0f};
    for (int sample = 1; sample <= 3; ++sample) {
        averager.AddSample(static_cast<float>(sample));
        EXPECT_EQ(averager.Value(), k_expected[sample - 1]);
        EXPECT_EQ(averager.FirstValue(), sample == 2);
    }
    averager.Reset();
    averager.AddSample(9.0f);
    EXPECT_EQ(averager.Value(), 0.0f) << "one sample after a reset gives no value";
}

TEST(AveragerTest, WithTheFlagTheValueWaitsForAFullRingAndThenSlides) {
    Vector2Averager averager;
    averager.RequiresNumSamples(true);
    for (int sample = 1; sample <= 5; ++sample) {
        averager.AddSample(Vec2(static_cast<float>(sample), 1.0f));
        EXPECT_EQ(averager.Value(), Vec2(0.0f));
    }
    averager.AddSample(Vec2(6.0f, 1.0f));
    EXPECT_TRUE(averager.FirstValue());
    // Six samples fill the ring: 21 / 6 = 3.5.
    EXPECT_EQ(averager.Value(), Vec2(3.5f, 1.0f));
    averager.AddSample(Vec2(13.0f, 1.0f));
    EXPECT_FALSE(averager.FirstValue());
    // With 1 gone and 13 added the sum is 33, and 33 / 6 = 5.5.
    EXPECT_EQ(averager.Value(), Vec2(5.5f, 1.0f)) << "the seventh replaces the first";

    Vector3Averager moves;
    moves.AddSample(Vec3(1.0f, 2.0f, 3.0f));
    moves.AddSample(Vec3(3.0f, 4.0f, 5.0f));
    EXPECT_EQ(moves.Value(), Vec3(2.0f, 3.0f, 4.0f));
}

using UIUtilsTest = WorldTest;

TEST_F(UIUtilsTest, AComponentsPathRunsFromTheRoot) {
    const Ref<SceneObject> button =
        Spawn(R"({"children": {"Panel": {"children": {"Button": {"Component": {}}}}}})")->FindChild("Panel/Button");
    button->Root()->SetName("Canvas");
    EXPECT_EQ(UIUtils::GetComponentPath(*button->Find<Component>()), "/Canvas/Panel/Button");
}

} // namespace
} // namespace Axle
