#pragma once

#include "Engine/Physics/Effector2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layers.h"

namespace Axle {

class Collider2D;

/// A wind zone: every physics step it pushes the bodies of the colliders that stay inside its trigger collider, in
/// one direction and with one strength. Unlike the engine's area effector it pushes a polygon collider once for every
/// outline of it that reaches into the zone, so a body made of several outlines feels the wind on each part it has
/// inside, and nothing when only its bounds overlap.
class WexelAreaEffector2D : public Component, public IContactListener2D {
public:
    AXLE_FIELDS(useColliderMask, colliderMask, forceAngle, forceMagnitude, areaCollider, useGlobalAngle, forceVariation,
                forceTarget, drag, angularDrag)

    /// N.
    float ForceMagnitude() const { return forceMagnitude; }
    void SetForceMagnitude(float force) { forceMagnitude = force; }
    LayerMask ColliderMask() const { return colliderMask; }
    void SetColliderMask(LayerMask mask) { colliderMask = mask; }
    void SetUseColliderMask(bool use) { useColliderMask = use; }
    /// The push a collider of this many outlines inside would get, N in the world.
    Vec2 Push() const;
    /// How many times the collider is pushed: 1, or for a polygon the number of its outlines with a point inside.
    int Reach(const Collider2D& collider) const;

    bool useColliderMask = false;
    LayerMask colliderMask{0u};
    /// Degrees from the object's x axis about its z axis.
    float forceAngle = 0.0f;
    float forceMagnitude = 0.0f;
    Ref<Collider2D> areaCollider;
    // Kept for authored data in the manner of the engine's effector; the push does not read them.
    bool useGlobalAngle = false;
    float forceVariation = 0.0f;
    EffectorTarget2D forceTarget = EffectorTarget2D::RigidBody;
    float drag = 0.0f;
    float angularDrag = 0.0f;

protected:
    void OnCreate() override;
    void OnTriggerEnter2D(Collider2D& other) override { Blow(other); }
    void OnTriggerStay2D(Collider2D& other) override { Blow(other); }

private:
    void Blow(Collider2D& other);
};

} // namespace Axle
