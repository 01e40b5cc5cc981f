/*
 * Whole trucks are driven here over ground built from a height function, using just the two
 * pedals, a pose to drop them from and the world's steps. A test lays its ground or posts first,
 * puts the truck on them, lets it settle for some steps where it needs to, and then reads pitch,
 * wheel contact, axles and position. Loops that drive or drop a truck mostly stop once it is dead,
 * so that a failure message tells where and how it ended. Pitch is in degrees, positive with the
 * nose up.
 */
#include "Code/Game/Physics/TankTrackController.h"
#include "Engine/Render/Renderer.h"
#include "Tests/Code/Game/Physics/RaceTruckFixture.h"

namespace Axle {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TruckHandlingTest : public RaceTruckTest {};

float Flat(float /*x*/) {
    return 0.0f;
}

TEST_F(TruckHandlingTest, StandsOnItsSpringsWithSomeSag) {
    Ground(-50.0f, 50.0f, Flat);
    const Ref<TruckController> truck = Micro();
    Step(150);
    EXPECT_FALSE(truck->IsDead());
    EXPECT_TRUE(WheelsDown(*truck, true) && WheelsDown(*truck, false));
    EXPECT_NEAR(Pitch(*truck), 0.0f, 1.0f);
    // The ground is at height 0, so the drop from the spawn height is how far the springs have
    // given. The lower bound catches rigid springs, the upper one springs too weak to carry the
    // body.
    const float sag = truck->SpawnHeight() - truck->RigidBodyNear()->Position().y;
    EXPECT_GT(sag, 0.04f) << "the springs give";
    EXPECT_LT(sag, 0.25f) << "but hold the body well off the tyres";
}

TEST_F(TruckHandlingTest, TheTankKeepsItsAxlesAndItsTracksScrollAsFastAsTheGroundGoesBy) {
    Ground(-50.0f, 150.0f, Flat);
    const Ref<TruckController> tank = Shipped("TankTruck");
    Step(5);
    // Dropped from 4 m with the nose 20 degrees low, so that the axles take a hard, uneven
    // landing.
    Pose(*tank, {-5.0f, 4.0f}, -20.0f);
    Step(100);
    for (const TruckController::Axle& axle : tank->Axles()) {
        EXPECT_FALSE(axle.broken) << "a tracked truck's axles hold however it lands";
        EXPECT_TRUE(axle.wheelRight->IsActiveSelf() && axle.wheelLeft->IsActiveSelf());
    }
    // These are asserts because the lines below index the list and use the controller.
    ASSERT_EQ(tank->TankTracks().size(), 2u);
    const Ref<TankTrackController> track = tank->TankTracks()[0]->Owner().Find<TankTrackController>();
    ASSERT_TRUE(track && track->IsEnabled()) << "the track found its wheels, mesh and material";
    EXPECT_EQ(tank->TankTracks()[0]->BlendShapeCount(), 2);

    // One scroll cycle moves the links on by one pitch: 28 links round 2.4 m between the drive wheels, 0.415 m
    // round each. Counted only while the links move on by less than half a pitch a frame, beyond which a frame
    // cannot tell forward from back.
    const float pitch = 2.0f * (2.4f + k_pi * 0.415f) / 28.0f;
    float travelled = 0.0f;
    float scrolled = 0.0f;
    for (int i = 0; i < 150; ++i) {
        const float x = tank->PlayerPosition();
        const float scroll = track->Scroll();
        tank->SetRightInput(true);
        Step();
        const float moved = tank->PlayerPosition() - x;
        // 0.4 of a pitch, about 0.106 m a frame, stays clear of the half pitch at which the wrap
        // below becomes ambiguous.
        if (moved / pitch < 0.4f) {
            travelled += moved;
            // The scroll wraps at 1, so a fall of more than half a cycle is a step forward across
            // the wrap: from 0.95 to 0.10 counts as -0.85 + 1 = 0.15.
            scrolled += track->Scroll() - scroll + (track->Scroll() < scroll - 0.5f ? 1.0f : 0.0f);
        }
    }
    // Divides below, and a shorter way would be too little to judge the ratio by.
    ASSERT_GT(travelled, 1.0f);
    EXPECT_NEAR(scrolled * pitch / travelled, 1.0f, 0.15f) << "the bottom run keeps still on the ground";
}

TEST_F(TruckHandlingTest, FullGasOnASlopeLiftsTheNose) {
    constexpr float k_slope = 0.6f; // about 31 degrees
    Ground(-50.0f, 120.0f, [](float x) { return x < 0.0f ? 0.0f : x * k_slope; });
    const Ref<TruckController> truck = Micro({-4.0f, 0.0f});
    Step(25);
    const WheelJoint2D& front = *truck->Axles()[0].wheelJointRight;
    // Taken after the truck has settled on the flat, as the measure for how much load the front
    // springs lose on the slope.
    const float restingLoad = front.JointTranslation();
    float steepestOnFlat = 0.0f;
    float steepest = 0.0f;
    float lightestFront = restingLoad;
    for (int i = 0; i < 250 && !truck->IsDead(); ++i) {
        truck->SetRightInput(true);
        Step();
        // Between -1.5 and 4 the truck straddles the foot of the slope, so its pitch there counts
        // for neither part.
        if (truck->PlayerPosition() < -1.5f) {
            steepestOnFlat = std::max(steepestOnFlat, Pitch(*truck));
        } else if (truck->PlayerPosition() > 4.0f) {
            steepest = std::max(steepest, Pitch(*truck));
            lightestFront = std::min(lightestFront, front.JointTranslation());
        }
    }
    // The slope is about 31 degrees, so the nose has to pass about 36 to count as lifted off it.
    const float slopeDegrees = std::atan(k_slope) * k_radiansToDegrees;
    EXPECT_LT(steepestOnFlat, 10.0f) << "on the flat the truck only squats";
    EXPECT_GT(steepest, slopeDegrees + 5.0f) << "on the slope the nose rises off it";
    EXPECT_LT(lightestFront, 0.1f * restingLoad) << "until the front springs carry nothing";
    EXPECT_FALSE(truck->IsDead()) << "without flipping over";
    EXPECT_GT(truck->PlayerPosition(), 20.0f) << "and it climbs";
}

TEST_F(TruckHandlingTest, AJumpCanBeLevelledInTheAir) {
    Ground(-50.0f, 80.0f, Flat);
    const Ref<TruckController> truck = Micro();
    Step(5);
    Pose(*truck, {10.0f, 9.0f}, 35.0f);
    // One step in the air first, so that the loop does not start from wheel contacts of the time
    // before the pose.
    Step();
    bool levelled = false;
    // Also ends at 1.2 m, before the landing itself can bring the truck level and pass for the
    // work of the pedals.
    while (!truck->AreWheelsGrounded() && truck->RigidBodyNear()->Position().y > 1.2f) {
        const float pitch = Pitch(*truck);
        // The left pedal brings the nose down and the right one brings it up. Within 2 degrees of
        // level neither is pressed, so the truck is not rocked back and forth.
        truck->SetLeftInput(pitch > 2.0f);
        truck->SetRightInput(pitch < -2.0f);
        Step();
        levelled |= std::abs(Pitch(*truck)) < 4.0f;
    }
    EXPECT_TRUE(levelled) << "the pedals turn the truck in the air";
    // The loop may end with a pedal still pressed, which would drive the truck on through the
    // landing.
    truck->SetLeftInput(false);
    truck->SetRightInput(false);
    Step(100);
    EXPECT_FALSE(truck->IsDead()) << "and it lands on its wheels";
    EXPECT_NEAR(Pitch(*truck), 0.0f, 3.0f);
}

TEST_F(TruckHandlingTest, ALandingOnTheRoofEndsTheRun) {
    Ground(-50.0f, 50.0f, Flat);
    const Ref<TruckController> truck = Micro();
    Step(5);
    Pose(*truck, {0.0f, 5.0f}, 180.0f);
    // The message prints the pitch, which tells a truck that rolled back onto its wheels from one
    // that lay on its roof unharmed.
    ASSERT_TRUE(StepUntil([&] { return truck->IsDead(); }, 3.0)) << "pitch " << Pitch(*truck);
    EXPECT_TRUE(std::ranges::any_of(truck->AntennaSections(), [](const Ref<AntennaSection>& s) {
        return s->IsBroken();
    })) << "the mascot's antenna snapped";
}

// One fall onto flat ground. The height is counted from where the body stands at rest, the pitch
// is in degrees with the nose up positive, and the speed is along +x.
struct Drop {
    const char* what;
    float height;
    float pitch;
    float speed;
};

TEST_F(TruckHandlingTest, AnOrdinaryLandingNeverEndsTheRun) {
    const Drop k_drops[] = {
        {"flat from 4 m", 4.0f, 0.0f, 0.0f},
        {"nose high from 6 m at speed", 6.0f, 20.0f, 12.0f},
        {"nose low from 6 m at speed", 6.0f, -25.0f, 12.0f},
        {"on the rear wheels from 8 m", 8.0f, 40.0f, 8.0f},
    };
    Ground(-50.0f, 200.0f, Flat);
    // One truck takes the drops in turn, so it also has to come through each of them fit for the
    // next.
    const Ref<TruckController> truck = Micro();
    for (const Drop& drop : k_drops) {
        Pose(*truck, {0.0f, drop.height + truck->SpawnHeight()}, drop.pitch);
        // All bodies get the same velocity. Wheels left at another speed than the body would
        // strain the joints before the truck touches the ground.
        for (const Ref<RigidBody2D>& body : truck->Owner().FindAllInChildren<RigidBody2D>()) {
            body->SetVelocity({drop.speed, 0.0f});
        }
        for (int i = 0; i < 200 && !truck->IsDead(); ++i) {
            Step();
        }
        EXPECT_FALSE(truck->IsDead()) << drop.what << " at pitch " << Pitch(*truck) << ", x "
                                      << truck->PlayerPosition();
        EXPECT_TRUE(WheelsDown(*truck, true) && WheelsDown(*truck, false)) << drop.what;
        EXPECT_NEAR(Pitch(*truck), 0.0f, 3.0f) << drop.what;
    }
}

TEST_F(TruckHandlingTest, AnAxleBreaksWhenTheTruckComesDownOnItsWheels) {
    // Two posts that meet the tops of the wheels, where they stand out past the body, of a truck coming down upside
    // down, and nothing else.
    Block({1.6f, -0.5f}, {0.16f, 1.0f});
    Block({-1.6f, -0.5f}, {0.16f, 1.0f});
    const Ref<TruckController> truck = Micro();
    Step(5);
    Pose(*truck, {0.0f, 1.9f}, 180.0f);
    ASSERT_TRUE(StepUntil([&] { return truck->Axles()[0].broken || truck->Axles()[1].broken; }, 2.0));
    // Either axle may be the one to go, so the checks follow whichever broke.
    const TruckController::Axle& axle = truck->Axles()[truck->Axles()[0].broken ? 0 : 1];
    EXPECT_FALSE(axle.wheelLeft->IsActiveSelf()) << "its wheels come off";
    // The collider stays on with the radius of the bare axle in place of the wheel's.
    EXPECT_FLOAT_EQ(axle.wheelColliderLeft->Find<CircleCollider2D>()->Radius(), TruckController::k_axleRadius);

    truck->ResetPosition({-5.0f, 3.0f}, false);
    EXPECT_FALSE(axle.broken) << "a reset mends it";
    EXPECT_TRUE(axle.wheelLeft->IsActiveSelf());
}

// Flat out on the ground; in the air, the gas comes off when the nose is high and the brake goes on when it is very
// high: all a player has to know to keep the truck alive over a long run of crests.
TEST_F(TruckHandlingTest, RunsOverRollingHillsWithOnlyTheSimplestCare) {
    // Both waves are 0 at x = 0, so the hills join the flat without a step. They are steepest
    // there too, rising about 0.48 m a metre, and together never go higher than 3.1 m.
    const auto hills = [](float x) {
        return x < 0.0f ? 0.0f : 2.5f * std::sin(x * 2.0f * k_pi / 60.0f) + 0.6f * std::sin(x * 2.0f * k_pi / 17.0f);
    };
    Ground(-50.0f, 700.0f, hills);
    const Ref<TruckController> truck = Micro();
    bool flew = false;
    float widestDrift = 0.0f;
    for (int i = 0; i < 4000 && truck->PlayerPosition() < 600.0f && !truck->IsDead(); ++i) {
        // The near and the far side are separate bodies; the largest distance over the whole run
        // shows whether they were pulled apart even for a moment.
        widestDrift =
            std::max(widestDrift, glm::length(truck->RigidBodyNear()->Position() - truck->RigidBodyFar()->Position()));
        const bool air = !truck->AreWheelsGrounded();
        const float pitch = Pitch(*truck);
        // In the air there are three ranges: below 12 degrees the gas stays on, from 12 to 25 both
        // pedals are off, and above 25 the brake is on.
        truck->SetRightInput(!air || pitch < 12.0f);
        truck->SetLeftInput(air && pitch > 25.0f);
        Step();
        // Being off the ground is not enough, as a wheel may skip over a bump; the truck must also
        // be more than 1.5 m above the hill beneath it.
        flew |= air && truck->PlayerHeight() > hills(truck->PlayerPosition()) + 1.5f;
    }
    EXPECT_FALSE(truck->IsDead()) << "at x " << truck->PlayerPosition();
    EXPECT_GE(truck->PlayerPosition(), 600.0f);
    EXPECT_TRUE(flew) << "the crests throw it into the air";
    EXPECT_LT(widestDrift, 0.2f) << "the two sides of the truck stay together";
}

} // namespace
} // namespace Axle
