/*
 * Real physics steps drive two kinds of bridge piece through their life, and the tests time each
 * change of state against the scene clock. A crumbling plank is primed by a truck's touch, turns
 * from kinematic to falling after its scaled delay, and is switched off once it has dropped far
 * enough or waited long enough. A drawbridge takes its phase times from a level section and cycles
 * through closed, opening, open and closing. Each loop destroys its pieces and steps once before
 * the next round, since every round builds in the same place.
 */
#include "Code/Game/Level/LevelSection.h"
#include "Code/Game/Physics/CrumbleBridgeSection.h"
#include "Code/Game/Physics/DrawBridgeSection.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Scene/Time.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {
namespace {

class BridgePiecesTest : public WorldTest {
protected:
    /// A plank of the section's default delay that the Micro shortens by the scale, with a crate of the tag resting
    /// on it from the first step.
    Ref<CrumbleBridgeSection> PlankUnder(std::string_view tag, float scale, float gravity = 1.0f) {
        // The doubled braces are fmt's escape for literal ones; the two single pairs take the
        // scale and the gravity.
        const Ref<SceneObject> plank = Spawn(fmt::format(R"({{
            "CrumbleBridgeSection": {{ "masterMesh": "Whole", "brokenMesh": "Cracked", "crumbleDelay": 0.4,
                                       "truckModifiers": [{{ "truckName": "Micro", "crumbleDelayScale": {} }}] }},
            "RigidBody2D": {{ "bodyType": "Kinematic", "gravityScale": {} }},
            "BoxCollider2D": {{ "size": [2, 0.3] }},
            "children": {{ "Whole": {{}}, "Cracked": {{}} }} }})",
                                                         scale, gravity));
        const Ref<CrumbleBridgeSection> section = plank->Find<CrumbleBridgeSection>();
        // The truck type is set before the crate exists, so the scale already applies at the first
        // touch. A scale of 0.5 turns the delay of 0.4 s into 0.2 s.
        section->UpdateTruckType("Micro");
        // The plank reaches up to 0.15 and the crate is 0.25 from centre to edge, so they would
        // just touch at 0.40. Placing the crate at 0.39 overlaps them by 0.01 and gives a contact
        // at once.
        m_crate = Spawn(fmt::format(R"({{ "tag": "{}", "position": [0, 0.39, 0], "RigidBody2D": {{ "mass": 5 }},
                                "BoxCollider2D": {{ "size": [0.5, 0.5] }} }})",
                                    tag));
        return section;
    }

    static bool Shows(const CrumbleBridgeSection& plank, std::string_view look) {
        return plank.Owner().FindChild(look)->IsActiveSelf();
    }

    // Holds the crate of the latest PlankUnder call, so a test has to destroy it before laying
    // another plank.
    Ref<SceneObject> m_crate;
};

TEST_F(BridgePiecesTest, ATouchedPlankFallsAfterItsDelayScaledForTheTruck) {
    const struct {
        float scale;
        float fallsAfter;
        bool cracked;
    } cases[] = {{0.5f, 0.2f, true}, {0.0f, 0.0f, false}};
    for (const auto& test : cases) {
        const Ref<CrumbleBridgeSection> plank = PlankUnder("TruckCollider", test.scale);
        // With a scale of 0 the plank can crumble without being seen primed, so either state
        // counts as the touch.
        ASSERT_TRUE(StepUntil([&] { return plank->IsPrimed() || plank->HasCrumbled(); }, 1.0)) << test.scale;
        const float touched = Time::Now();
        bool cracked = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Gathered over every step, because a look at the end alone would not tell whether
                // the cracked mesh showed before the fall.
                cracked = cracked || Shows(*plank, "Cracked");
                return plank->HasCrumbled();
            },
            2.0));
        EXPECT_NEAR(Time::Now() - touched, test.fallsAfter, 0.03f) << "the crate stays on it: no fresh start";
        EXPECT_EQ(cracked, test.cracked) << test.scale;
        // A plank without delay falls with its whole mesh still showing.
        EXPECT_EQ(Shows(*plank, "Whole"), !test.cracked) << test.scale;
        EXPECT_FALSE(plank->Body()->IsKinematic()) << "it drops";
        m_crate->Destroy();
        plank->Owner().Destroy();
        Step();
    }
}

TEST_F(BridgePiecesTest, OnlyATruckStartsAPlankCrumbling) {
    const Ref<CrumbleBridgeSection> plank = PlankUnder("Scenery", 1.0f);
    Step(50);
    EXPECT_FALSE(plank->IsPrimed());
    EXPECT_FALSE(plank->HasCrumbled());
}

TEST_F(BridgePiecesTest, AFallenPlankGoesOffOnceItHasDroppedFarOrAfterThreeSeconds) {
    // Falling freely it is 20 below its start after about 2 s; a plank that does not fall waits the full 3 s.
    for (const auto& [gravity, offAfter] : {std::pair{1.0f, 2.04f}, std::pair{0.0f, 3.0f}}) {
        const Ref<CrumbleBridgeSection> plank = PlankUnder("TruckCollider", 0.0f, gravity);
        ASSERT_TRUE(StepUntil([&] { return plank->HasCrumbled(); }, 1.0));
        // The crate has to go at once: its weight would push down the plank that has no gravity,
        // which must stay in place to reach the 3 s limit.
        m_crate->DestroyNow();
        const float fell = Time::Now();
        ASSERT_TRUE(StepUntil([&] { return plank->IsDisabled(); }, 4.0)) << gravity;
        EXPECT_NEAR(Time::Now() - fell, offAfter, 0.05f) << gravity;
        EXPECT_FALSE(plank->Owner().IsActiveSelf());

        // Activating the piece again is what restores it: the crumbled state, the body type and
        // the mesh are all back without another call.
        plank->Owner().SetActive(true);
        EXPECT_FALSE(plank->HasCrumbled()) << "whole again when it is next laid";
        EXPECT_TRUE(plank->Body()->IsKinematic());
        EXPECT_TRUE(Shows(*plank, "Whole"));
        plank->Owner().Destroy();
        Step();
    }
}

TEST_F(BridgePiecesTest, ADrawbridgeOpensAndClosesOnItsPhaseTimes) {
    const Ref<SceneObject> piece = Resources::LoadTemplate("DarodizudDrawbridge");
    ASSERT_TRUE(piece);
    // Two seconds a phase, and no waiting, so the timer runs from the start.
    LevelSection section(LevelSectionType::Drawbridge);
    for (float* phase : {&section.m_closedTime, &section.m_openingTime, &section.m_openTime, &section.m_closingTime}) {
        *phase = 2.0f;
    }
    section.m_waitForTrigger = false;
    const struct {
        bool instant;
        bool startOpen;
        DrawBridgeSection::BridgeState first;
    } cases[] = {{false, false, DrawBridgeSection::BridgeState::Closed},
                 {true, false, DrawBridgeSection::BridgeState::Opening},
                 {true, true, DrawBridgeSection::BridgeState::Closing}};
    for (const auto& test : cases) {
        section.m_instantRotate = test.instant;
        section.m_startOpen = test.startOpen;
        const Ref<SceneObject> instance = piece->Instantiate();
        // The piece is inactive while it takes the section's values, so that its first phase is
        // chosen from them on activation. The search below must therefore include inactive
        // objects.
        instance->SetActive(false);
        const Ref<DrawBridgeSection> bridge = instance->FindInChildren<DrawBridgeSection>(Inactive::Include);
        ASSERT_TRUE(bridge);
        bridge->CopyFrom(section);
        instance->SetActive(true);
        const float laid = Time::Now();
        EXPECT_EQ(bridge->State(), test.first);
        EXPECT_FLOAT_EQ(bridge->DesiredAngle(), test.startOpen ? 90.0f : 0.0f);
        ASSERT_TRUE(StepUntil([&] { return bridge->State() == DrawBridgeSection::BridgeState::Opening; }, 10.0));
        const float opening = Time::Now();
        // Starting closed costs one phase, 2 s. Starting with the closing phase costs that and the
        // closed one, 2 + 2 = 4 s. Starting with the opening costs nothing.
        EXPECT_NEAR(opening - laid,
                    test.first == DrawBridgeSection::BridgeState::Closed ? 2.0f
                    : test.startOpen                                     ? 4.0f
                                                                         : 0.0f,
                    0.05f)
            << "the phases before the opening";
        ASSERT_TRUE(StepUntil([&] { return Time::Now() - opening >= 0.5f - 0.001f; }, 2.0));
        // The easing is 3t² - 2t³: at t = 0.5 / 2 = 0.25 it gives 0.1875 - 0.03125 = 0.15625,
        // about 14 of the 90 degrees.
        EXPECT_NEAR(bridge->DesiredAngle(), 90.0f * 0.15625f, 1.0f) << "a quarter through, eased in";
        ASSERT_TRUE(StepUntil([&] { return Time::Now() - opening >= 1.0f - 0.001f; }, 2.0));
        EXPECT_NEAR(bridge->DesiredAngle(), 45.0f, 1.0f) << "half-way in angle half-way through";
        ASSERT_TRUE(StepUntil([&] { return bridge->State() == DrawBridgeSection::BridgeState::Open; }, 2.0));
        EXPECT_NEAR(Time::Now() - opening, 2.0f, 0.05f);
        ASSERT_TRUE(StepUntil([&] { return bridge->State() == DrawBridgeSection::BridgeState::Closed; }, 5.0));
        // Measured from the start of the opening: 2 s opening, 2 s open and 2 s closing make 6.
        EXPECT_NEAR(Time::Now() - opening, 6.0f, 0.1f) << "held open, then closed, a phase each";
        instance->Destroy();
        Step();
    }
}

} // namespace
} // namespace Axle
