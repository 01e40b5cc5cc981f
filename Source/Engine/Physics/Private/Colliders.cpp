/*
 * Builds the Box2D fixtures of a collider and keeps them in step with its transform, material and
 * layer. Attach chooses the body, either that of a RigidBody2D found through the parents or a
 * static one of its own, gathers the pieces in a ShapeSink and places them in that body's space.
 * Detach undoes this, and a changed shape or placement goes through both again. CheckTransform
 * compares the transform with the scale and placement stored by Attach to decide between doing
 * nothing, teleporting scenery and rebuilding.
 */
#include "Engine/Base/Console.h"
#include "Engine/Physics/Private/PhysicsWorld.h"
#include "Engine/Physics/Private/PolygonSplit.h"

namespace Axle::PhysicsDetail {
namespace {

/// Wakes the bodies whose shapes lie within the bounds of new fixtures. A sleeping body makes no contact with a shape
/// that appears beside it, so a trigger switched on over a truck at rest would never report it.
void WakeOverlapping(b2World& world, const std::vector<b2Fixture*>& fixtures) {
    struct Waker : b2QueryCallback {
        const b2Body* own = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* other = fixture->GetBody();
            if (other != own && other->GetType() != b2_staticBody && !other->IsAwake()) {
                other->SetAwake(true);
            }
            // True keeps the query going; false would end it at the first fixture found.
            return true;
        }
    };
    for (b2Fixture* fixture : fixtures) {
        Waker waker;
        waker.own = fixture->GetBody();
        // A chain has one child per edge, each with its own bounds; circles and polygons have one.
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            world.QueryAABB(&waker, fixture->GetAABB(child));
        }
    }
}

// Box2D refuses chain points closer than its slop; a little more keeps rounding from bringing them back.
constexpr float k_chainGap = 2.0f * b2_linearSlop;
constexpr float k_cornerGap = b2_linearSlop;

// Counter-clockwise, in radians: (1, 0) by a quarter turn gives (0, 1). A negative body angle
// takes a world offset into the body's axes.
Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The tolerance grows with the coordinate, as float spacing does: 1e-6 at 0, about 1e-4 at 100.
bool Same(Vec2 a, Vec2 b) {
    const Vec2 gap = glm::abs(a - b);
    return gap.x <= 1e-6f * (1.0f + std::abs(a.x)) && gap.y <= 1e-6f * (1.0f + std::abs(a.y));
}

/// A one-sided chain through the points, with ghost corners that carry its ends straight on.
void AddChainFixture(b2Body& body, b2FixtureDef definition, std::span<const b2Vec2> points,
                     std::vector<b2Fixture*>& fixtures) {
    // Needs two points or more, which AddChain ensures. For points (0, 0) and (2, 0) the ghosts
    // are (-2, 0) and (4, 0).
    const std::size_t n = points.size();
    const b2Vec2 before = points[0] + (points[0] - points[1]);
    const b2Vec2 after = points[n - 1] + (points[n - 1] - points[n - 2]);
    b2ChainShape chain;
    chain.CreateChain(points.data(), static_cast<int32>(n), before, after);
    definition.shape = &chain;
    fixtures.push_back(body.CreateFixture(&definition));
}

} // namespace

void ShapeSink::AddCircle(Vec2 centre, float radius) {
    if (radius > 0.0f) {
        pieces.emplace_back(Circle{centre, radius});
    }
}

void ShapeSink::AddOutline(std::span<const Vec2> outline) {
    for (std::vector<Vec2>& piece : SplitIntoConvex(outline, b2_maxPolygonVertices, k_cornerGap)) {
        pieces.emplace_back(Convex{std::move(piece)});
    }
}

// A line whose points collapse to fewer than two adds no piece, so it yields no fixture.
void ShapeSink::AddChain(std::span<const Vec2> points) {
    std::vector<Vec2> kept = DropRepeats(points, k_chainGap);
    if (kept.size() >= 2) {
        pieces.emplace_back(Chain{std::move(kept)});
    }
}

ColliderState::ColliderState(Collider2D& collider) : owner(collider) {
    PhysicsWorld2D::Get().Add(*this);
}

// Without a world there is nothing to release, since Box2D frees bodies and fixtures along with
// it.
ColliderState::~ColliderState() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) {
        Detach();
        world->Remove(*this);
    }
}

bool ColliderState::IsUsable(const Transform& transform) const {
    const Pose2D pose = PoseOf(transform);
    if (IsFinite(pose.position) && IsFinite(pose.angle) && IsFinite(Vec2(transform.Scale()))) {
        return true;
    }
    Console::Error(
        fmt::format("{} on {}: refused a non-finite transform", TypeName(typeid(owner)), owner.Owner().FullName()));
    return false;
}

// Can be called repeatedly, because Detach clears the earlier fixtures first. Must not run inside
// a Box2D step, when the world is locked against new bodies and fixtures.
void ColliderState::Attach() {
    const Transform& transform = owner.GetTransform();
    if (!IsUsable(transform)) {
        return; // keeps the shape that it had until the transform is whole again
    }
    Detach();
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    layer = owner.Owner().Layer();
    attached = owner.Owner().FindInParents<RigidBody2D>();
    const Pose2D pose = PoseOf(transform);
    if (attached) {
        if (!attached->State()) {
            return; // the body takes its colliders when it starts
        }
        body = attached->State()->body;
        const Pose2D base = PoseOf(attached->GetTransform());
        // With the body at (2, 0) turned by 90 degrees and the collider at (2, 3), the offset (0,
        // 3) becomes (3, 0) in the body's space.
        placement = {Rotate(pose.position - base.position, -base.angle), pose.angle - base.angle};
    } else {
        b2BodyDef definition;
        definition.position = ToB2(pose.position);
        definition.angle = pose.angle;
        ownStatic = world.Box2D().CreateBody(&definition);
        body = ownStatic;
        // The static body stands at the collider's own pose, so nothing is left to place.
        placement = {};
    }
    scale = Vec2(transform.Scale());
    version = transform.Version();

    ShapeSink sink;
    owner.EmitShapes(sink, scale);
    // EmitShapes was given the scale, so only the offset is scaled here; place adds it before
    // turning, along the collider's own axes.
    const Vec2 offset = owner.Offset() * scale;
    const auto place = [&](Vec2 local) { return ToB2(placement.position + Rotate(local + offset, placement.angle)); };

    b2FixtureDef definition;
    definition.friction = owner.Friction();
    definition.restitution = owner.Bounciness();
    definition.isSensor = owner.IsTrigger();
    // Density 1 makes each area count as its mass, which ApplyMass then scales to the component's
    // total. Triggers weigh nothing.
    definition.density = owner.IsTrigger() ? 0.0f : 1.0f;
    // BodyState's destructor reads this pointer back to find the colliders riding on it.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    for (const auto& piece : sink.pieces) {
        if (const auto* circle = std::get_if<ShapeSink::Circle>(&piece)) {
            b2CircleShape shape;
            shape.m_p = place(circle->centre);
            shape.m_radius = circle->radius;
            definition.shape = &shape;
            fixtures.push_back(body->CreateFixture(&definition));
        } else if (const auto* convex = std::get_if<ShapeSink::Convex>(&piece)) {
            std::vector<b2Vec2> corners;
            corners.reserve(convex->corners.size());
            for (const Vec2 corner : convex->corners) {
                corners.push_back(place(corner));
            }
            b2PolygonShape shape;
            shape.Set(corners.data(), static_cast<int32>(corners.size()));
            definition.shape = &shape;
            fixtures.push_back(body->CreateFixture(&definition));
        } else {
            const auto& chain = std::get<ShapeSink::Chain>(piece);
            std::vector<b2Vec2> points;
            points.reserve(chain.points.size());
            for (const Vec2 point : chain.points) {
                points.push_back(place(point));
            }
            b2FixtureDef line = definition;
            line.density = 0.0f;
            // A chain holds only from the right of its direction, and ground lines run left to right: the
            // reversed copy holds from above, the other from below. A trigger needs only one.
            std::ranges::reverse(points);
            AddChainFixture(*body, line, points, fixtures);
            if (!owner.IsTrigger()) {
                std::ranges::reverse(points);
                AddChainFixture(*body, line, points, fixtures);
            }
        }
    }
    PhysicsWorld2D::WakeTouching(*body);
    WakeOverlapping(world.Box2D(), fixtures);
    // Box2D recomputes the mass from densities as fixtures are added, so the component's mass is
    // applied after the last one.
    if (attached) {
        attached->State()->ApplyMass();
    }
}

// Calling it twice does no harm: the first call leaves no fixtures, no static body and a null
// body. Waking comes first because destroying fixtures ends their contacts.
void ColliderState::Detach() {
    if (body) {
        PhysicsWorld2D::WakeTouching(*body);
        for (b2Fixture* fixture : fixtures) {
            body->DestroyFixture(fixture);
        }
    }
    fixtures.clear();
    if (ownStatic) {
        if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) {
            world->Box2D().DestroyBody(ownStatic);
        }
        // A body shared with other colliders survives and only has its mass worked out again
        // without these fixtures.
        ownStatic = nullptr;
    } else if (body && attached && attached->State()) {
        attached->State()->ApplyMass();
    }
    body = nullptr;
}

void ColliderState::Rebuild() {
    Attach();
}

void ColliderState::CheckTransform() {
    const Transform& transform = owner.GetTransform();
    if (!body || transform.Version() == version) {
        return;
    }
    // Stored before the check, so a non-finite transform is reported once per change and not on
    // every call.
    version = transform.Version();
    if (!IsUsable(transform)) {
        return;
    }
    const Pose2D pose = PoseOf(transform);
    if (ownStatic) {
        // Scenery that has been moved is teleported; its shape only changes with the scale.
        if (!Same(Vec2(transform.Scale()), scale)) {
            Rebuild();
        } else if (!Same(pose.position, FromB2(ownStatic->GetPosition())) ||
                   std::abs(std::remainder(pose.angle - ownStatic->GetAngle(), 2.0f * k_pi)) > 1e-6f) {
            PhysicsWorld2D::WakeTouching(*ownStatic);
            // Moving the body keeps its fixtures, which is enough because they are placed relative
            // to it.
            ownStatic->SetTransform(ToB2(pose.position), pose.angle);
        }
        return;
    }
    if (!attached) {
        return;
    }
    const Pose2D base = PoseOf(attached->GetTransform());
    // When body and collider move together this relative pose stays the same and nothing is
    // rebuilt. The remainder below treats angles a full turn apart as equal.
    const Pose2D now{Rotate(pose.position - base.position, -base.angle), pose.angle - base.angle};
    if (!Same(Vec2(transform.Scale()), scale) || !Same(now.position, placement.position) ||
        std::abs(std::remainder(now.angle - placement.angle, 2.0f * k_pi)) > 1e-5f) {
        Rebuild();
    }
}

// Accepts the present version without looking at the pose, so CheckTransform passes over changes
// made up to now.
void ColliderState::RecordTransform() {
    version = owner.GetTransform().Version();
}

// The fixtures take the new values first, since resetting a contact mixes them from its two
// fixtures.
void ColliderState::ApplyMaterial() {
    for (b2Fixture* fixture : fixtures) {
        fixture->SetFriction(owner.Friction());
        fixture->SetRestitution(owner.Bounciness());
    }
    if (!body) {
        return;
    }
    PhysicsWorld2D::WakeTouching(*body);
    // Box2D mixes the friction of a contact when it begins: lasting contacts are told again.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The body may carry other colliders too; contacts that involve none of these fixtures are
        // left alone.
        if (std::ranges::find(fixtures, contact->GetFixtureA()) != fixtures.end() ||
            std::ranges::find(fixtures, contact->GetFixtureB()) != fixtures.end()) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

void ColliderState::Refilter() {
    layer = owner.Owner().Layer();
    for (b2Fixture* fixture : fixtures) {
        // Box2D flags the existing contacts to be filtered again and looks for new pairs in the
        // next step.
        fixture->Refilter();
    }
}

} // namespace Axle::PhysicsDetail
