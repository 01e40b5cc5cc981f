/*
 * Checks that edge, polygon and scaled colliders hold bodies, and that rays find them, where their
 * outlines say they are. Most tests drop or slide a body made by the fixture's helpers, step until
 * it settles and compare its centre with the outline plus half its size. The others cast a ray
 * downwards or upwards and compare the height of the hit. Several change points, scale or parent
 * after the first step, since a shape already in the simulation has to follow such changes.
 */
#include "Tests/Engine/Physics/PhysicsTest.h"

namespace Axle {
namespace {

class GroundTest : public PhysicsTest {};

TEST_F(GroundTest, GroundLinesHoldFromAboveAndBelow) {
    Line("Ground", {{-10.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 0.0f}});
    const Ref<RigidBody2D> above = Ball("Above", {-2.0f, 2.0f});
    const Ref<RigidBody2D> below = Ball("Below", {2.0f, -2.0f});
    // Reversed gravity makes the lower ball rise against the underside, so it comes to rest one
    // radius below the line, at -0.5.
    below->SetGravityScale(-1.0f);
    Step(100);
    EXPECT_NEAR(above->Position().y, 0.5f, k_tolerance);
    EXPECT_NEAR(below->Position().y, -0.5f, k_tolerance);
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(GroundTest, RepeatedAndNearlyRepeatedPointsAreMerged) {
    const Ref<EdgeCollider2D> line =
        Line("Ground", {{-5.0f, 0.0f}, {-5.0f, 0.0f}, {0.0f, 0.0f}, {0.001f, 0.0f}, {5.0f, 0.0f}});
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 1.0f});
    Step(60);
    EXPECT_NEAR(ball->Position().y, 0.5f, k_tolerance);
    // Five points are passed in and Line appends the last one again, which makes six. Merging must
    // not alter what Points returns.
    EXPECT_EQ(line->Points().size(), 6u) << "the authored points stay as they were written";
}

// A box sliding over the joins of a line and over the join of two tiles must keep its speed: a snag stops it dead.
TEST_F(GroundTest, SlidingAcrossJoinsNeverSnags) {
    std::vector<Vec2> first;
    std::vector<Vec2> second;
    // A step of 0.5 is exact in binary, so the loop reaches 0 without rounding error. Both tiles
    // then share the point (0, 0) and leave no gap.
    for (float x = -20.0f; x <= 0.0f; x += 0.5f) {
        first.push_back({x, 0.0f});
    }
    for (float x = 0.0f; x <= 20.0f; x += 0.5f) {
        second.push_back({x, 0.0f});
    }
    Line("TileA", first);
    Line("TileB", second);
    const Ref<RigidBody2D> box = Box("Box", {-15.0f, 0.25f}, {1.0f, 0.5f});
    // Friction would slow the box even on a perfect floor. Without it, lost speed can be put down
    // to the joins.
    box->Owner().Find<BoxCollider2D>()->SetMaterial(std::make_shared<PhysicsMaterial2D>(0.0f, 0.0f));
    // Lets the box settle on the line before it is pushed.
    Step(5);
    box->SetVelocity({8.0f, 0.0f});
    float slowest = 8.0f;
    // The 30 m at 8 m/s take about 188 steps. The limit of 250 ends the loop if the box gets
    // stuck, and the position check after it then fails.
    for (int i = 0; i < 250 && box->Position().x < 15.0f; ++i) {
        Step();
        slowest = std::min(slowest, box->Velocity().x);
    }
    EXPECT_GT(box->Position().x, 15.0f);
    EXPECT_GT(slowest, 7.9f);
    EXPECT_NEAR(box->Rotation(), 0.0f, 0.5f);
}

TEST_F(GroundTest, ReplacedPointsTakeEffectUnderARestingBody) {
    const Ref<EdgeCollider2D> line = Line("Ground", {{-5.0f, 0.0f}, {5.0f, 0.0f}});
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.5f});
    Step(200); // long enough to fall asleep
    ASSERT_FALSE(ball->IsAwake());
    // SetPoints is called directly, without Line, so the last point is repeated by hand. The ball
    // is asleep and would hang in the air unless the change wakes it; it must fall to -2 + 0.5 =
    // -1.5.
    line->SetPoints({{-5.0f, -2.0f}, {5.0f, -2.0f}, {5.0f, -2.0f}});
    Step(100);
    EXPECT_NEAR(ball->Position().y, -1.5f, k_tolerance);
}

TEST_F(GroundTest, AnEdgeTriggerReportsABodyCrossingIt) {
    // A vertical line at x = 5, directly in the ball's path.
    const Ref<EdgeCollider2D> line = Line("Finish", {{5.0f, -500.0f}, {5.0f, 500.0f}});
    line->SetTrigger(true);
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.0f});
    ball->SetGravityScale(0.0f);
    const Ref<ContactLog> log = ball->Owner().Add<ContactLog>();
    ball->SetVelocity({10.0f, 0.0f});
    // At 10 m/s for 1.2 s the ball travels 12 m. It touches the line while its centre is between
    // 4.5 and 5.5, about five steps, which leaves room for stay calls between one enter and one
    // exit.
    Step(60);
    EXPECT_EQ(log->Count("trigger-enter Finish"), 1);
    EXPECT_GE(log->Count("trigger-stay Finish"), 1);
    EXPECT_EQ(log->Count("trigger-exit Finish"), 1);
    EXPECT_GT(ball->Position().x, 6.0f) << "a trigger stops nothing";
}

// An outline with a notch: a ball dropped into the notch rests at its floor, which a convex hull would cover.
TEST_F(GroundTest, ConcaveOutlinesKeepTheirHollows) {
    const Ref<SceneObject> cup = SceneObject::Create("Cup");
    const Ref<PolygonCollider2D> polygon = cup->Add<PolygonCollider2D>();
    polygon->SetPathCount(1);
    polygon->SetPath(
        0, {{-4, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {2, 1}, {1, 1}, {-1, 1}, {-2, 1}, {-3, 1}, {-3, 3}, {-4, 3}});
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 4.0f});
    Step(100);
    EXPECT_NEAR(ball->Position().y, 1.5f, k_tolerance);
    // At x = 3.5 the ray comes down on top of the right wall, which shows that the walls are there
    // as well as the hollow.
    const auto hit = Physics2D::Raycast({3.5f, 10.0f}, {0.0f, -1.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.0f, k_tolerance);
}

// One scale and one vertical ray against the step outline. An empty hitY means that the ray must
// miss.
struct ScaleCase {
    Vec3 scale;
    Vec2 rayFrom;
    std::optional<float> hitY;
};

// The fixture already derives from a googletest Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScaledColliderTest : public GroundTest, public testing::WithParamInterface<ScaleCase> {};

// A step-shaped outline, higher on its right: mirrored, it is higher on its left.
TEST_P(ScaledColliderTest, CollidersFollowTheirScale) {
    const ScaleCase& c = GetParam();
    const Ref<SceneObject> step = SceneObject::Create("Step");
    const Ref<PolygonCollider2D> polygon = step->Add<PolygonCollider2D>();
    polygon->SetPathCount(1);
    polygon->SetPath(0, {{-2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}, {-2, 1}});
    step->GetTransform().SetLocalScale(c.scale);
    Step();
    // A ray starting above y = 0 goes down and one starting below goes up, so an outline flipped
    // vertically is met from its outer side.
    const auto hit = Physics2D::Raycast(c.rayFrom, {0.0f, c.rayFrom.y > 0.0f ? -1.0f : 1.0f}, 20.0f);
    ASSERT_EQ(hit.has_value(), c.hitY.has_value());
    if (hit) {
        EXPECT_NEAR(hit->point.y, *c.hitY, k_tolerance);
    }
}

// Dividing the ray's x by the scale gives the local x. With scale (2, 3), x = 3 is local 1.5,
// where the outline is 2 high, so the hit is at 6; x = 5 lies beyond the scaled edge at 4 and
// misses. With x scaled by -1, a ray at 1 meets local -1, the lower side.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledColliderTest,
                         testing::Values(ScaleCase{{1, 1, 1}, {1, 10}, 2.0f}, ScaleCase{{1, 1, 1}, {-1, 10}, 1.0f},
                                         ScaleCase{{-1, 1, 1}, {1, 10}, 1.0f}, ScaleCase{{-1, 1, 1}, {-1, 10}, 2.0f},
                                         ScaleCase{{2, 3, 1}, {3, 10}, 6.0f},
                                         ScaleCase{{2, 3, 1}, {5, 10}, std::nullopt},
                                         ScaleCase{{1, -1, 1}, {1, -10}, -2.0f}));

TEST_F(GroundTest, ScaleChangedWhileRunningRebuildsTheShape) {
    const Ref<RigidBody2D> ball = Ball("Ball", {0.0f, 0.0f});
    // Static, since there is no ground here and the ball must stay at the origin for the ray.
    ball->SetBodyType(BodyType2D::Static);
    Step();
    // The shape has already been through a step at scale 1. The radius must grow to 0.5 * 3 = 1.5.
    ball->GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    Step();
    const auto hit = Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1.5f, k_tolerance);
}

// Track pieces are pooled: their ground sits on a child, and the piece is moved as a whole, active or not, before or
// after its first step.
TEST_F(GroundTest, GroundOnAChildFollowsItsMovedParent) {
    // The four orders in which a move, a step and a spell of being inactive can follow one
    // another.
    enum class Move { BeforeFirstStep, AfterFirstStep, WhileInactive, InactiveOverAStep };
    for (const Move move :
         {Move::BeforeFirstStep, Move::AfterFirstStep, Move::WhileInactive, Move::InactiveOverAStep}) {
        const Ref<SceneObject> piece = SceneObject::Create("Piece");
        const Ref<EdgeCollider2D> ground = Line("Ground", {{-5.0f, 0.0f}, {5.0f, 0.0f}});
        ground->Owner().SetParent(piece);
        if (move != Move::BeforeFirstStep) {
            Step();
        }
        const bool inactive = move == Move::WhileInactive || move == Move::InactiveOverAStep;
        if (inactive) {
            piece->SetActive(false);
        }
        piece->GetTransform().SetPosition({100.0f, 2.0f, 0.0f});
        if (move == Move::InactiveOverAStep) {
            // The simulation steps while the piece is inactive and already moved, so the new
            // position has to be picked up on activation.
            Step();
        }
        if (inactive) {
            piece->SetActive(true);
        }
        Step();
        const auto hit = Physics2D::Raycast({100.0f, 10.0f}, {0.0f, -1.0f}, 20.0f);
        ASSERT_TRUE(hit) << static_cast<int>(move);
        EXPECT_NEAR(hit->point.y, 2.0f, k_tolerance) << static_cast<int>(move);
        // The moved ground spans x 95 to 105. A hit at x = 0 would mean that a shape was left
        // behind at the old place.
        EXPECT_FALSE(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 20.0f)) << static_cast<int>(move);
        piece->Destroy();
        // Runs a step after the destruction, so that the next round does not find this round's
        // ground.
        Step();
    }
}

} // namespace
} // namespace Axle
