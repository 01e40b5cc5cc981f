/*
 * Spawns small scene components from authored data, steps the world and checks what each has done
 * to its object or to itself. The quality level decides whether low-quality objects stay, and it
 * is shared by the process, so the fixture restores it.
 */
#include "Code/Game/Rendering/SceneEffects.h"

#include "Engine/Scene/Application.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class SceneEffectsTest : public WorldTest {
protected:
    ~SceneEffectsTest() override { Application::SetQualityLevel(1); }
};

TEST_F(SceneEffectsTest, LowQualityRemovesOrSwitchesOffWhatOnlyTheHighestShows) {
    for (const int quality : {0, 1, 2}) {
        Application::SetQualityLevel(quality);
        const Ref<SceneObject> destroyed = Spawn(R"({"DeactivateOnLowQuality": {}})");
        const Ref<SceneObject> hidden = Spawn(R"({"DeactivateOnLowQuality": {"destroy": false}})");
        Step();
        // The Ref turns false once its object is destroyed, whereas the hidden object below must
        // still exist and be merely inactive.
        EXPECT_EQ(static_cast<bool>(destroyed), quality == 2) << quality;
        ASSERT_TRUE(hidden);
        EXPECT_EQ(hidden->IsActiveSelf(), quality == 2);
    }
}

TEST_F(SceneEffectsTest, ARandomStartRotationStaysInItsRangesAndKeepsTheAxesLeftAlone) {
    // Both start beyond the opposite end of the range, so the first sample replaces them both.
    float smallest = 360.0f;
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        const Ref<SceneObject> rock = Spawn(R"({"rotation": [10, 0, 0], "RandomStartRotation": {
            "randomiseX": false, "randomiseZ": false, "rangeY": [20, 40]}})");
        Step();
        const Vec3 euler = rock->GetTransform().LocalEuler();
        EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
        smallest = std::min(smallest, euler.y);
        largest = std::max(largest, euler.y);
    }
    EXPECT_GE(smallest, 20.0f - 1e-3f);
    EXPECT_LE(largest, 40.0f + 1e-3f);
    // The range is 20 wide, so forty turns that span 10 or less would mean the rotation hardly
    // varies.
    EXPECT_GT(largest - smallest, 10.0f) << "the turns differ";
}

TEST_F(SceneEffectsTest, TheParticleColourMarksItselfSetAndThenRests) {
    const Ref<EnvironmentParticleColour> colour = Make<EnvironmentParticleColour>();
    Step();
    EXPECT_TRUE(colour->IsSet());
    EXPECT_TRUE(colour->IsEnabled());
    // The component stays enabled through its first frame and switches itself off in the second.
    Step();
    EXPECT_FALSE(colour->IsEnabled());
}

} // namespace
} // namespace Axle
