#include "Engine/Scene/Time.h"
#include "Tests/Engine/Physics/PhysicsTest.h"

namespace Axle {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, MassAndCentreOfMassOutliveTypeAndColliderChanges) {
    const Ref<RigidBody2D> body = Box("Body", {0.0f, 0.0f}, {2.0f, 1.0f});
    body->SetMass(3.0f);
    body->SetCentreOfMass({0.5f, -0.25f});
    const float inertia = body->Inertia();
    for (int i = 0; i < 3; ++i) {
        body->SetKinematic(true);
        Step();
        body->SetKinematic(false);
        Step();
    }
    body->Owner().Add<CircleCollider2D>()->SetOffset({-1.0f, 0.0f});
    body->SetFixedRotation(true);
    body->SetFixedRotation(false);
    Step();
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_EQ(body->CentreOfMass(), Vec2(0.5f, -0.25f));
    EXPECT_GT(body->Inertia(), inertia) << "the new collider adds to the spread of the mass";
    body->ResetCentreOfMass();
    EXPECT_LT(body->CentreOfMass().x, 0.0f) << "the centroid moves towards the circle";
}

// The game switches a body to kinematic and back within one step all the time; the body must not lose its
// ground contact, or anything that senses the ground would see it in the air for a step.
TEST_F(BodyTest, SwitchingKinematicAndBackKeepsContactsAndReports) {
    Line("Ground", {{-5.0f, 0.0f}, {5.0f, 0.0f}});
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.5f});
    const Ref<ContactLog> log = ball->Owner().Add<ContactLog>();
    Step(20);
    log->lines.clear();
    for (int i = 0; i < 20; ++i) {
        ball->SetKinematic(true);
        ball->SetMass(2.0f);
        ball->SetKinematic(false);
        Step();
    }
    EXPECT_EQ(log->Count("stay Ground"), 20);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.01f);
}

TEST_F(BodyTest, ARealTypeChangeStillTouchesTheGroundInItsFirstStep) {
    Line("Ground", {{-5.0f, 0.0f}, {5.0f, 0.0f}});
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.5f});
    const Ref<ContactLog> log = ball->Owner().Add<ContactLog>();
    Step(20);
    ball->SetKinematic(true);
    Step(5);
    log->lines.clear();
    ball->SetKinematic(false);
    Step();
    EXPECT_EQ(log->lines.size(), 1u);
}

TEST_F(BodyTest, AMoveInDepthAloneLeavesTheBodyAlone) {
    const Ref<SceneObject> truck = SceneObject::Create("Truck");
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 10.0f});
    ball->Owner().SetParent(truck);
    ball->SetGravityScale(0.0f);
    ball->SetAngularDrag(0.0f);
    ball->SetVelocity({1.0f, 2.0f});
    ball->SetAngularVelocity(90.0f);
    Step(3);
    const Vec2 position = ball->Position();
    const float rotation = ball->Rotation();
    truck->GetTransform().SetPosition({0.0f, 0.0f, 3.9f});
    ball->GetTransform().SetLocalPosition(ball->GetTransform().LocalPosition() + Vec3(0.0f, 0.0f, -1.0f));
    Step();
    EXPECT_NEAR(ball->Position().x, position.x + 0.02f, 1e-5f);
    EXPECT_NEAR(ball->Position().y, position.y + 0.04f, 1e-5f);
    EXPECT_NEAR(ball->Rotation(), rotation + 1.8f, 1e-3f);
    EXPECT_EQ(ball->Velocity(), Vec2(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().z, 2.9f);
}

TEST_F(BodyTest, MovingTheTransformOrItsParentTeleportsTheBody) {
    const Ref<SceneObject> truck = SceneObject::Create("Truck");
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.0f});
    ball->Owner().SetParent(truck);
    ball->SetGravityScale(0.0f);
    Step();
    truck->GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    Step();
    EXPECT_NEAR(ball->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(ball->Position().y, 1.0f, 1e-5f);
    ball->GetTransform().SetEuler({0.0f, 0.0f, 30.0f});
    Step();
    EXPECT_NEAR(ball->Rotation(), 30.0f, 1e-3f);
}

TEST_F(BodyTest, InterpolatedBodiesAreDrawnBetweenSteps) {
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.0f});
    ball->SetGravityScale(0.0f);
    ball->SetInterpolation(Interpolation2D::Interpolate);
    ball->SetVelocity({10.0f, 0.0f});
    Step(2);
    const float stepped = ball->Position().x;
    World::Get().RunFrame(0.01);
    const float fraction = Time::StepFraction();
    const float drawn = ball->GetTransform().Position().x;
    ASSERT_GT(fraction, 0.0f);
    EXPECT_NEAR(drawn, stepped - 0.2f * (1.0f - fraction), 1e-4f) << "a step moves it 0.2";
    EXPECT_EQ(ball->Position().x, stepped);
    Step(3);
    EXPECT_NEAR(ball->Velocity().x, 10.0f, 1e-4f) << "drawing never feeds back into the physics";
}

// A restart moves bodies by their transforms between two steps; drawing the interpolated ones in between must not
// make the others forget the move.
TEST_F(BodyTest, AMoveGivenBetweenStepsOutlivesTheDrawingOfInterpolatedBodies) {
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.0f});
    ball->SetGravityScale(0.0f);
    ball->SetInterpolation(Interpolation2D::Interpolate);
    ball->SetVelocity({10.0f, 0.0f});
    const Ref<RigidBody2D> box = Box("Box", {5.0f, 0.0f}, {1.0f, 1.0f});
    box->SetGravityScale(0.0f);
    Step(2);
    box->GetTransform().SetPosition({8.0f, 1.0f, 0.0f});
    World::Get().RunFrame(0.01);
    Step();
    EXPECT_NEAR(glm::distance(box->Position(), Vec2(8.0f, 1.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(Vec2(box->GetTransform().Position()), Vec2(8.0f, 1.0f)), 0.0f, 1e-4f);
}

// The recorded ghost: a kinematic body driven along a path, with dynamic wheels hanging from it on springs.
TEST_F(BodyTest, KinematicMovesLandExactlyAndCarryHangingWheels) {
    const Ref<RigidBody2D> shell = Box("Shell", {0.0f, 3.0f}, {3.0f, 0.5f});
    shell->SetBodyType(BodyType2D::Kinematic);
    const Ref<RigidBody2D> wheel = Ball("Wheel", {1.0f, 2.5f}, 0.4f, 0.2f);
    const Ref<WheelJoint2D> joint = shell->Owner().Add<WheelJoint2D>();
    joint->SetAnchor({1.0f, -0.5f});
    joint->SetConnectedBody(wheel);
    joint->SetSuspension({8.0f, 0.7f, 90.0f});
    for (int i = 1; i <= 100; ++i) {
        const Vec2 target{i * 0.2f, 3.0f + std::sin(i * 0.05f)};
        shell->MovePosition(target);
        shell->MoveRotation(i * 3.0f);
        Step();
        ASSERT_EQ(shell->Position(), target) << "step " << i;
        ASSERT_NEAR(shell->Rotation(), i * 3.0f, 1e-3f);
    }
    EXPECT_LT(glm::distance(wheel->Position(), shell->PointToWorld({1.0f, -0.5f})), 0.3f);
    EXPECT_NEAR(shell->Velocity().x, 0.0f, 1e-6f) << "a move's velocity lasts one step";
}

TEST_F(BodyTest, FrictionChangesReachLiveContacts) {
    Line("Slope", {{-10.0f, 5.0f}, {10.0f, -5.0f}});
    const Ref<RigidBody2D> box = Box("Box", {0.0f, 0.6f}, {1.0f, 1.0f});
    box->SetRotation(-26.565f);
    const auto grip = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
    box->Owner().Find<BoxCollider2D>()->SetMaterial(grip);
    Step(50);
    const Vec2 resting = box->Position();
    Step(50);
    EXPECT_LT(glm::distance(box->Position(), resting), 0.01f);
    grip->SetFriction(0.0f);
    Step(50);
    EXPECT_GT(glm::distance(box->Position(), resting), 1.0f);
}

TEST_F(BodyTest, NonFiniteValuesAreRefusedWithAnError) {
    const Ref<RigidBody2D> ball = Ball("Ball", {1.0f, 2.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    ball->SetPosition({nan, 0.0f});
    ball->SetVelocity({0.0f, infinity});
    ball->SetAngularVelocity(nan);
    ball->AddForce({nan, nan});
    ball->SetMass(infinity);
    ball->SetCentreOfMass({nan, 0.0f});
    ball->MovePosition({infinity, 0.0f});
    EXPECT_EQ(Logged("non-finite"), 7);
    EXPECT_FALSE(Physics2D::Raycast({nan, 0.0f}, {0.0f, -1.0f}, 1.0f));
    Step(10);
    EXPECT_TRUE(std::isfinite(ball->Position().y));
    EXPECT_FLOAT_EQ(ball->Mass(), 1.0f);
    EXPECT_FLOAT_EQ(ball->Position().x, 1.0f);

    ball->GetTransform().SetPosition({nan, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(Logged("non-finite pose"), 1);
    EXPECT_TRUE(std::isfinite(ball->Position().x));
    const Ref<SceneObject> wall = SceneObject::Create("Wall");
    wall->Add<BoxCollider2D>();
    const int before = Logged("Wall: refused a non-finite transform");
    wall->GetTransform().SetLocalScale({infinity, 1.0f, 1.0f});
    Step();
    EXPECT_EQ(Logged("Wall: refused a non-finite transform"), before + 1);
    wall->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    Step();
    EXPECT_TRUE(Physics2D::Raycast({0.9f, 10.0f}, {0.0f, -1.0f}, 20.0f, LayerMask{1u})) << "whole again";
}

} // namespace
} // namespace Axle
