/*
 * Exercises the parts that let a truck feel the world, using plain circles and boxes in place of a
 * truck. Ground detectors turn contacts into slip, normal and death flags, collision detectors
 * tell whether a truck touches a prop, and antenna links break under load. What they report is
 * refreshed by physics steps, so the tests change velocities, positions or tags first, step, and
 * then read. The antenna tests build on the same fixture, adding a post that they move by hand to
 * shake or slam the link.
 */
#include "Code/Game/Physics/AntennaSection.h"
#include "Code/Game/Physics/GroundDetector.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class SensingTest : public WorldTest {
protected:
    // Both shapes are centred on the position and reach 0.5 up and down, so a body at height h has
    // its underside at h - 0.5.
    Ref<RigidBody2D> Body(std::string name, Vec2 at, bool circle = true) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->GetTransform().SetPosition({at, 0.0f});
        const Ref<RigidBody2D> body = object->Add<RigidBody2D>();
        if (circle) {
            object->Add<CircleCollider2D>()->SetRadius(0.5f);
        } else {
            object->Add<BoxCollider2D>()->SetSize({8.0f, 1.0f});
        }
        return body;
    }

    // The area has no rigid body and stays where it is put; the body under test is what moves in
    // or out.
    Ref<BoxCollider2D> Trigger(std::string tag, Vec2 at, Vec2 size) {
        const Ref<SceneObject> object = SceneObject::Create("Area");
        object->SetTag(std::move(tag));
        object->GetTransform().SetPosition({at, 0.0f});
        const Ref<BoxCollider2D> box = object->Add<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(true);
        return box;
    }
};

TEST_F(SensingTest, AWheelSlipsAgainstStillGroundButNotAgainstGroundThatCarriesIt) {
    const Ref<RigidBody2D> platform = Body("Platform", {0.0f, -0.5f}, false);
    // A kinematic platform keeps the velocity it is given and does not sink under the wheel. Its
    // top lies at -0.5 + 0.5 = 0, where the contact is expected.
    platform->SetBodyType(BodyType2D::Kinematic);
    const Ref<RigidBody2D> wheel = Body("Wheel", {0.0f, 0.5f});
    const Ref<GroundDetector> detector = wheel->Owner().Add<GroundDetector>();
    detector->SetWheel(true);
    Step(20);
    platform->SetVelocity({2.0f, 0.0f});
    // The wheel gets the platform's velocity without any spin, so their surfaces do not move
    // against each other.
    wheel->SetVelocity({2.0f, 0.0f});
    Step();
    EXPECT_TRUE(detector->IsGrounded());
    EXPECT_NEAR(glm::length(detector->Slip()), 0.0f, 0.05f) << "riding along is no slip";
    EXPECT_NEAR(detector->GroundNormal().y, 1.0f, 1e-3f);
    EXPECT_NEAR(detector->Contact().y, 0.0f, 0.02f);

    platform->SetVelocity({0.0f, 0.0f});
    wheel->SetVelocity({0.0f, 0.0f});
    wheel->SetAngularVelocity(-360.0f);
    Step();
    // 360 degrees a second are 2 pi radians, which at a radius of 0.5 make about 3.14 m/s at the
    // rim. Friction starts to slow the spin within the step, hence the wide tolerance.
    EXPECT_NEAR(glm::length(detector->Slip()), 2.0f * k_pi * 0.5f, 0.3f) << "a spin on still ground slips at rim speed";
}

TEST_F(SensingTest, AShellDetectorOnlyKnowsItTouched) {
    SceneObject::Create("Ground")->Add<BoxCollider2D>()->SetSize({20.0f, 1.0f});
    const Ref<RigidBody2D> shell = Body("Shell", {0.0f, 1.0f});
    // Left without SetWheel(true), the detector reports the body's own position as its contact and
    // leaves slip and normal at zero.
    const Ref<GroundDetector> detector = shell->Owner().Add<GroundDetector>();
    Step(30);
    EXPECT_TRUE(detector->IsGrounded());
    EXPECT_EQ(Vec2(detector->Contact()), shell->Position());
    EXPECT_EQ(detector->Slip(), Vec3(0.0f));
    EXPECT_EQ(detector->GroundNormal(), Vec3(0.0f));
}

TEST_F(SensingTest, ADeathTriggerIsFeltWhileInsideIt) {
    const Ref<RigidBody2D> body = Body("Truck", {0.0f, 0.0f});
    body->SetGravityScale(0.0f);
    const Ref<GroundDetector> detector = body->Owner().Add<GroundDetector>();
    Trigger(std::string(GroundDetector::k_ravineTag), {0.0f, 0.0f}, {2.0f, 2.0f});
    // A second trigger around the first makes sure that an area with another tag does not clear
    // the flag.
    Trigger("Scenery", {0.0f, 0.0f}, {3.0f, 3.0f});
    for (int i = 0; i < 5; ++i) {
        Step();
        // Checked after every step, because a flag set on entry alone would be lost in the later
        // ones.
        EXPECT_TRUE(detector->IsTouchingRavineDeathTrigger()) << "step " << i;
    }
    EXPECT_FALSE(detector->IsTouchingExplosionDeathTrigger());
    // The ravine area ends at x = 1 and the body's radius is 0.5, so at x = 10 it is well outside.
    body->SetPosition({10.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(detector->IsTouchingRavineDeathTrigger());
}

TEST_F(SensingTest, ACollisionDetectorTellsTheLastTouchAndForgetsWhenDisabled) {
    SceneObject::Create("Ground")->Add<BoxCollider2D>()->SetSize({20.0f, 1.0f});
    const Ref<RigidBody2D> prop = Body("Prop", {0.0f, 1.0f});
    const Ref<CollisionDetector> detector = prop->Owner().Add<CollisionDetector>();
    Step(20);
    EXPECT_FALSE(detector->Contact()) << "the ground is no truck";
    const Ref<RigidBody2D> truck = Body("Truck", {0.0f, 2.0f});
    // The tag is in place before the first step, so the first contact already counts as a truck's.
    truck->Owner().SetTag("TruckCollider");
    Step(20);
    // The prop touches the ground and the truck in every step; the last report of the two decides.
    const bool seen = detector->Contact();
    detector->SetEnabled(false);
    EXPECT_FALSE(detector->Contact());
    detector->SetEnabled(true);
    Step();
    // Compared with the earlier value instead of true, since the order of the two reports decides
    // which one it is.
    EXPECT_EQ(detector->Contact(), seen);
}

/// A link pinned to a post by a hinge and held up by a spring, as on a truck's roof, with ground to fall on.
constexpr std::string_view k_antenna = R"({
  "children": {
    "Post": { "position": [0, 3, 0], "RigidBody2D": { "bodyType": "Kinematic" },
              "BoxCollider2D": { "size": [0.2, 0.2] } },
    "Link": { "position": [0, 3.6, 0], "RigidBody2D": { "mass": 0.5 }, "BoxCollider2D": { "size": [0.1, 1] },
              "HingeJoint2D": { "connectedBody": "Post", "anchor": [0, -0.5] },
              "SpringJoint2D": { "connectedBody": "Post", "anchor": [0, 0.5], "frequency": 8, "dampingRatio": 0.5 },
              "AntennaSection": { "rootTransform": "Post", "breakForce": 2 } }
  }
})";

class AntennaTest : public SensingTest {
protected:
    void SetUp() override {
        SceneObject::Create("Ground")->Add<BoxCollider2D>()->SetSize({40.0f, 1.0f});
        truck = Spawn(std::string(k_antenna));
        link = truck->FindChild("Link")->Find<AntennaSection>();
        post = truck->FindChild("Post")->Find<RigidBody2D>();
    }

    Ref<SceneObject> truck;
    Ref<AntennaSection> link;
    Ref<RigidBody2D> post;
};

TEST_F(AntennaTest, SnapsWhenItHitsSomethingWhileItsHingePullsHard) {
    Step(20);
    // The link's lower end starts at 3.1 and the ground's top is at 0.5, so at 12 m/s it lands
    // after roughly 2.6 / 12 = 0.22 s, well within the limit of 1 s.
    post->SetVelocity({0.0f, -12.0f});
    ASSERT_TRUE(StepUntil([&] { return link->IsBroken(); }, 1.0)) << "the post slams it into the ground";
    EXPECT_FALSE(truck->FindChild("Link")->Find<HingeJoint2D>()->IsEnabled());

    post->SetVelocity({0.0f, 0.0f});
    // The post goes back first, because the reset puts the link where the post is.
    post->SetPosition({0.0f, 3.0f});
    link->Reset();
    Step(2);
    EXPECT_FALSE(link->IsBroken());
    EXPECT_NEAR(link->Body()->Position().y, 3.6f, 0.05f) << "a reset puts it back on the post";
    // Shaken hard in the air, touching nothing, it holds.
    for (int i = 0; i < 20; ++i) {
        // Reversing the post at every step pulls hard on the hinge, which shows that the pull
        // alone does not break the link without a touch.
        post->SetVelocity({i % 2 ? 15.0f : -15.0f, 0.0f});
        Step();
    }
    EXPECT_FALSE(link->IsBroken());
}

TEST_F(AntennaTest, AForcedBreakNeedsNoTouchButAnInvincibleLinkNeverBreaks) {
    Step(5);
    link->SetInvincible(true);
    // The order is given once, while the link is invincible, and stays pending. It takes effect in
    // the first step after the protection ends, and is then cleared.
    link->SetForceBreak(true);
    Step(5);
    EXPECT_FALSE(link->IsBroken());
    link->SetInvincible(false);
    Step();
    EXPECT_TRUE(link->IsBroken());
    EXPECT_FALSE(link->ForceBreak()) << "the order is used up";
}

} // namespace
} // namespace Axle
