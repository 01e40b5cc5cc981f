/*
 * Sets one prop on a level hill, brings the truck to it and checks what the prop does and what a
 * restart puts back. The placement is written as JSON, raced as a level, and the prop made for the
 * player's lane is then fetched from the section. Tests step the game until a state of the prop
 * changes and measure time, speed or position from there. For restarts they call Reset on the
 * level in the middle of the action, and some then wait to see that nothing of the last run goes
 * on.
 */
#include "Code/Game/Physics/PropObject.h"
#include "Code/Game/Physics/SpringMineController.h"
#include "Engine/Base/Names.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Effector2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Time.h"
#include "Tests/Code/Game/Level/SetPieceFixture.h"

namespace Axle {
namespace {

class LevelPropTest : public SetPieceTest {
protected:
    /// A level hill of the length with one prop placement on it.
    static std::string HillWith(float length, std::string_view type, float x, const std::string& extra = {}) {
        // Noise is overridden with an amplitude of 0 so that the ground stays flat under the prop.
        // Any extra text is JSON members without a leading comma, since the comma is added here;
        // doubled braces are how fmt writes a single one.
        return Hill(length, 0.0f,
                    fmt::format(R"("noiseOverride": true, "noiseAmplitude": 0,
                                   "props": [{{ "type": "{}", "position": [{}, 0, 0]{} }}])",
                                type, x, extra.empty() ? "" : ", " + extra));
    }

    /// The prop of the player's lane made for the first placement of the section.
    static PropObject& PlacedProp(const Level& level, int section = 0) {
        // The section must exist and hold a placement: at(0) throws when it has no props, but the
        // section index itself is not checked.
        return *level.Sections()[static_cast<std::size_t>(section)].m_props.at(0).m_propInstancePlayer;
    }
};

TEST_F(LevelPropTest, ABarrelBlowsUpTwoSecondsAfterTheTouchAndKillsWithinItsRange) {
    const Ref<Level> level = Race({HillWith(80.0f, "ExplosiveIncendiary", 20.0f)});
    PropObject& barrel = PlacedProp(*level);
    // The truck keeps pushing the barrel along until it goes off.
    float lit = -1.0f;
    ASSERT_TRUE(Drive(
        [&] {
            // The time is taken at the first sight of the lit barrel; -1 stands for not lit yet,
            // and later steps leave the value alone.
            if (lit < 0.0f && barrel.IsTriggered()) {
                lit = Time::Now();
            }
            return barrel.HasExploded();
        },
        20.0));
    EXPECT_NEAR(Time::Now() - lit, 2.0f, 0.05f) << "its fuse";
    EXPECT_FALSE(barrel.Master()->IsActive()) << "the barrel is gone";
    ASSERT_TRUE(StepUntil([&] { return Micro().IsDead(); }, 2.0)) << "the truck pinned beside it dies";
    EXPECT_EQ(Micro().CauseOfDeath(), Player::CauseOfDeath::Exploded);

    Step(25);
    level->Reset();
    Step();
    EXPECT_FALSE(Micro().IsDead());
    EXPECT_FALSE(barrel.HasExploded());
    EXPECT_FALSE(barrel.IsTriggered());
    EXPECT_TRUE(barrel.Master()->IsActive()) << "back where it stood";
    // The truck pushed the barrel along before the blast, so being at 20 again shows that the
    // restart moved it back.
    EXPECT_NEAR(barrel.Master()->GetTransform().Position().x, 20.0f, 1e-3f);
    EXPECT_FALSE(barrel.KillZone()->IsEnabled());
}

TEST_F(LevelPropTest, AShockwaveBarrelThrowsTheTruckButSparesIt) {
    const Ref<Level> level = Race({HillWith(80.0f, "ExplosiveShockwave", 20.0f)});
    PropObject& barrel = PlacedProp(*level);
    EXPECT_FALSE(barrel.KillZone()) << "it kills nobody";
    ASSERT_TRUE(Drive([&] { return barrel.HasExploded(); }, 20.0));
    float fastest = 0.0f;
    // This is meant to run out of time: the predicate stays false while the truck lives, so the
    // speed is sampled through the whole second after the blast.
    EXPECT_FALSE(StepUntil(
        [&] {
            fastest = std::max(fastest, glm::length(Velocity()));
            return Micro().IsDead();
        },
        1.0));
    EXPECT_GT(fastest, 2.0f) << "the blast threw it";
}

TEST_F(LevelPropTest, ABarrelLitByTheTruckWhenTheRaceRestartsStandsArmed) {
    const Ref<Level> level = Race({HillWith(80.0f, "ExplosiveShockwave", 20.0f)});
    PropObject& barrel = PlacedProp(*level);
    ASSERT_TRUE(Drive([&] { return barrel.IsTriggered(); }, 20.0));
    level->Reset();
    // Gives a fuse or a touch left over from the last run time to show itself.
    Step(150);
    EXPECT_FALSE(barrel.IsTriggered()) << "the touch of the last run does not light it";
    EXPECT_FALSE(barrel.HasExploded());
}

TEST_F(LevelPropTest, ABarrelRestartedInItsBlastFlaresAgainTheNextTime) {
    const Ref<Level> level = Race({HillWith(80.0f, "ExplosiveShockwave", 20.0f)});
    PropObject& barrel = PlacedProp(*level);
    ASSERT_TRUE(barrel.ExplosionEffect());
    // The second turn is the real check: the effect was switched off by the restart and has to be
    // switched on and play again.
    for (const char* run : {"first", "after the restart"}) {
        ASSERT_TRUE(Drive([&] { return barrel.HasExploded(); }, 20.0)) << run;
        Step();
        EXPECT_TRUE(barrel.ExplosionEffect()->Owner().IsActive()) << run;
        EXPECT_TRUE(barrel.ExplosionEffect()->IsPlaying()) << run;
        level->Reset();
        Step();
        EXPECT_FALSE(barrel.ExplosionEffect()->Owner().IsActive()) << run;
    }
}

TEST_F(LevelPropTest, ASpringMineLaunchesATruckThatWaitsOnItAndArmsAgain) {
    const Ref<Level> level = Race({HillWith(60.0f, "PlatformC", 20.0f)});
    const Ref<SpringMineController> mine = PlacedProp(*level).Owner().FindInChildren<SpringMineController>();
    ASSERT_TRUE(mine);
    // The truck is set straight down over the mine instead of driving there, so it stays on the
    // plate while the mine counts.
    Micro().ResetPosition({20.0f, 0.5f + Micro().SpawnHeight()}, false);
    ASSERT_TRUE(StepUntil([&] { return mine->IsPrimed(); }, 2.0)) << "the truck on the plate primes it";
    const float primed = Time::Now();
    const float resting = At().y;
    ASSERT_TRUE(StepUntil([&] { return mine->IsDeployed(); }, 3.0));
    EXPECT_NEAR(Time::Now() - primed, 2.0f, 0.05f);
    float highest = resting;
    // The predicate also records the height at every step, and the limit of 6 seconds leaves room
    // for the five the mine stays deployed.
    ASSERT_TRUE(StepUntil(
        [&] {
            highest = std::max(highest, At().y);
            return !mine->IsDeployed();
        },
        6.0));
    // Counted from the priming, not the launch: 2 seconds of fuse and 5 seconds deployed make 7.
    EXPECT_NEAR(Time::Now() - primed, 7.0f, 0.1f) << "armed again five seconds after the launch";
    EXPECT_GT(highest, resting + 0.8f) << "the truck was thrown up";
    EXPECT_FALSE(mine->Spring()->IsEnabled());
}

TEST_F(LevelPropTest, ARestartArmsASpringMineThatWasCountingOrHadLaunched) {
    const Ref<Level> level = Race({HillWith(60.0f, "PlatformC", 20.0f)});
    const Ref<SpringMineController> mine = PlacedProp(*level).Owner().FindInChildren<SpringMineController>();
    ASSERT_TRUE(mine);
    // The first turn restarts while the mine is primed, the second once it has launched. Both
    // start by putting the truck back on the plate, as the restart took it away.
    for (const bool launched : {false, true}) {
        Micro().ResetPosition({20.0f, 0.5f + Micro().SpawnHeight()}, false);
        ASSERT_TRUE(StepUntil([&] { return launched ? mine->IsDeployed() : mine->IsPrimed(); }, 4.0)) << launched;
        level->Reset();
        Step();
        EXPECT_FALSE(mine->IsPrimed()) << launched;
        EXPECT_FALSE(mine->IsDeployed()) << launched;
        EXPECT_FALSE(mine->Spring()->IsEnabled()) << launched;
        Step(150);
        EXPECT_FALSE(mine->IsDeployed()) << "no launch left over from the last run, " << launched;
    }
}

TEST_F(LevelPropTest, AFanBlowsTheTruckBackAndTurnsItsBlades) {
    const Ref<Level> level = Race({HillWith(120.0f, "Fan", 70.0f)});
    PropObject& fan = PlacedProp(*level);
    ASSERT_TRUE(fan.TruckWind());
    EXPECT_FLOAT_EQ(fan.TruckWind()->ForceMagnitude(), 150.0f) << "the Micro's wind scale of 300 on 0.5";
    // The same wind scale with a further factor for the antenna: 0.02 * 300 * 0.5 = 3.
    EXPECT_FLOAT_EQ(fan.AntennaWind()->ForceMagnitude(), 0.02f * 300.0f * 0.5f);
    // Coasting from full speed: over the last metres before the wind, and as far again inside it (from x 49).
    ASSERT_TRUE(Drive([&] { return At().x > 37.0f; }));
    const float before = Velocity().x;
    // Both stretches are 10 m long, 37 to 47 and 47 to 57, so their losses of speed can be
    // compared. The wind begins at 49, so the second has 8 m of it.
    ASSERT_TRUE(StepUntil([&] { return At().x > 47.0f; }, 5.0));
    const float entering = Velocity().x;
    ASSERT_TRUE(StepUntil([&] { return At().x > 57.0f; }, 5.0));
    EXPECT_LT(before - entering, 0.5f) << "the truck rolls freely in still air";
    EXPECT_GT(entering - Velocity().x, 2.0f) << "the wind slows it from " << entering;
    // Kept as a copy, so that it still holds the old rotation after the step.
    const Quat blades = fan.Owner().FindChild("Body/Blades")->GetTransform().LocalRotation();
    Step();
    EXPECT_NE(fan.Owner().FindChild("Body/Blades")->GetTransform().LocalRotation(), blades);
}

TEST_F(LevelPropTest, LooseAndWaitingPropsStandAgainAfterARestart) {
    const Ref<Level> level = Race({HillWith(80.0f, "Ball", 20.0f, R"("waitForTrigger": true, "triggerDistance": -8)")});
    PropObject& ball = PlacedProp(*level);
    EXPECT_TRUE(ball.Body()->IsKinematic()) << "it waits for a truck";
    const Vec3 stood = ball.Master()->GetTransform().Position();
    ASSERT_TRUE(Drive([&] { return ball.IsActivated(); }, 20.0));
    // The trigger distance of -8 from the ball at 20 puts the line at 12, and the check allows the
    // truck a metre beyond it.
    EXPECT_LT(At().x, 13.0f) << "released at its trigger line";
    EXPECT_FALSE(ball.Body()->IsKinematic());
    ASSERT_TRUE(Drive([&] { return At().x > 40.0f; }));
    // The ball must really have moved, or finding it in its old place after the restart would show
    // nothing.
    EXPECT_GT(ball.Master()->GetTransform().Position().x, stood.x + 3.0f) << "knocked along";

    level->Reset();
    // At once: a restart comes between two steps, and a move left for the next step to take from the transform
    // can be lost to the frame's drawing.
    EXPECT_NEAR(glm::distance(ball.Body()->Position(), Vec2(stood)), 0.0f, 1e-3f) << "its body stands again";
    Step();
    EXPECT_NEAR(glm::distance(ball.Master()->GetTransform().Position(), stood), 0.0f, 1e-3f);
    EXPECT_TRUE(ball.Body()->IsKinematic());
    EXPECT_FALSE(ball.IsActivated());
}

} // namespace
} // namespace Axle
