#include "Engine/Base/Console.h"
#include "Engine/Physics/Private/PhysicsWorld.h"

#include <array>
#include <bit>

namespace Axle::PhysicsDetail {
namespace {

b2BodyType BodyTypeOf(BodyType2D type) {
    switch (type) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}

/// m² of the smallest radius of gyration squared that a body may have.
constexpr float k_leastInertiaPerMass = 1e-3f;

bool SameSpot(Vec2 a, Vec2 b) {
    const Vec2 gap = glm::abs(a - b);
    return gap.x <= 1e-6f * (1.0f + std::abs(a.x)) && gap.y <= 1e-6f * (1.0f + std::abs(a.y));
}

} // namespace

BodyState::BodyState(RigidBody2D& component) : owner(component) {
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    const Pose2D pose = PoseOf(owner.GetTransform());
    b2BodyDef definition;
    definition.type = BodyTypeOf(owner.m_bodyType);
    definition.position = PhysicsDetail::ToB2(pose.position);
    definition.angle = pose.angle;
    definition.gravityScale = owner.m_gravityScale;
    definition.linearDamping = owner.m_linearDrag;
    definition.angularDamping = owner.m_angularDrag;
    definition.fixedRotation = owner.m_fixedRotation;
    definition.bullet = owner.m_collisionDetection == CollisionDetection2D::Continuous;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body = world.Box2D().CreateBody(&definition);
    previous = current = written = seen = pose;
    writtenVersion = seenVersion = owner.GetTransform().Version();
    world.Add(*this);
    AdoptColliders();
    ApplyMass();
}

BodyState::~BodyState() {
    PhysicsWorld2D* world = PhysicsWorld2D::Find();
    if (!world) {
        return;
    }
    world->Remove(*this);
    // The colliders that rode on this body go to the next body up, or become scenery.
    std::vector<Ref<Collider2D>> riders;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (auto* state = reinterpret_cast<ColliderState*>(fixture->GetUserData().pointer)) {
            if (std::ranges::find(riders, Ref<Collider2D>(state->owner)) == riders.end()) {
                riders.emplace_back(state->owner);
            }
        }
    }
    for (const Ref<Collider2D>& rider : riders) {
        rider->State()->Detach();
    }
    PhysicsWorld2D::WakeTouching(*body);
    world->Box2D().DestroyBody(body);
    body = nullptr;
    for (const Ref<Collider2D>& rider : riders) {
        if (rider && rider->IsRunning() && !rider->Owner().IsAwaitingDestruction()) {
            rider->State()->Attach();
        }
    }
}

void BodyState::AdoptColliders() {
    for (const Ref<Collider2D>& collider : owner.Owner().FindAllInChildren<Collider2D>()) {
        if (collider->IsRunning() && collider->State() && collider->Owner().FindInParents<RigidBody2D>() == owner) {
            collider->State()->Attach();
        }
    }
}

void BodyState::ApplyMass() {
    if (body->GetType() == b2_dynamicBody) {
        float fixtureMass = 0.0f;
        b2Vec2 centroid{0.0f, 0.0f};
        float inertiaAtOrigin = 0.0f;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            if (fixture->IsSensor() || fixture->GetDensity() <= 0.0f) {
                continue;
            }
            b2MassData data;
            fixture->GetMassData(&data);
            fixtureMass += data.mass;
            centroid += data.mass * data.center;
            inertiaAtOrigin += data.I;
        }
        const float mass = owner.m_mass;
        // The shapes give the distribution, the component the total: scale the inertia about the centroid.
        float inertia = mass / 6.0f;
        if (fixtureMass > 0.0f) {
            centroid *= 1.0f / fixtureMass;
            inertia = (inertiaAtOrigin - fixtureMass * b2Dot(centroid, centroid)) * (mass / fixtureMass);
        }
        // Box2D takes the inertia about the body's origin and subtracts its own share again: a floor keeps that
        // difference positive, which it asserts, for shapes too thin or far out to keep it in single precision.
        inertia = std::max(inertia, mass * k_leastInertiaPerMass);
        const b2Vec2 centre = owner.m_centreOfMass ? PhysicsDetail::ToB2(*owner.m_centreOfMass) : centroid;
        b2MassData data;
        data.mass = mass;
        data.center = centre;
        data.I = inertia + mass * b2Dot(centre, centre);
        body->SetMassData(&data);
    }
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) {
        world->OnMassChanged(*body);
    }
}

bool BodyState::ApplyType() {
    if (!typeChanged) {
        return false;
    }
    typeChanged = false;
    const b2BodyType type = BodyTypeOf(owner.m_bodyType);
    if (type == body->GetType()) {
        return false;
    }
    body->SetType(type);
    ApplyMass();
    return true;
}

void BodyState::PullTransform() {
    const Transform& transform = owner.GetTransform();
    const std::uint32_t version = transform.Version();
    if (version == writtenVersion) {
        return;
    }
    writtenVersion = version;
    const Pose2D now = PoseOf(transform);
    if (!IsFinite(now.position) || !IsFinite(now.angle)) {
        Console::Error(
            fmt::format("RigidBody2D on {}: refused a non-finite pose of its transform", owner.Owner().FullName()));
        return;
    }
    const float turn = std::remainder(now.angle - seen.angle, 2.0f * k_pi);
    if (SameSpot(now.position, seen.position) && std::abs(turn) <= 1e-6f) {
        return; // a move in depth alone
    }
    // Keep the body's angle continuous: only the turn that the transform was given is added.
    SetPose({now.position, written.angle + turn});
}

void BodyState::SetPose(const Pose2D& pose) {
    body->SetTransform(PhysicsDetail::ToB2(pose.position), pose.angle);
    body->SetAwake(body->GetType() != b2_staticBody);
    previous = current = pose;
    WriteTransform(pose);
    RecordTransform();
}

void BodyState::WriteTransform(const Pose2D& pose) {
    Transform& transform = owner.GetTransform();
    // A body at rest, which neither it nor anything above it has moved since, already stands there. The bits are
    // compared, since a zero of the other sign would turn the transform by a different zero.
    if (transform.Version() == writtenAt &&
        std::bit_cast<std::array<std::uint32_t, 3>>(pose) == std::bit_cast<std::array<std::uint32_t, 3>>(written)) {
        return;
    }
    const float depth = transform.Position().z;
    transform.SetPose({pose.position.x, pose.position.y, depth},
                      AngleAxis(pose.angle * k_radiansToDegrees, {0.0f, 0.0f, 1.0f}));
    written = pose;
    writtenAt = transform.Version();
}

void BodyState::RecordTransform() {
    const Transform& transform = owner.GetTransform();
    writtenVersion = transform.Version();
    // Bodies at rest and scenery keep their version from step to step: their pose is read once.
    if (writtenVersion != seenVersion) {
        seen = PoseOf(transform);
        seenVersion = writtenVersion;
    }
}

} // namespace Axle::PhysicsDetail
