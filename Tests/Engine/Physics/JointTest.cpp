/*
 * Checks wheel, hinge and spring joints by the motion they allow and the forces they report. Each
 * test puts a joint on a body's object; without a connected body it ties that body to the world.
 * The tests then step and compare speeds, angles, anchors or reaction forces with simple
 * mechanics. The fixture adds a hanging spring and a way to time its swing. Several tests also
 * switch joints or bodies off and on and check IsHolding after each change.
 */
#include "Tests/Engine/Physics/PhysicsTest.h"

namespace Axle {
namespace {

class JointTest : public PhysicsTest {
protected:
    /// A weight hanging from the world on a vertical wheel spring, at rest at the anchor.
    Ref<WheelJoint2D> Hang(Ref<RigidBody2D> weight, float frequency) {
        const Ref<WheelJoint2D> joint = weight->Owner().Add<WheelJoint2D>();
        // Zero damping keeps the weight swinging long enough for Period to time it, and 90 degrees
        // makes the spring vertical.
        joint->SetSuspension({frequency, 0.0f, 90.0f});
        return joint;
    }

    /// Seconds between the next two highest points of the weight's swing.
    float Period(const Ref<RigidBody2D>& weight) {
        std::vector<int> tops;
        float last = weight->Velocity().y;
        for (int i = 0; i < 500 && tops.size() < 2; ++i) {
            Step();
            const float now = weight->Velocity().y;
            // The top of a swing is where the vertical velocity turns from positive to zero or
            // below.
            if (last > 0.0f && now <= 0.0f) {
                tops.push_back(i);
            }
            last = now;
        }
        // Tops found at steps 40 and 90 give 50 * 0.02 = 1.0 s. The result is exact only to a
        // step, hence the callers' tolerance of 0.05. Fewer than two tops within 500 steps give 0,
        // which fails their checks.
        return tops.size() == 2 ? (tops[1] - tops[0]) * 0.02f : 0.0f;
    }
};

TEST_F(JointTest, SuspensionKeepsItsFrequencyWhenTheMassChanges) {
    const Ref<RigidBody2D> weight = Ball("Weight", {0.0f, 0.0f});
    // Nothing pushes the weight: it starts at the anchor, and gravity alone sets it swinging.
    Hang(weight, 1.0f);
    EXPECT_NEAR(Period(weight), 1.0f, 0.05f);
    // With a fixed stiffness, eight times the mass would stretch the period by the square root of
    // 8, to about 2.8 s. It must stay at 1 s, so the stiffness has to follow the mass.
    weight->SetMass(8.0f);
    weight->SetVelocity({0.0f, 2.0f});
    EXPECT_NEAR(Period(weight), 1.0f, 0.05f);
}

TEST_F(JointTest, RigidSuspensionStaysStable) {
    Line("Ground", {{-50.0f, 0.0f}, {50.0f, 0.0f}});
    const Ref<RigidBody2D> shell = Box("Shell", {0.0f, 1.2f}, {3.0f, 0.5f}, 1.5f);
    for (const float x : {-1.0f, 1.0f}) {
        // The wheel has a thirtieth of the shell's mass, a hard ratio for a solver to keep stable.
        const Ref<RigidBody2D> wheel = Ball("Wheel", {x, 0.5f}, 0.5f, 0.05f);
        const Ref<WheelJoint2D> joint = shell->Owner().Add<WheelJoint2D>();
        // The shell starts at 1.2, so the anchor is at 1.2 - 0.7 = 0.5, exactly the wheel's
        // centre, and the suspension starts without any travel.
        joint->SetAnchor({x, -0.7f});
        joint->SetConnectedBody(wheel);
        // A frequency of 10000 is far above the 50 steps per second, so the spring acts as a rigid
        // link.
        joint->SetSuspension({10000.0f, 10000.0f, 90.0f});
        joint->SetMotor({-720.0f, 50.0f});
    }
    float largest = 0.0f;
    for (int i = 0; i < 250; ++i) {
        Step();
        for (const Ref<WheelJoint2D>& joint : shell->Owner().FindAll<WheelJoint2D>()) {
            largest = std::max(largest, std::abs(joint->JointTranslation()));
        }
        // std::max keeps its first argument when the second is NaN, so a blown-up simulation would
        // not show in largest. This check stops the test at once instead.
        ASSERT_TRUE(std::isfinite(shell->Position().x));
    }
    EXPECT_LT(largest, 0.02f);
    EXPECT_GT(shell->Position().x, 5.0f);
    EXPECT_NEAR(shell->Rotation(), 0.0f, 2.0f);
}

TEST_F(JointTest, MotorsRunInDegreesPerSecond) {
    const Ref<RigidBody2D> frame = Box("Frame", {0.0f, 0.0f}, {1.0f, 1.0f});
    frame->SetBodyType(BodyType2D::Static);
    const Ref<RigidBody2D> wheel = Ball("Wheel", {0.0f, 0.0f});
    // Keeps gravity out of the test, so the motor alone sets the wheel's motion.
    wheel->SetGravityScale(0.0f);
    const Ref<WheelJoint2D> axle = frame->Owner().Add<WheelJoint2D>();
    axle->SetConnectedBody(wheel);
    axle->SetMotor({-360.0f, 1000.0f});
    Step(50);
    EXPECT_NEAR(wheel->AngularVelocity(), -360.0f, 0.5f);
    EXPECT_NEAR(axle->JointSpeed(), -360.0f, 0.5f);

    const Ref<RigidBody2D> arm = Box("Arm", {5.0f, 0.0f}, {2.0f, 0.2f});
    arm->SetGravityScale(0.0f);
    // There is no connected body, so the other side of the hinge is the world. The motor's speed
    // is that of the world relative to the arm, and the arm itself turns the opposite way.
    const Ref<HingeJoint2D> hinge = arm->Owner().Add<HingeJoint2D>();
    hinge->SetMotor({90.0f, 1000.0f});
    hinge->SetUseMotor(true);
    Step(50);
    EXPECT_NEAR(arm->AngularVelocity(), -90.0f, 0.5f) << "the world turns at +90 relative to the arm";
    // 90 degrees per second for 50 steps, one second, is about 90 degrees. The sign is left out of
    // the check.
    EXPECT_NEAR(std::abs(hinge->JointAngle()), 90.0f, 2.0f);
}

TEST_F(JointTest, JointsSwitchOffAndTakeHoldAgainWhereTheyAre) {
    const Ref<RigidBody2D> plank = Box("Plank", {0.0f, 0.0f}, {1.0f, 0.2f});
    const Ref<HingeJoint2D> hinge = plank->Owner().Add<HingeJoint2D>();
    hinge->SetAnchor({-0.5f, 0.0f});
    Step(10);
    EXPECT_TRUE(hinge->IsHolding());
    EXPECT_NEAR(plank->PointToWorld({-0.5f, 0.0f}).y, 0.0f, k_tolerance);

    hinge->SetEnabled(false);
    Step(10);
    EXPECT_FALSE(hinge->IsHolding());
    EXPECT_LT(plank->Position().y, -0.5f);

    // Puts the plank level at a new place, so the expected anchor is simple to work out: 3 - 0.5 =
    // 2.5 and -1.
    plank->SetVelocity({0.0f, 0.0f});
    plank->SetPosition({3.0f, -1.0f});
    plank->SetRotation(0.0f);
    hinge->SetEnabled(true);
    // Read before another step: enabling the hinge must take the anchor from the present pose at
    // once. Keeping the old one would pull the plank back to its first pivot.
    EXPECT_NEAR(hinge->ConnectedAnchor().x, 2.5f, 1e-4f);
    EXPECT_NEAR(hinge->ConnectedAnchor().y, -1.0f, 1e-4f);
    Step(10);
    EXPECT_NEAR(plank->PointToWorld({-0.5f, 0.0f}).x, 2.5f, k_tolerance);
    EXPECT_NEAR(plank->PointToWorld({-0.5f, 0.0f}).y, -1.0f, k_tolerance);
}

TEST_F(JointTest, AJointToAnInactiveBodyWaitsForIt) {
    const Ref<RigidBody2D> anchor = Box("Anchor", {0.0f, 0.0f}, {0.5f, 0.5f});
    anchor->SetBodyType(BodyType2D::Static);
    const Ref<RigidBody2D> weight = Ball("Weight", {0.0f, -2.0f});
    weight->Owner().SetActive(false);
    const Ref<SpringJoint2D> rope = anchor->Owner().Add<SpringJoint2D>();
    rope->SetConnectedBody(weight);
    // With frequency 0 the joint must hold its length rather than stretch, so the weight stays at
    // -2.
    rope->SetFrequency(0.0f);
    Step(5);
    EXPECT_FALSE(rope->IsHolding());
    EXPECT_EQ(rope->ReactionForce(), Vec2(0.0f));
    weight->Owner().SetActive(true);
    Step(50);
    EXPECT_TRUE(rope->IsHolding());
    EXPECT_NEAR(weight->Position().y, -2.0f, k_tolerance);
    EXPECT_NEAR(glm::length(rope->ReactionForce()), 9.81f, 0.2f) << "the rope carries the weight";
    weight->Owner().SetActive(false);
    Step();
    EXPECT_FALSE(rope->IsHolding());
}

TEST_F(JointTest, AJointToItsOwnBodyIsRefused) {
    const Ref<RigidBody2D> plank = Box("Plank", {0.0f, 0.0f}, {1.0f, 0.2f});
    const Ref<HingeJoint2D> hinge = plank->Owner().Add<HingeJoint2D>();
    hinge->SetConnectedBody(plank);
    Step();
    EXPECT_FALSE(hinge->IsHolding());
    EXPECT_EQ(Logged("cannot join a body to itself"), 1);
}

TEST_F(JointTest, ReactionForcesAreReadableAndBreakJoints) {
    // The hinge sits at the ball's centre, so the ball does not swing and the reaction is just its
    // weight, 2 * 9.81 = 19.62 N.
    const Ref<RigidBody2D> weight = Ball("Weight", {0.0f, 0.0f}, 0.5f, 2.0f);
    const Ref<HingeJoint2D> hinge = weight->Owner().Add<HingeJoint2D>();
    Step(20);
    EXPECT_NEAR(glm::length(hinge->ReactionForce()), 2.0f * 9.81f, 0.2f);
    // Below the 19.62 N already carried, so the next step has to break the hinge, which shows as a
    // disabled joint.
    hinge->SetBreakForce(15.0f);
    Step();
    EXPECT_FALSE(hinge->IsEnabled());
}

// A drawbridge turns its deck by moving the far anchor of its spring every step.
TEST_F(JointTest, ASpringAnchorCanMoveEveryStep) {
    const Ref<RigidBody2D> deck = Box("Deck", {5.0f, 0.0f}, {10.0f, 0.5f});
    const Ref<HingeJoint2D> hinge = deck->Owner().Add<HingeJoint2D>();
    // The deck is 10 long and centred at x = 5, so this end is at the origin and the spring's end
    // starts at (10, 0).
    hinge->SetAnchor({-5.0f, 0.0f});
    const Ref<SpringJoint2D> spring = deck->Owner().Add<SpringJoint2D>();
    spring->SetAnchor({5.0f, 0.0f});
    spring->SetFrequency(5.0f);
    spring->SetDampingRatio(1.0f);
    // With length 0 the spring pulls the deck's far end right onto the moving anchor.
    spring->SetDistance(0.0f);
    for (int i = 0; i <= 150; ++i) {
        // The target climbs 0.9 degrees per step along a circle of radius 10, reaches 90 at step
        // 100 and stays there, which gives the deck 50 steps to catch up.
        const float angle = std::min(i, 100) * 0.9f * k_degreesToRadians;
        spring->SetConnectedAnchor({10.0f * std::cos(angle), 10.0f * std::sin(angle)});
        Step();
    }
    EXPECT_NEAR(deck->Rotation(), 90.0f, 3.0f);
}

} // namespace
} // namespace Axle
