/*
 * Builds wind zones and blasts from colliders and effectors and judges them by the velocity they
 * give to nearby bodies or by when they switch on and off. The shape helpers build on Body, which
 * makes a weightless body without a collider. Colliders are added before the mass is set, and with
 * equal masses a ratio of velocities is a ratio of forces.
 */
#include "Code/Game/Physics/ExplosionController.h"
#include "Code/Game/Physics/WexelAreaEffector2D.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Effector2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// Weightless bodies in a still world, so that what moves them is the wind or the blast alone.
class WindAndBlastTest : public WorldTest {
protected:
    /// A 10 by 10 wind zone around the origin that blows along +x with 10 N.
    Ref<WexelAreaEffector2D> WindZone() {
        const Ref<SceneObject> zone = SceneObject::Create("Wind");
        const Ref<BoxCollider2D> area = zone->Add<BoxCollider2D>();
        area->SetSize({10.0f, 10.0f});
        // As a trigger the area lets bodies pass through it instead of pushing them out.
        area->SetTrigger(true);
        const Ref<WexelAreaEffector2D> wind = zone->Add<WexelAreaEffector2D>();
        wind->SetForceMagnitude(10.0f);
        return wind;
    }

    static Ref<RigidBody2D> Body(std::string name, Vec2 at) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        // Placed before the body is added, so that the body starts there and does not have to be
        // moved.
        object->GetTransform().SetPosition({at, 0.0f});
        const Ref<RigidBody2D> body = object->Add<RigidBody2D>();
        body->SetGravityScale(0.0f);
        return body;
    }

    /// A body of one polygon collider with these outlines, in the body's space.
    static Ref<RigidBody2D> Outlines(std::string name, Vec2 at, const std::vector<std::vector<Vec2>>& paths) {
        const Ref<RigidBody2D> body = Body(std::move(name), at);
        const Ref<PolygonCollider2D> polygon = body->Owner().Add<PolygonCollider2D>();
        polygon->SetPathCount(static_cast<int>(paths.size()));
        for (std::size_t path = 0; path < paths.size(); ++path) {
            polygon->SetPath(static_cast<int>(path), paths[path]);
        }
        // Set after the outlines and to the same value for each shape, so that a larger area does
        // not make a body harder to push.
        body->SetMass(1.0f);
        return body;
    }

    /// Two unit squares centred at x = -1 and x = +1 of the body.
    static Ref<RigidBody2D> TwoSquares(std::string name, Vec2 at) {
        const auto square = [](float x) {
            return std::vector<Vec2>{{x - 0.5f, -0.5f}, {x + 0.5f, -0.5f}, {x + 0.5f, 0.5f}, {x - 0.5f, 0.5f}};
        };
        return Outlines(std::move(name), at, {square(-1.0f), square(1.0f)});
    }
};

// The force is counted by outlines with a corner in the zone, not by area or by body. Each body
// has its own band of heights, so none touches another and a speed comes from the wind alone.
TEST_F(WindAndBlastTest, TheWindPushesAPolygonOnceForEachOutlineThatReachesIn) {
    WindZone();
    const Ref<RigidBody2D> ball = Body("Ball", {0.0f, 2.0f});
    ball->Owner().Add<CircleCollider2D>()->SetRadius(0.5f);
    ball->SetMass(1.0f);
    // Both outlines inside; one reaching in across the zone's right edge at x = 5; two bars that cross the whole
    // zone, so that they lie in it with every corner outside.
    const Ref<RigidBody2D> both = TwoSquares("Both", {0.0f, -2.0f});
    // Its squares are centred at x = 5 and x = 7. The first spans 4.5 to 5.5 and crosses the edge,
    // the second lies wholly outside.
    const Ref<RigidBody2D> one = TwoSquares("One", {6.0f, 0.0f});
    const auto bar = [](float y) {
        return std::vector<Vec2>{{-8.0f, y}, {8.0f, y}, {8.0f, y + 0.5f}, {-8.0f, y + 0.5f}};
    };
    // The bars run from x = -8 to 8 at heights 3.5 to 4 and 4.25 to 4.75: inside the zone by
    // height, but their ends are beyond its edges at -5 and 5.
    const Ref<RigidBody2D> none = Outlines("None", {0.0f, 3.5f}, {bar(0.0f), bar(0.75f)});
    Step(10);

    // The ball is the unit for the checks below, so they mean nothing unless it moves. 10 N on 1
    // kg over ten steps of 0.02 s comes to about 2 m/s.
    ASSERT_GT(ball->Velocity().x, 0.5f) << "the wind blows along the zone's x axis";
    EXPECT_NEAR(ball->Velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(both->Velocity().x, 2.0f * ball->Velocity().x, 0.02f * ball->Velocity().x)
        << "two outlines inside: twice the push of a circle";
    EXPECT_NEAR(one->Velocity().x, ball->Velocity().x, 0.02f * ball->Velocity().x) << "one outline reaches in";
    // Compared exactly, because a body that gets no force keeps a velocity of plain zero.
    EXPECT_EQ(none->Velocity(), Vec2(0.0f)) << "no corner of it is inside";
}

TEST_F(WindAndBlastTest, TheWindTurnsByItsAngleAndKeepsToItsMask) {
    const Ref<WexelAreaEffector2D> wind = WindZone();
    // In degrees, turned from +x towards +y.
    wind->forceAngle = 90.0f;
    const int player = Layers::Find("Player Near").value_or(0);
    const int opponent = Layers::Find("Opponent Near").value_or(0);
    wind->SetUseColliderMask(true);
    wind->SetColliderMask(LayerMask::Of({"Player Near"}));
    // Both bodies are well inside the zone at the same distance from its middle, so just the layer
    // can make a difference between them.
    const Ref<RigidBody2D> ours = Body("Ours", {-2.0f, 0.0f});
    const Ref<RigidBody2D> theirs = Body("Theirs", {2.0f, 0.0f});
    for (const auto& [body, layer] : {std::pair{ours, player}, std::pair{theirs, opponent}}) {
        body->Owner().SetLayer(layer);
        body->Owner().Add<CircleCollider2D>()->SetRadius(0.5f);
    }
    Step(10);
    EXPECT_GT(ours->Velocity().y, 0.5f) << "turned a quarter: straight up";
    EXPECT_NEAR(ours->Velocity().x, 0.0f, 1e-4f);
    EXPECT_EQ(theirs->Velocity(), Vec2(0.0f)) << "the other lane is not in the mask";
}

TEST_F(WindAndBlastTest, ADeathBlastActsForTheStepsThatCoverItsDuration) {
    const Ref<SceneObject> effect = SceneObject::Create("Blast");
    const Ref<CircleCollider2D> area = effect->Add<CircleCollider2D>();
    area->SetRadius(5.0f);
    area->SetTrigger(true);
    // Hands the overlaps of this collider to the effector on the same object.
    area->SetUsedByEffector(true);
    const Ref<PointEffector2D> push = effect->Add<PointEffector2D>();
    push->SetForceMagnitude(50.0f);
    // Added last, so that it finds the collider and the effector already there; it has switched
    // both off before the first step.
    const Ref<ExplosionController> blast = effect->Add<ExplosionController>();
    EXPECT_FALSE(push->IsEnabled()) << "idle until triggered";
    EXPECT_FALSE(area->IsEnabled());

    blast->TriggerExplosionForce(LayerMask::Of({"Default"}), 0.1f);
    // 0.1 s is five steps of 0.02 s. The state is read after each step, so it is on after steps 1
    // to 4 and off after the fifth.
    for (int step = 1; step <= 5; ++step) {
        Step();
        EXPECT_EQ(push->IsEnabled(), step < 5) << "step " << step;
        EXPECT_EQ(area->IsEnabled(), step < 5) << "step " << step;
    }
    EXPECT_EQ(push->ColliderMask().bits, LayerMask::Of({"Default"}).bits);
    Step();
    EXPECT_FALSE(push->IsEnabled()) << "and stays off";
}

// With a collider but no effector there is nothing to push with. The call logs the object's name
// and leaves the collider off, so no empty area is switched on.
TEST_F(WindAndBlastTest, ADeathEffectWithoutItsPushSaysSoAndDoesNotBlast) {
    const Ref<SceneObject> effect = SceneObject::Create("Husk");
    const Ref<CircleCollider2D> area = effect->Add<CircleCollider2D>();
    const Ref<ExplosionController> blast = effect->Add<ExplosionController>();
    blast->TriggerExplosionForce(LayerMask::Of({"Default"}), 0.1f);
    Step();
    EXPECT_EQ(Logged("No PointEffector2D found on Husk"), 1);
    EXPECT_FALSE(area->IsEnabled());
}

} // namespace
} // namespace Axle
