#pragma once

#include "Engine/Base/Maths.h"
#include "Engine/Base/Ref.h"
#include "Engine/Scene/Layers.h"

#include <optional>

// The 2D physics of the scene: bodies move in x and y and turn about z; depth plays no part in it. Units are
// metres, kilograms, seconds and degrees.
namespace Axle {

class Collider2D;
class RigidBody2D;

/// One contact between two solid colliders, as one of them sees it.
struct Contact2D {
    /// The collider whose object hears of the contact.
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    /// Empty when the other collider has no body of its own (it belongs to the static scenery).
    Ref<RigidBody2D> otherBody;
    /// The first point of contact, in the world.
    Vec2 point{0.0f};
    /// Unit normal at that point, pointing from the other collider towards this one.
    Vec2 normal{0.0f};
    /// This side's velocity at the point minus the other side's, before the step resolved the contact; m/s.
    Vec2 relativeVelocity{0.0f};
    /// 1 or 2.
    int pointCount = 1;
};

/// Implemented by a component that wants to hear of the contacts of the colliders on its object, or on the
/// colliders attached to the body on its object. Every call comes after a physics step, once per step for as long
/// as the contact lasts, resting contacts included; a handler may deactivate or destroy anything.
class IContactListener2D {
public:
    virtual ~IContactListener2D() = default;

    virtual void OnCollisionEnter2D(const Contact2D& /*contact*/) {}
    virtual void OnCollisionStay2D(const Contact2D& /*contact*/) {}
    /// The point, normal and velocity are those of the last step in which the colliders touched.
    virtual void OnCollisionExit2D(const Contact2D& /*contact*/) {}
    /// The other collider overlaps a trigger of this object, or this object's collider overlaps another trigger.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<RigidBody2D> body;
    Vec2 point{0.0f};
    /// The surface normal at the point, facing the ray's origin.
    Vec2 normal{0.0f};
    /// Metres from the origin.
    float distance = 0.0f;
};

namespace Physics2D {

inline constexpr Vec2 k_defaultGravity{0.0f, -9.81f};
inline constexpr int k_velocityIterations = 8;
inline constexpr int k_positionIterations = 3;

/// m/s²; applies from the next step.
Vec2 Gravity();
void SetGravity(Vec2 gravity);

/// The nearest solid collider on one of the layers that the ray meets within distance metres; triggers are not hit.
/// A ray that starts inside a collider does not hit that collider.
std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                    LayerMask layers = LayerMask::Everything());

/// The layer matrix: whether colliders on the two layers touch. By default all layers touch; the document
/// "Physics" may list pairs that do not (see Physics2D.cpp).
bool LayersCollide(int layerA, int layerB);
void SetLayersCollide(int layerA, int layerB, bool collide);
/// The layers that touch colliders on this one.
LayerMask CollisionMask(int layer);

} // namespace Physics2D
} // namespace Axle
