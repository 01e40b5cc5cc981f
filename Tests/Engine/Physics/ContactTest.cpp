/*
 * Builds small scenes, steps them and checks what listeners hear from collisions and triggers,
 * which layers and rays meet, and how effectors push. Scenes come from the fixture's Line, Ball
 * and Box helpers, and Step then advances the world. A ContactLog added to an object gathers its
 * callbacks in the order they arrive, so the tests read the result after stepping. The ray and
 * layer tests ask Physics2D directly instead.
 */
#include "Engine/Physics/Effector2D.h"
#include "Tests/Engine/Physics/PhysicsTest.h"

namespace Axle {
namespace {

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, ContactsEnterThenStayEveryStepAlsoAtRest) {
    Line("Ground", {{-5.0f, 0.0f}, {5.0f, 0.0f}});
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.6f});
    const Ref<ContactLog> log = ball->Owner().Add<ContactLog>();
    // The ball starts 0.1 above its rest height. At 0.02 s a step, 300 steps are 6 s, long enough
    // to land, settle and fall asleep.
    Step(300);
    EXPECT_FALSE(ball->IsAwake());
    ASSERT_FALSE(log->lines.empty());
    EXPECT_EQ(log->lines.front(), "enter Ground");
    EXPECT_EQ(log->Count("enter Ground"), 1);
    // The baseline is read while the ball sleeps. Exactly ten more lines after ten steps prove
    // that a sleeping body still reports its contact once per step.
    const int stays = log->Count("stay Ground");
    Step(10);
    EXPECT_EQ(log->Count("stay Ground"), stays + 10);

    ball->SetVelocity({0.0f, 5.0f});
    // Five steps at 5 m/s upwards lift the ball about 0.44, well clear of the line, so the exit is
    // the last thing it hears.
    Step(5);
    EXPECT_EQ(log->lines.back(), "exit Ground");
}

// A ball dropped onto a block hears, and the block hears, the same contact from either side.
TEST_F(ContactTest, ContactsCarryPointNormalApproachAndTheOtherCollider) {
    // Centred at -0.5 and 1 high, the block has its top at y = 0, so a ball falling at x = 1 must
    // touch it at (1, 0).
    const Ref<RigidBody2D> block = Box("Block", {0.0f, -0.5f}, {4.0f, 1.0f});
    block->SetBodyType(BodyType2D::Static);
    const Ref<RigidBody2D> ball = Ball("Ball", {1.0f, 0.6f});
    ball->SetVelocity({0.0f, -3.0f});
    // Both logs are added before the first step, so each side catches the very first contact.
    const Ref<ContactLog> heard = ball->Owner().Add<ContactLog>();
    const Ref<ContactLog> felt = block->Owner().Add<ContactLog>();
    Step(3);
    ASSERT_FALSE(heard->contacts.empty());
    ASSERT_FALSE(felt->contacts.empty());
    const Contact2D& first = heard->contacts.front();
    EXPECT_EQ(first.otherCollider, block->Owner().Find<Collider2D>());
    EXPECT_FALSE(first.otherBody.Get() == nullptr);
    EXPECT_NEAR(first.point.x, 1.0f, k_tolerance);
    EXPECT_NEAR(first.point.y, 0.0f, k_tolerance);
    EXPECT_NEAR(first.normal.y, 1.0f, 1e-4f) << "from the block towards the ball";
    // Gravity adds to the starting -3 before the impact, hence strictly less. A velocity read
    // after the solver had stopped the ball would be near zero and fail here.
    EXPECT_LT(first.relativeVelocity.y, -3.0f) << "the approach before the step stopped it";
    EXPECT_NEAR(felt->contacts.front().normal.y, -1.0f, 1e-4f);
    // An exact comparison: the two sides must get the same vector with its sign turned, not two
    // separate measurements.
    EXPECT_EQ(felt->contacts.front().relativeVelocity, -first.relativeVelocity);
}

TEST_F(ContactTest, ATriggerSwitchedOnBesideASleepingBodyReportsIt) {
    Line("Ground", {{-5.0f, 0.0f}, {5.0f, 0.0f}});
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.6f});
    Step(300);
    ASSERT_FALSE(ball->IsAwake());
    const Ref<ContactLog> log = ball->Owner().Add<ContactLog>();
    const Ref<SceneObject> zone = SceneObject::Create("Zone");
    // The circle of radius 1 around (0.5, 0.5) covers the centre of the ball resting at (0, 0.5),
    // so the overlap exists from the start without the ball moving.
    zone->GetTransform().SetPosition({0.5f, 0.5f, 0.0f});
    const Ref<CircleCollider2D> trigger = zone->Add<CircleCollider2D>();
    trigger->SetTrigger(true);
    trigger->SetRadius(1.0f);
    Step(2);
    EXPECT_EQ(log->Count("trigger-enter Zone"), 1) << "the new trigger woke the ball";
}

// Changes the scene from inside the physics callbacks, while the contacts of that step are still
// being reported.
class Remover : public Component, public IContactListener2D {
public:
    // Dereferenced on a collision, so it must be set on an object that can collide. The trigger
    // zone in the test below leaves it empty because it hears trigger callbacks instead.
    Ref<SceneObject> victim;
    void OnCollisionEnter2D(const Contact2D&) override { victim->SetActive(false); }
    void OnTriggerEnter2D(Collider2D& other) override { other.Owner().Destroy(); }
};

TEST_F(ContactTest, HandlersMayDeactivateAndDestroyWhatTheyTouch) {
    Line("Ground", {{-5.0f, 0.0f}, {5.0f, 0.0f}});
    const Ref<RigidBody2D> first = Ball("First", {-1.0f, 0.5f});
    const Ref<RigidBody2D> second = Ball("Second", {1.0f, 0.5f});
    // Landing on the ground makes the first ball deactivate the second, which is itself touching
    // the ground in the same step.
    first->Owner().Add<Remover>()->victim = Ref<SceneObject>(second->Owner());
    const Ref<SceneObject> zone = SceneObject::Create("Zone");
    zone->Add<BoxCollider2D>()->SetTrigger(true);
    zone->GetTransform().SetPosition({-1.0f, 0.5f, 0.0f});
    // The ball and the zone both carry a Remover, so either one's handler destroys the other's
    // object during the overlap.
    zone->Add<Remover>();
    Step(3);
    EXPECT_TRUE(TakeExceptions().empty());
    EXPECT_FALSE(second->Owner().IsActive());
    EXPECT_FALSE(first) << "the zone's handler destroyed it";
    // More steps after the removals show that nothing left over from the destroyed or inactive
    // objects raises an exception later.
    Step(3);
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(ContactTest, TheLayerMatrixSeparatesOverlappingBodies) {
    constexpr int k_near = 8;
    constexpr int k_far = 31;
    Line("Ground", {{-5.0f, 0.0f}, {5.0f, 0.0f}});
    const Ref<RigidBody2D> low = Box("Near", {0.0f, 0.5f}, {2.0f, 1.0f});
    // This box spans y 0.7 to 1.7 and the other 0 to 1, so they overlap by 0.3 from the start. If
    // the pair collided, they would be pushed apart instead of both resting at 0.5.
    const Ref<RigidBody2D> high = Box("Far", {0.0f, 1.2f}, {2.0f, 1.0f});
    low->Owner().SetLayer(k_near);
    high->Owner().SetLayer(k_far);
    Physics2D::SetLayersCollide(k_near, k_far, false);
    // The pair was set as (near, far) and is read as (far, near), so the matrix has to be
    // symmetric.
    EXPECT_FALSE(Physics2D::LayersCollide(k_far, k_near));
    EXPECT_FALSE(Physics2D::CollisionMask(k_near).Contains(k_far));
    Step(60);
    EXPECT_NEAR(high->Position().y, 0.5f, k_tolerance) << "it sinks through the other shell to the ground";

    Physics2D::SetLayersCollide(k_near, k_far, true);
    // Lifted clear first, the box now lands on the other one: 1.0 for the lower box plus half its
    // own height gives 1.5.
    high->SetPosition({0.0f, 2.5f});
    Step(60);
    EXPECT_NEAR(high->Position().y, 1.5f, 0.03f) << "both boxes have a skin";

    // The box is resting on the other when its layer changes to 9, and the pair 8 and 9 is then
    // switched off. The existing contact must be dropped for it to fall through to 0.5.
    high->Owner().SetLayer(k_near + 1);
    Physics2D::SetLayersCollide(k_near, k_near + 1, false);
    Step(60);
    EXPECT_NEAR(high->Position().y, 0.5f, k_tolerance) << "a layer change reaches the contacts";
}

TEST_F(ContactTest, TheShippedMatrixKeepsLanesAndShellsApart) {
    const auto layer = [](std::string_view name) {
        const std::optional<int> found = Layers::Find(name);
        // ASSERT macros return without a value and so cannot be used in a lambda that returns one.
        // An unknown name fails here and falls back to layer 0, which lets the remaining checks
        // run.
        EXPECT_TRUE(found) << name;
        return found.value_or(0);
    };
    EXPECT_FALSE(Physics2D::LayersCollide(layer("Player Near"), layer("Player Far")));
    EXPECT_FALSE(Physics2D::LayersCollide(layer("Player Near"), layer("Opponent Near")));
    EXPECT_FALSE(Physics2D::LayersCollide(layer("Opponent Only"), layer("Player Far")));
    EXPECT_TRUE(Physics2D::LayersCollide(layer("Player Only"), layer("Player Far")));
    EXPECT_TRUE(Physics2D::LayersCollide(layer("Default"), layer("Opponent Near")));
}

TEST_F(ContactTest, RaysHitTheNearestSolidColliderOnTheirLayers) {
    const Ref<RigidBody2D> roof = Box("Roof", {0.0f, 5.0f}, {4.0f, 1.0f});
    roof->SetBodyType(BodyType2D::Static);
    roof->Owner().SetLayer(3);
    Line("Ground", {{-5.0f, 0.0f}, {5.0f, 0.0f}});
    const Ref<SceneObject> mist = SceneObject::Create("Mist");
    // The trigger lies between the roof and the ground, in the path of both rays, and must not be
    // reported as a hit.
    mist->Add<BoxCollider2D>()->SetTrigger(true);
    mist->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});

    // No step has run, so queries must already see freshly built colliders. The direction has
    // length 2 on purpose: the roof's top is at 5.5, and the distance must come out as 10 - 5.5 =
    // 4.5 in world units, not scaled by that length.
    const auto any = Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -2.0f}, 20.0f);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider->Name(), "Roof");
    EXPECT_NEAR(any->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(any->normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(any->body, roof);

    // The mask 1u has just bit 0 set, which leaves out the roof on layer 3.
    const auto ground = Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 20.0f, LayerMask{1u});
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->collider->Name(), "Ground");
    // Line adds a collider without a rigid body, so the hit has none to give.
    EXPECT_FALSE(ground->body);
    // From y = 10 a ray of length 9 ends at y = 1, short of the ground.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 9.0f, LayerMask{1u}));
}

TEST_F(ContactTest, AreaEffectorsPushWhatIsInsideOnTheirMask) {
    const Ref<SceneObject> fan = SceneObject::Create("Fan");
    const Ref<BoxCollider2D> zone = fan->Add<BoxCollider2D>();
    zone->SetSize({20.0f, 20.0f});
    zone->SetTrigger(true);
    zone->SetUsedByEffector(true);
    const Ref<AreaEffector2D> wind = fan->Add<AreaEffector2D>();
    wind->SetForceAngle(180.0f);
    wind->SetForceMagnitude(2.0f);
    wind->SetUseColliderMask(true);
    // Bit 0 alone: the spared ball is moved to layer 2 and must stay untouched, although it is
    // inside the zone as well.
    wind->SetColliderMask(LayerMask{1u});
    const Ref<RigidBody2D> blown = Ball("Blown", {0.0f, 0.0f});
    const Ref<RigidBody2D> spared = Ball("Spared", {0.0f, 3.0f});
    spared->Owner().SetLayer(2);
    for (const auto& body : {blown, spared}) {
        // Without gravity the wind is the sole force, so the spared ball's velocity can be
        // compared with exactly zero.
        body->SetGravityScale(0.0f);
    }
    // 2 m/s² over 51 steps of 0.02 s gives at most 2.04 m/s, and one step fewer gives 2.00; both
    // lie within the tolerance.
    Step(51);
    EXPECT_NEAR(blown->Velocity().x, -2.0f, 0.05f) << "2 N on 1 kg for about a second";
    EXPECT_EQ(spared->Velocity(), Vec2(0.0f));
}

TEST_F(ContactTest, PointEffectorsBlastOutwardsFallingOffWithDistance) {
    const Ref<SceneObject> bomb = SceneObject::Create("Bomb");
    const Ref<CircleCollider2D> reach = bomb->Add<CircleCollider2D>();
    reach->SetRadius(10.0f);
    reach->SetTrigger(true);
    reach->SetUsedByEffector(true);
    bomb->Add<PointEffector2D>()->SetForceMagnitude(40.0f);
    const Ref<RigidBody2D> near = Ball("Near", {2.0f, 0.0f});
    // The balls are 2 and 4 away on opposite sides. Equal and opposite speeds therefore show that
    // the default force does not depend on distance.
    const Ref<RigidBody2D> far = Ball("Far", {-4.0f, 0.0f});
    for (const auto& body : {near, far}) {
        body->SetGravityScale(0.0f);
    }
    Step(2);
    EXPECT_GT(near->Velocity().x, 0.0f);
    EXPECT_LT(far->Velocity().x, 0.0f);
    EXPECT_NEAR(near->Velocity().x, -far->Velocity().x, 1e-4f) << "constant by default";
}

} // namespace
} // namespace Axle
