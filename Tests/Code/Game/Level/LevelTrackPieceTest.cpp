/*
 * Drives a physics truck through the track's set pieces and checks what they do to it and what a
 * restart undoes. Race builds a track from JSON fragments and gets the truck going on it; Drive
 * and StepUntil then advance the simulation until a condition holds, and their result tells
 * whether it did. Many conditions also record values as they are evaluated, so a test can judge
 * the whole run and not just its end. Positions follow from the section lengths: a piece after a
 * 30 m hill starts at x = 30.
 */
#include "Code/Game/Physics/BoosterSection.h"
#include "Code/Game/Physics/CarCrushController.h"
#include "Code/Game/Physics/EnableOnTrigger.h"
#include "Code/Game/Physics/LoopSection.h"
#include "Engine/Base/Names.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Scene/Layers.h"
#include "Tests/Code/Game/Level/SetPieceFixture.h"

namespace Axle {
namespace {

class LevelTrackPieceTest : public SetPieceTest {
protected:
    /// Drives through a loop of the level's, noting the truck's depths and whether it went over the top.
    struct Pass {
        // Both depths start at the player's lane. Nearest can only rise from there and furthest
        // only fall, so a truck that never leaves its lane leaves both at -3.9.
        float nearest = -3.9f;
        float furthest = -3.9f;
        bool upsideDown = false;
        bool flipped = false;
    };

    // Drives until the truck is past x = beyond and returns what was seen on the way. The
    // condition handed to Drive updates the record before it tests the position, so the last
    // evaluation is counted too.
    Pass DriveThrough(const LoopSection& loop, float beyond) {
        Pass pass;
        // An EXPECT, since a googletest ASSERT cannot be used in a function that returns a value.
        // A truck that dies on the way still yields the pass recorded so far.
        EXPECT_TRUE(Drive([&] {
            pass.nearest = std::max(pass.nearest, Depth());
            pass.furthest = std::min(pass.furthest, Depth());
            // The rotation is folded to the shortest turn from upright before the test: 200
            // degrees counts as 160 and passes the limit of 150. The flag latches, as the truck is
            // upright again by the end.
            pass.upsideDown =
                pass.upsideDown || std::abs(DeltaAngle(0.0f, Micro().RigidBodyNear()->Rotation())) > 150.0f;
            // Latched as well: PlayerState is true on the way in and false once the truck is
            // switched to the way out.
            pass.flipped = pass.flipped || !loop.PlayerState();
            return At().x > beyond;
        })) << "died at "
            << At().x << ", " << At().y << " of " << EnumName(Micro().CauseOfDeath());
        return pass;
    }
};

TEST_F(LevelTrackPieceTest, ATruckDrivesRoundALoopMovedInDepthBetweenItsWays) {
    const Ref<Level> level = Race({Hill(40.0f), R"({ "type": "Loop" })", Hill(40.0f)});
    ASSERT_EQ(level->LoopInstances().size(), 1u);
    const LoopSection& loop = *level->LoopInstances()[0]->Find<LoopSection>();
    // The loop covers 40 to 80, so 95 is well out on the hill behind it.
    const Pass pass = DriveThrough(loop, 95.0f);
    EXPECT_TRUE(pass.upsideDown) << "it went over the top";
    EXPECT_TRUE(pass.flipped) << "the trigger at the top switched it to the way out";
    EXPECT_GT(pass.nearest, -3.0f) << "moved towards the middle on the way in";
    EXPECT_LT(pass.furthest, -4.8f) << "and away from it on the way out";
    // A few more steps let the depth settle before it is compared with the lane.
    Step(5);
    EXPECT_NEAR(Depth(), Level::k_playerLane, 0.01f) << "back in its lane beyond the loop";
    EXPECT_FALSE(loop.PlayerState());

    // The state was just checked to be false, so the true below can only come from the reset and
    // the steps after it.
    level->Reset();
    Step(5);
    EXPECT_TRUE(loop.PlayerState()) << "a truck before the loop has its way in";
}

TEST_F(LevelTrackPieceTest, ATruckDrivesRoundASplitLoopAndDownItsDrop) {
    const Ref<Level> level = Race({Hill(50.0f), R"({ "type": "Loop", "loopType": "Split" })", Hill(40.0f)});
    // Split loops are kept in a list of their own, apart from LoopInstances.
    ASSERT_EQ(level->LoopSplitInstances().size(), 1u);
    const LoopSection& loop = *level->LoopSplitInstances()[0]->Find<LoopSection>();
    const Pass pass = DriveThrough(loop, 75.0f);
    EXPECT_TRUE(pass.upsideDown);
    EXPECT_TRUE(pass.flipped);
    EXPECT_GT(pass.nearest, -3.5f) << "moved in depth inside the loop";
    // The section falls by 8, so the track from x = 65 on lies at -8. The truck's own height above
    // the ground is why the limit is -7.
    EXPECT_LT(At().y, -7.0f) << "and came down to the track below";
}

TEST_F(LevelTrackPieceTest, ATruckLeftAnywhereOverALoopInEitherWayComesDownOnGround) {
    // Where a truck that fails the loop can end up: before its foot and beyond it, under the top, and on either side
    // of the top, where a tall truck's cab reaches the trigger while its wheels are still on the way up.
    struct Drop {
        // Measured from the loop's start, not from the start of the track.
        float x;
        float height;
        bool wayIn;
    };
    const Drop drops[] = {
        {8.0f, 1.0f, false},  {32.0f, 1.0f, true}, {20.0f, 6.0f, true},  {20.0f, 6.0f, false},
        {23.0f, 5.5f, false}, {17.0f, 5.5f, true}, {12.0f, 0.5f, false}, {28.0f, 0.5f, true},
    };
    const Ref<Level> level = Race({Hill(40.0f), R"({ "type": "Loop" })", Hill(40.0f)});
    ASSERT_EQ(level->LoopInstances().size(), 1u);
    LoopSection& loop = *level->LoopInstances()[0]->Find<LoopSection>();
    const Vec3 start = loop.StartPos();
    for (const Drop& drop : drops) {
        SCOPED_TRACE(
            fmt::format("{} m into the loop, {} m up, on the way {}", drop.x, drop.height, drop.wayIn ? "in" : "out"));
        // The second argument leaves the truck free to fall instead of holding it. SpawnHeight is
        // added so that the drop's height is counted from the truck's normal resting place.
        Micro().ResetPosition({start.x + drop.x, start.y + drop.height + Micro().SpawnHeight()}, false);
        // Set after the truck has been moved, so that the fall begins in the way the case asks
        // for. Each case sets it anew, because the same loop serves them all.
        loop.SetState(true, drop.wayIn);
        // Long enough for the truck to fall, roll and come to rest, which the speed check below
        // depends on.
        Step(240);
        EXPECT_FALSE(Micro().IsDead()) << EnumName(Micro().CauseOfDeath());
        // Half a metre of slack below the loop's foot; a truck that slipped through the ground
        // would be far lower.
        EXPECT_GT(At().y, start.y - 0.5f) << "at " << At().x;
        EXPECT_LT(std::abs(Velocity().y), 0.5f) << "at rest on the ground";
    }
}

TEST_F(LevelTrackPieceTest, ATruckBelowTheTrackFallsToItsDeath) {
    // Under a hill in the middle of the track, and far below and beyond its end.
    const Vec2 places[] = {{30.0f, -6.0f}, {80.0f, -40.0f}, {300.0f, -400.0f}};
    const Ref<Level> level = Race({Hill(50.0f), Hill(60.0f, -30.0f), Hill(50.0f)});
    for (const Vec2 place : places) {
        SCOPED_TRACE(fmt::format("at {}, {}", place.x, place.y));
        // Emptied for each place, so that the last entry read below belongs to this death and not
        // to an earlier one.
        switches.clear();
        Micro().ResetPosition(place, false);
        EXPECT_TRUE(StepUntil([&] { return Micro().IsDead(); }, 10.0));
        EXPECT_EQ(Micro().CauseOfDeath(), Player::CauseOfDeath::Fell);
        // The switch of screen comes some time after the death, so the clock runs on before it is
        // looked for.
        Advance(1.0);
        ASSERT_FALSE(switches.empty());
        EXPECT_EQ(switches.back().screen, "EndOfRunScreen");
        EXPECT_EQ(switches.back().cause, Player::CauseOfDeath::Fell);
        // The full order for a new race: reset, set up, a step for the level to take it in, then
        // start. The next place needs a living truck, hence the ASSERT at the end.
        level->Reset();
        level->SetupRace();
        Step();
        level->StartRace();
        ASSERT_FALSE(Micro().IsDead());
    }
}

TEST_F(LevelTrackPieceTest, ABoosterPushesTheTruckOnAndItsRollersSpin) {
    const Ref<Level> level = Race({Hill(30.0f), R"({ "type": "Booster", "boostForce": 250 })", Hill(60.0f)});
    const BoosterSection& booster = *level->Boosters()[0];
    EXPECT_FLOAT_EQ(booster.BoostForceScale(), Micro().BoosterForceScale());
    // Rolling without gas: the pad alone speeds it up.
    ASSERT_TRUE(Drive([&] { return At().x > 20.0f; }));
    // StepUntil is used from here on, as Drive would press the gas. Speed is read at 30.5 and
    // 39.5, both inside the pad that runs from 30 to 40.
    ASSERT_TRUE(StepUntil([&] { return At().x > 30.5f; }, 10.0));
    const float before = Velocity().x;
    ASSERT_TRUE(StepUntil([&] { return At().x > 39.5f; }, 10.0));
    EXPECT_GT(Velocity().x, before + 1.5f) << "from " << before;
    // Kept as a copy, so the value from before the step can be compared with the one after it.
    const Quat roller = level->Boosters()[0]->Owner().FindChild("RollersNear/Roller1")->GetTransform().LocalRotation();
    Step();
    EXPECT_NE(level->Boosters()[0]->Owner().FindChild("RollersNear/Roller1")->GetTransform().LocalRotation(), roller);
}

TEST_F(LevelTrackPieceTest, CarsDentUnderTheTruckAndAreWholeAfterARestart) {
    const Ref<Level> level = Race({Hill(30.0f), R"({ "type": "CarCrushing", "configID": 1 })", Hill(40.0f)});
    std::vector<Ref<CarCrushController>> cars;
    for (const Ref<CarCrushController>& car : level->CarCrushControllers()) {
        // Unused cars are inactive, and those on the other side have a positive depth; neither can
        // be touched by this truck.
        if (car->Owner().IsActive() && car->GetTransform().Position().z < 0.0f) {
            cars.push_back(car);
        }
    }
    ASSERT_EQ(cars.size(), 3u) << "three cars in the player's lane";
    // The largest dent in any part of any of the cars. One number serves both checks: above 0.3
    // means something gave way, and 0 means that every part is whole.
    const auto crushed = [&] {
        float most = 0.0f;
        for (const Ref<CarCrushController>& car : cars) {
            most = std::max({most, car->CrushFront(), car->CrushMiddle(), car->CrushRear()});
        }
        return most;
    };
    // Over the three cars and down the ramp behind the last, onto the hill beyond.
    ASSERT_TRUE(Drive([&] { return At().x > 51.0f; }))
        << "died at " << At().x << ", " << At().y << " of " << EnumName(Micro().CauseOfDeath());
    Step(10);
    EXPECT_GT(crushed(), 0.3f) << "a roof went down under the truck";
    const CarCrushController& first = *cars.front();
    // The roof's height while dented, kept for the comparison after the restart.
    const float roof = first.Bodies()[1]->GetTransform().LocalPosition().y;
    // An EXPECT, so that the restart is still checked if the truck gets stuck.
    EXPECT_TRUE(Drive([&] { return At().x > 68.0f; }))
        << "stuck at " << At().x << ", " << At().y << " of " << EnumName(Micro().CauseOfDeath());

    level->Reset();
    Step(2);
    EXPECT_FLOAT_EQ(crushed(), 0.0f);
    // The roof must not stand lower than it did when dented; the slack covers the case where this
    // car's roof had not sunk.
    EXPECT_GT(first.Bodies()[1]->GetTransform().LocalPosition().y, roof - 1e-3f);
    EXPECT_FLOAT_EQ(first.Bodies()[1]->Mass(), 40.0f) << "whole again";
}

TEST_F(LevelTrackPieceTest, CratesAppearAsTheTruckArrivesAndHideAgainAfterARestart) {
    const Ref<Level> level = Race({Hill(30.0f), R"({ "type": "CarCrushing" })", Hill(40.0f)});
    const Ref<EnableOnTrigger> drop = level->CarCrushingInstances()[0]->FindInChildren<EnableOnTrigger>();
    ASSERT_TRUE(drop);
    SceneObject& crates = *drop->ObjectsToEnable().at(0);
    EXPECT_FALSE(crates.IsActiveSelf());
    // The crates are still hidden, and a search of active objects alone would find none of their
    // bodies.
    const std::vector<Ref<RigidBody2D>> bodies = crates.FindAllInChildren<RigidBody2D>(Inactive::Include);
    ASSERT_FALSE(bodies.empty());
    std::vector<Vec3> stood;
    // Taken before anything has fallen. These positions are the reference both for the fall and
    // for the return.
    for (const Ref<RigidBody2D>& body : bodies) {
        stood.push_back(body->GetTransform().Position());
    }
    ASSERT_TRUE(Drive([&] { return crates.IsActiveSelf(); })) << "died at " << At().x;
    EXPECT_GT(At().x, 50.0f);
    // The result is not checked: this only gives the crates time to fall, and the next line looks
    // at them.
    Drive([&] { return At().x > 75.0f; });
    EXPECT_GT(glm::distance(bodies[0]->GetTransform().Position(), stood[0]), 0.5f) << "the first crate fell";
    level->Reset();
    Step();
    // Hiding does not happen at once. The crates are still shown one step after the reset and
    // hidden after three more.
    EXPECT_TRUE(crates.IsActiveSelf()) << "restored bodies stay shown for the frames of the reset";
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Compared in x and y alone, with 0.05 of slack for what a restored body moves in the one
        // step.
        EXPECT_NEAR(glm::distance(Vec2(bodies[i]->Position()), Vec2(stood[i])), 0.0f, 0.05f) << "crate " << i;
    }
    Step(3);
    EXPECT_FALSE(crates.IsActiveSelf());
}

TEST_F(LevelTrackPieceTest, OnlyTheTruckSetsTheCratesOffAndTheyComeDownBehindIt) {
    const Ref<Level> level = Race({Hill(30.0f), R"({ "type": "CarCrushing" })", Hill(40.0f)});
    const Ref<EnableOnTrigger> drop = level->CarCrushingInstances()[0]->FindInChildren<EnableOnTrigger>();
    ASSERT_TRUE(drop);
    SceneObject& crates = *drop->ObjectsToEnable().at(0);
    const std::vector<Ref<RigidBody2D>> bodies = crates.FindAllInChildren<RigidBody2D>(Inactive::Include);
    ASSERT_FALSE(bodies.empty());
    // The x at which the trigger sits: its object's position plus the offset of its box.
    const float sensor = drop->Owner().GetTransform().Position().x + drop->Owner().Find<BoxCollider2D>()->Offset().x;
    const float stood = bodies[0]->GetTransform().Position().y;

    // Something loose on the player's lane, a ball rolled on from a prop or a roof knocked ahead, falls through it.
    const Ref<SceneObject> loose = SceneObject::Create("Loose");
    loose->SetLayer(Layers::Find("Player Only").value_or(0));
    // Let go 3 m up at the trigger's x and in the player's lane, so its fall takes it through the
    // sensor.
    loose->GetTransform().SetPosition({sensor, 3.0f, Level::k_playerLane});
    loose->Add<RigidBody2D>()->SetMass(8.0f);
    loose->Add<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    Step(60);
    EXPECT_FALSE(crates.IsActiveSelf()) << "nothing but the player's truck drops the crates";
    // Removed before the truck comes, so that it does not lie in its way.
    loose->DestroyNow();

    ASSERT_TRUE(Drive([&] { return crates.IsActiveSelf(); })) << "died at " << At().x;
    // The furthest any crate ever gets in front of the truck's position, over the whole drive. It
    // starts far below any real value. A crate at 58 with the truck at 61 gives -3, which passes
    // the limit of -2.
    float ahead = -100.0f;
    ASSERT_TRUE(Drive([&] {
        for (const Ref<RigidBody2D>& body : bodies) {
            ahead = std::max(ahead, body->Position().x - At().x);
        }
        return At().x > sensor + 15.0f;
    })) << "stuck at "
        << At().x;
    EXPECT_LT(ahead, -2.0f) << "every crate stayed behind the truck's tail, in the air and on the road";
    // Staying behind would also hold for crates that hang in the air, so the first one must have
    // dropped by at least 2.
    EXPECT_LT(bodies[0]->Position().y, stood - 2.0f) << "and came down onto the road";
}

} // namespace
} // namespace Axle
