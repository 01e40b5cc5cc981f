/*
 * Races trucks over rope, crumbling, platform and draw bridges, and checks how each takes the load
 * and whether a restart makes it whole. A test lays its track with Race, drives or steps until a
 * position or a bridge state is reached, and then reads the sections through the level. Resting
 * values are read before the truck arrives, since later checks compare against them. After
 * Level::Reset the checks start over on the same level, so a bridge must recover in place.
 */
#include "Code/Game/Level/Autopilot.h"
#include "Code/Game/Physics/BridgeSections.h"
#include "Code/Game/Physics/CrumbleBridgeSection.h"
#include "Code/Game/Physics/DrawBridgeSection.h"
#include "Engine/Base/Names.h"
#include "Engine/Physics/Collider2D.h"
#include "Tests/Code/Game/Level/SetPieceFixture.h"

namespace Axle {
namespace {

class LevelBridgeTest : public SetPieceTest {
protected:
    /// The lowest top of the player's live rope planks, metres.
    float LowestPlank(const Level& level) const {
        // With no live plank the result stays at 1e9, so a check for sagging below zero fails
        // instead of passing on an empty bridge.
        float lowest = 1e9f;
        for (const Ref<RopeBridgeSection>& plank : level.RopePlanks(true)) {
            // A kinematic body does not give way under weight, so such a plank would say nothing
            // about the sag.
            if (plank->Owner().IsActive() && !plank->Body()->IsKinematic()) {
                lowest = std::min(lowest, plank->Body()->Position().y);
            }
        }
        return lowest;
    }

    static int Broken(const Level& level) {
        return static_cast<int>(std::ranges::count_if(level.RopePlanks(true), [](const Ref<RopeBridgeSection>& plank) {
            // A torn plank that has been switched off is not counted, so this is the number torn
            // and still live, not a total for the run.
            return plank->Owner().IsActive() && plank->IsBroken();
        }));
    }

    /// A still block of the mass dropped onto the player's lane at x, metres over the track.
    Ref<RigidBody2D> Drop(float x, float y, float mass) {
        // Doubled braces are literal ones to fmt; the three single pairs take x, y and the mass.
        // The depth of -3.9 is fixed, because the block must meet the bridge in the player's lane.
        const Ref<SceneObject> block = Spawn(fmt::format(
            R"({{ "layer": "Player Only", "position": [{}, {}, -3.9], "RigidBody2D": {{ "mass": {} }},
                  "BoxCollider2D": {{ "size": [2, 1] }} }})",
            x, y, mass));
        return block->Find<RigidBody2D>();
    }
};

TEST_F(LevelBridgeTest, ARopeBridgeSagsUnderTheTruckCarriesItAndTearsUnderOverload) {
    // The ravine runs from 30 to 44 m, which gives the ranges used below: 31 to 43 is the span
    // less a metre at either rim, and 37 is its middle.
    const Ref<Level> level = Race({Hill(30.0f), Ravine(14.0f, "Slack"), Hill(40.0f)});
    ASSERT_FALSE(level->RopePlanks(true).empty());
    // The planks need time to settle under their own weight, or the baseline would be read while
    // they still move.
    Step(150);
    const float rested = LowestPlank(*level);
    EXPECT_LT(rested, 0.0f) << "a slack bridge hangs below its rims";
    EXPECT_GT(rested, -3.0f);

    float lowest = rested;
    ASSERT_TRUE(Drive([&] {
        if (At().x > 31.0f && At().x < 43.0f) {
            lowest = std::min(lowest, LowestPlank(*level));
        }
        return At().x > 50.0f;
    })) << "died at x "
        << At().x << " y " << At().y << " of " << EnumName(Micro().CauseOfDeath()) << " with " << Broken(*level)
        << " torn";
    EXPECT_LT(lowest, rested - 0.1f) << "the truck's weight pulls the bridge down";
    // Checked before the block is dropped, so that any tear found later is the block's doing and
    // not the truck's.
    EXPECT_EQ(Broken(*level), 0) << "the Micro is well within what the bridge carries";

    const Ref<RigidBody2D> load = Drop(37.0f, 3.0f, 4000.0f);
    ASSERT_TRUE(StepUntil([&] { return Broken(*level) > 0; }, 5.0)) << "four tonnes tear it";
    // Falling ten metres below the track shows that the block went through, rather than coming to
    // rest on a half torn bridge.
    ASSERT_TRUE(StepUntil([&] { return load->Position().y < -10.0f; }, 5.0));

    level->Reset();
    // The same settling time as at the start, so that the same bounds of 0 and -3 m apply to the
    // bridge laid anew.
    Step(150);
    EXPECT_EQ(Broken(*level), 0) << "a restart lays the bridge whole again";
    EXPECT_LT(LowestPlank(*level), 0.0f) << "and hanging between its rims";
    EXPECT_GT(LowestPlank(*level), -3.0f);
}

TEST_F(LevelBridgeTest, CrumblingSlabsFallBehindTheTruckAndAreWholeAfterARestart) {
    const Ref<Level> level = Race({Hill(30.0f), Ravine(10.0f, "Crumble", 0.0f, R"("crumbleDelay": 0.3)"), Hill(40.0f)});
    const std::vector<Ref<CrumbleBridgeSection>>& slabs = level->CrumblePlanks(true);
    ASSERT_FALSE(slabs.empty());
    // The slabs in use are noted before the drive. A slab may be switched off once it has fallen,
    // and filtering by activity afterwards would lose exactly those that should be counted.
    std::vector<Ref<CrumbleBridgeSection>> laid;
    for (const Ref<CrumbleBridgeSection>& slab : slabs) {
        if (slab->Owner().IsActive()) {
            laid.push_back(slab);
        }
    }
    ASSERT_EQ(laid.size(), 8u) << "floor(9.8 / 1.2) slabs";
    // The height is read while the slabs still lie in place; it serves both the fall check and the
    // check after the restart.
    const float deck = laid.front()->GetTransform().Position().y;
    ASSERT_TRUE(Drive([&] { return At().x > 45.0f; })) << "died at x " << At().x;
    // Half a second more lets the last slabs crumble and drop, as each waits 0.3 s first.
    Step(25);
    const int fallen = static_cast<int>(std::ranges::count_if(laid, [&](const Ref<CrumbleBridgeSection>& slab) {
        // Having crumbled is not enough: the slab must also be gone or lie more than a metre below
        // the deck. Six of the eight will do, which leaves room for slabs still on their way.
        return slab->HasCrumbled() && (!slab->Owner().IsActive() || slab->GetTransform().Position().y < deck - 1.0f);
    }));
    EXPECT_GE(fallen, 6) << "the slabs it drove over drop once it has passed";

    level->Reset();
    Step();
    for (const Ref<CrumbleBridgeSection>& slab : laid) {
        EXPECT_TRUE(slab->Owner().IsActive());
        EXPECT_FALSE(slab->HasCrumbled());
        EXPECT_TRUE(slab->Body()->IsKinematic());
        EXPECT_NEAR(slab->GetTransform().Position().y, deck, 1e-3f);
    }
}

TEST_F(LevelBridgeTest, APlatformBridgeSpansItsRavine) {
    const Ref<Level> level =
        Race({Hill(30.0f), Ravine(16.0f, "Platform", 0.0f, R"("platformOffset": 0)"), Hill(40.0f)});
    ASSERT_EQ(level->PlatformInstances().size(), 1u);
    const Ref<PlatformBridgeSection> platform = level->PlatformInstances()[0]->Find<PlatformBridgeSection>();
    ASSERT_TRUE(platform);
    EXPECT_FLOAT_EQ(platform->Length(), 16.0f);
    EXPECT_FALSE(level->RavineTriggers()[0]->IsEnabled()) << "no death line under a platform";
    // Replaced by the truck's height at the first check of the condition, then only ever lowered.
    float lowest = 1e9f;
    ASSERT_TRUE(Drive([&] {
        lowest = std::min(lowest, At().y);
        return At().x > 60.0f;
    })) << "died at x "
        << At().x;
    EXPECT_GT(lowest, -0.5f) << "the truck rolls across at the rims' height";
}

TEST_F(LevelBridgeTest, ADrawbridgeCyclesOnceTheTruckHasCrossedItsLine) {
    const Ref<Level> level = Race({Hill(40.0f), R"({ "type": "Drawbridge", "breakForce": 20000 })", Hill(40.0f)});
    ASSERT_EQ(level->Drawbridges(true).size(), 1u);
    DrawBridgeSection& bridge = *level->Drawbridges(true)[0];
    Step(100);
    EXPECT_EQ(bridge.State(), DrawBridgeSection::BridgeState::Closed) << "it waits for a truck";
    EXPECT_FALSE(bridge.IsTriggered());
    ASSERT_TRUE(Drive([&] { return At().x > 65.0f; })) << "died at x " << At().x;
    EXPECT_TRUE(bridge.IsTriggered());
    EXPECT_TRUE(bridge.IsHolding());
    // Open is awaited before Closed because the bridge began closed; waiting for Closed alone
    // could be met without any cycle.
    ASSERT_TRUE(StepUntil([&] { return bridge.State() == DrawBridgeSection::BridgeState::Open; }, 8.0));
    Step(25);
    EXPECT_NEAR(bridge.Deck()->Rotation(), 90.0f, 8.0f) << "the deck stands up";
    ASSERT_TRUE(StepUntil([&] { return bridge.State() == DrawBridgeSection::BridgeState::Closed; }, 8.0));
    Step(25);
    EXPECT_NEAR(bridge.Deck()->Rotation(), 0.0f, 3.0f);
}

TEST_F(LevelBridgeTest, ADrawbridgeSpringLetsGoUnderTooMuchAndARestartMendsIt) {
    // Hinged at the far rim, with a break force below what the deck and a truck pull on the spring.
    const Ref<Level> level =
        Race({Hill(40.0f), R"({ "type": "Drawbridge", "breakForce": 1500, "hingeFromRight": true })", Hill(40.0f)});
    DrawBridgeSection& bridge = *level->Drawbridges(true)[0];
    // The result is left unread, since the truck may be lost in the gap when the deck drops. The
    // drive also ends at 65 m, so a spring that holds fails the next check instead of running on.
    Drive([&] { return !bridge.IsHolding() || At().x > 65.0f; });
    EXPECT_FALSE(bridge.IsHolding()) << "the spring let go";
    Step(100);
    // With the hinge at the right, the free left end falls, which is a counter-clockwise and so
    // positive turn.
    EXPECT_GT(bridge.Deck()->Rotation(), 30.0f) << "the deck swings down from its hinge";

    level->Reset();
    Step();
    EXPECT_TRUE(bridge.IsHolding());
    EXPECT_EQ(bridge.State(), DrawBridgeSection::BridgeState::Closed);
    EXPECT_NEAR(bridge.Deck()->Rotation(), 0.0f, 1.0f);
}

TEST_F(LevelBridgeTest, EveryTruckCrossesEachBridgeAndClimbsOutOverItsFarRim) {
    // As the stages lay them: the city's rope bridge met at speed, which sags deepest under a heavy truck, and the
    // countryside's crumbling one met slowly, just after a log.
    struct Crossing {
        std::string runUp;
        std::string bridge;
    };
    // The log lies at 40 m, ten metres before the ravine that begins at 50.
    const Crossing crossings[] = {
        {Hill(60.0f), Ravine(12.0f, "Taut")},
        {Hill(50.0f, 0.0f, R"("props": [{"type": "Log", "position": [40, 0, 0]}])"), Ravine(10.0f, "Crumble")},
    };
    for (const Crossing& crossing : crossings) {
        for (const char* truck :
             {"Micro", "Hauler", "Buggy", "MonsterRod", "Bouncer", "APC", "Tank", "BigRig", "OpenClassic"}) {
            SCOPED_TRACE(fmt::format("{} over {}", truck, crossing.bridge));
            const Ref<Level> level = Race({crossing.runUp, crossing.bridge, Hill(60.0f)}, {}, truck);
            const Ref<Autopilot> autopilot = level->Owner().Add<Autopilot>();
            autopilot->SetVehicle(&Micro());
            // Section 2 is the hill behind the bridge, so the truck must have climbed the far rim
            // and gone 20 m on.
            const float beyond = level->Sections()[2].m_startPos.x + 20.0f;
            // Death ends the wait too, so a lost truck does not use up the 40 s. These are
            // expectations and not assertions, so one failing pair leaves the others to run.
            EXPECT_TRUE(StepUntil([&] { return At().x > beyond || Micro().IsDead(); }, 40.0))
                << "stuck at " << At().x << ", " << At().y;
            EXPECT_FALSE(Micro().IsDead()) << EnumName(Micro().CauseOfDeath()) << " at " << At().x << ", " << At().y;
            // The autopilot was given a plain pointer to the truck, so it lets go of it before the
            // level is torn down.
            autopilot->SetVehicle(nullptr);
            // Destroyed at once, so that the next race does not share the world with this level's
            // ground and bridge.
            level->Owner().DestroyNow();
            Step(2);
        }
    }
}

} // namespace
} // namespace Axle
