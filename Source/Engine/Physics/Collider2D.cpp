/*
 * Turns the fields of collider components into Box2D fixtures and keeps the two in step. Enabling
 * creates a ColliderState once and attaches it. The shape setters check their input, store it and
 * call Rebuild, which attaches again only while the component runs. Each EmitShapes hands its
 * pieces to a sink, already scaled but without the offset. Friction and bounciness come from a
 * shared material, whose setters report changes to the physics world.
 */
#include "Engine/Physics/Collider2D.h"

#include "Engine/Base/Console.h"
#include "Engine/Physics/Private/PhysicsWorld.h"
#include "Engine/Physics/Private/PolygonSplit.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(PhysicsMaterial2D, Asset);
AXLE_REGISTER(Collider2D, Component);
AXLE_REGISTER(BoxCollider2D, Collider2D);
AXLE_REGISTER(CircleCollider2D, Collider2D);
AXLE_REGISTER(PolygonCollider2D, Collider2D);
AXLE_REGISTER(EdgeCollider2D, Collider2D);

namespace {

// Infinity would pass the comparison alone, so finiteness is tested too. Zero is accepted: a box
// may have no width.
bool IsUsable(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

} // namespace

void PhysicsMaterial2D::SetFriction(float friction) {
    if (!IsUsable(friction)) {
        Console::Error(fmt::format("PhysicsMaterial2D {}: refused the friction {}", Name(), friction));
        return;
    }
    m_friction = friction;
    // A material can change while no physics world exists; the value is then only stored.
    if (auto* world = PhysicsDetail::PhysicsWorld2D::Find()) {
        world->OnMaterialChanged(*this);
    }
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    if (!IsUsable(bounciness)) {
        Console::Error(fmt::format("PhysicsMaterial2D {}: refused the bounciness {}", Name(), bounciness));
        return;
    }
    m_bounciness = bounciness;
    if (auto* world = PhysicsDetail::PhysicsWorld2D::Find()) {
        world->OnMaterialChanged(*this);
    }
}

// Loaded values do not pass through the setters, so the same range is checked here. A bad one
// throws instead of being logged and dropped.
void PhysicsMaterial2D::OnLoaded() {
    if (!IsUsable(m_friction) || !IsUsable(m_bounciness)) {
        throw ValueError("friction and bounciness must be finite and not negative");
    }
}

Collider2D::Collider2D() = default;
// Defined here because the header only declares ColliderState, and unique_ptr needs the full type
// to delete it.
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    if (!m_state) {
        m_state = std::make_unique<PhysicsDetail::ColliderState>(*this);
    }
    m_state->Attach();
}

void Collider2D::OnDisable() {
    // The state object itself stays for the next OnEnable; OnDestroy frees it.
    if (m_state) {
        m_state->Detach();
    }
}

void Collider2D::OnDestroy() {
    m_state.reset();
}

void Collider2D::OnLayerChanged() {
    if (m_state) {
        m_state->Refilter();
    }
}

void Collider2D::OnParentChanged() {
    // Another parent can mean another body to belong to and another scale, so the fixtures are
    // made anew.
    Rebuild();
}

void Collider2D::Rebuild() {
    // Before the first enabling there is no state, and a disabled collider must not gain fixtures.
    // In both cases OnEnable picks up the stored fields later.
    if (m_state && IsRunning()) {
        m_state->Attach();
    }
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger != m_trigger) {
        m_trigger = trigger;
        Rebuild();
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!PhysicsDetail::IsFinite(offset)) {
        Console::Error(fmt::format("{} on {}: refused a non-finite offset", TypeName(typeid(*this)), Name()));
        return;
    }
    m_offset = offset;
    Rebuild();
}

void Collider2D::SetMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    m_material = std::move(material);
    if (m_state) {
        m_state->ApplyMaterial();
    }
}

float Collider2D::Friction() const {
    return m_material ? m_material->Friction() : PhysicsMaterial2D::k_defaultFriction;
}

float Collider2D::Bounciness() const {
    return m_material ? m_material->Bounciness() : 0.0f;
}

Ref<RigidBody2D> Collider2D::AttachedBody() const {
    // Until a state exists the body is looked up through the parents. Afterwards the state's own
    // record answers, empty for scenery.
    return m_state ? m_state->attached : Owner().FindInParents<RigidBody2D>();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!m_state || !PhysicsDetail::IsFinite(point)) {
        return false;
    }
    // One collider can own several fixtures, as a concave outline is cut into convex pieces; a hit
    // in one of them is enough.
    return std::ranges::any_of(m_state->fixtures,
                               [&](b2Fixture* f) { return f->TestPoint(PhysicsDetail::ToB2(point)); });
}

Vec2 Collider2D::WorldCentre() const {
    // Without fixtures there are no bounds, so the object's position stands in, with the offset
    // left out.
    if (!m_state || m_state->fixtures.empty()) {
        return Vec2(GetTransform().Position());
    }
    // Starts from a real box so that nothing outside the shape is counted. Each child is then
    // merged, since a chain has one child per segment. Boxes spanning x 0 to 1 and 3 to 5 give a
    // centre x of 2.5.
    b2AABB bounds = m_state->fixtures.front()->GetAABB(0);
    for (b2Fixture* fixture : m_state->fixtures) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            bounds.Combine(fixture->GetAABB(child));
        }
    }
    return PhysicsDetail::FromB2(bounds.GetCenter());
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (!IsUsable(size.x) || !IsUsable(size.y)) {
        Console::Error(fmt::format("BoxCollider2D on {}: refused the size [{}, {}]", Name(), size.x, size.y));
        return;
    }
    m_size = size;
    Rebuild();
}

void BoxCollider2D::EmitShapes(PhysicsDetail::ShapeSink& sink, Vec2 scale) const {
    // The absolute value keeps the corners counter-clockwise under a mirroring scale: size (2, 1)
    // with scale (-3, 1) gives half extents (3, 0.5).
    const Vec2 half = glm::abs(m_size * scale) * 0.5f;
    const Vec2 corners[] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    sink.AddOutline(corners);
}

void CircleCollider2D::SetRadius(float radius) {
    if (!IsUsable(radius)) {
        Console::Error(fmt::format("CircleCollider2D on {}: refused the radius {}", Name(), radius));
        return;
    }
    m_radius = radius;
    Rebuild();
}

void CircleCollider2D::EmitShapes(PhysicsDetail::ShapeSink& sink, Vec2 scale) const {
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (-2, 1)
    // becomes 1.
    sink.AddCircle(Vec2(0.0f), m_radius * std::max(std::abs(scale.x), std::abs(scale.y)));
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (!std::ranges::all_of(points, [](Vec2 p) { return PhysicsDetail::IsFinite(p); })) {
        Console::Error(fmt::format("PolygonCollider2D on {}: refused a path with a non-finite point", Name()));
        return;
    }
    // Throws std::out_of_range for an index that SetPathCount has not made room for.
    m_paths.at(index) = std::move(points);
    Rebuild();
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count is taken as zero. Added paths start empty and reach the sink as empty
    // outlines until SetPath fills them.
    m_paths.resize(std::max(count, 0));
    Rebuild();
}

void PolygonCollider2D::EmitShapes(PhysicsDetail::ShapeSink& sink, Vec2 scale) const {
    for (const std::vector<Vec2>& path : m_paths) {
        std::vector<Vec2> scaled(path);
        for (Vec2& point : scaled) {
            // Scales a copy, so the stored path stays in unscaled units. Mirroring one axis
            // reverses the winding, so the sink must take corners in either order.
            point *= scale;
        }
        sink.AddOutline(scaled);
    }
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    if (!std::ranges::all_of(points, [](Vec2 p) { return PhysicsDetail::IsFinite(p); })) {
        Console::Error(fmt::format("EdgeCollider2D on {}: refused a line with a non-finite point", Name()));
        return;
    }
    m_points = std::move(points);
    Rebuild();
}

void EdgeCollider2D::EmitShapes(PhysicsDetail::ShapeSink& sink, Vec2 scale) const {
    std::vector<Vec2> scaled(m_points);
    for (Vec2& point : scaled) {
        point *= scale;
    }
    // Sent as a chain, since these points form a line and need not enclose an area.
    sink.AddChain(scaled);
}

} // namespace Axle
