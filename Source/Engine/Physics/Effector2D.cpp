/*
 * Pushes dynamic bodies that overlap the trigger zones of an effector's object. An enabled
 * effector is listed in the physics world, which calls Apply before each step. Apply visits the
 * overlaps through ForEachInside, drops colliders on layers the mask excludes and adds forces to
 * the bodies of the rest.
 */
#include "Engine/Physics/Effector2D.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Private/PhysicsWorld.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(Effector2D, Component);
AXLE_REGISTER(AreaEffector2D, Effector2D);
AXLE_REGISTER(PointEffector2D, Effector2D);

namespace {

/// Calls act(zone, other, body) for every dynamic body overlapping one of the object's effector triggers.
template <class Act>
void ForEachInside(const Component& effector, const Act& act) {
    auto* world = PhysicsDetail::PhysicsWorld2D::Find();
    if (!world) {
        return;
    }
    for (const Ref<Collider2D>& zone : effector.Owner().FindAll<Collider2D>()) {
        if (!zone->IsRunning() || !zone->IsTrigger() || !zone->IsUsedByEffector() || !zone->State()) {
            continue;
        }
        // The walk goes by collider, not by body: a body with two colliders in the zone is visited
        // once for each.
        for (Collider2D* other : world->Touching(*zone->State())) {
            RigidBody2D* body = other->AttachedBody().Get();
            // Scenery has no body, and forces do not move static or kinematic ones.
            if (body && body->BodyType() == BodyType2D::Dynamic && body->IsSimulated()) {
                act(*zone, *other, *body);
            }
        }
    }
}

} // namespace

Effector2D::Effector2D() = default;

Effector2D::~Effector2D() {
    // The world refers to effectors by address, so a dying one must leave the list. The world may
    // itself be gone by then.
    if (auto* world = PhysicsDetail::PhysicsWorld2D::Find()) {
        world->Remove(*this);
    }
}

void Effector2D::OnEnable() {
    PhysicsDetail::PhysicsWorld2D::Get().Add(*this);
}

void Effector2D::OnDisable() {
    if (auto* world = PhysicsDetail::PhysicsWorld2D::Find()) {
        world->Remove(*this);
    }
}

void AreaEffector2D::Apply() {
    // A force angle of 90 on an object turned by 30 degrees pushes towards 120, or towards 90 with
    // the global angle.
    const float angle = (m_forceAngle + (m_useGlobalAngle ? 0.0f : GetTransform().Euler().z)) * k_degreesToRadians;
    const Vec2 force = Vec2(std::cos(angle), std::sin(angle)) * m_forceMagnitude;
    ForEachInside(*this, [&](Collider2D&, Collider2D& other, RigidBody2D& body) {
        if (!Accepts(other.Owner().Layer())) {
            return;
        }
        if (m_forceTarget == EffectorTarget2D::Collider) {
            // A force off the centre of mass also turns the body.
            body.AddForceAtPosition(force, other.WorldCentre());
        } else {
            body.AddForce(force);
        }
        if (m_drag > 0.0f) {
            // Scaling by mass makes the slowing equal for light and heavy bodies: drag 0.5 at 4
            // m/s slows by 2 m/s per second.
            body.AddForce(-body.Velocity() * (m_drag * body.Mass()));
        }
        if (m_angularDrag > 0.0f) {
            // Inertia plays the part that mass has above. The angular velocity is in degrees,
            // while Box2D torque works in radians.
            body.AddTorque(-body.AngularVelocity() * k_degreesToRadians * m_angularDrag * body.Inertia());
        }
    });
}

void PointEffector2D::Apply() {
    ForEachInside(*this, [&](Collider2D& zone, Collider2D& other, RigidBody2D& body) {
        if (!Accepts(other.Owner().Layer())) {
            return;
        }
        Vec2 source = zone.WorldCentre();
        if (m_forceSource == EffectorTarget2D::RigidBody) {
            const Ref<RigidBody2D> own = Owner().FindInParents<RigidBody2D>();
            // With no body on this object or above it, the push starts from the transform's
            // position.
            source = own ? own->WorldCentreOfMass() : Vec2(GetTransform().Position());
        }
        const Vec2 target =
            m_forceTarget == EffectorTarget2D::Collider ? other.WorldCentre() : body.WorldCentreOfMass();
        const Vec2 away = target - source;
        const float distance = glm::length(away) * m_distanceScale;
        // Leaving here also keeps the divisions below away from zero.
        if (distance <= 1e-4f) {
            return; // no direction to push in
        }
        float magnitude = m_forceMagnitude;
        // A force of 12 at scaled distance 2 becomes 6 with the linear falloff and 3 with the
        // squared one.
        if (m_forceMode == EffectorForceMode2D::InverseLinear) {
            magnitude /= distance;
        } else if (m_forceMode == EffectorForceMode2D::InverseSquared) {
            magnitude /= distance * distance;
        }
        // The distance scale changes only the strength, not the direction. A negative magnitude
        // turns the push into a pull.
        body.AddForceAtPosition(Normalised(away) * magnitude, target);
    });
}

} // namespace Axle
