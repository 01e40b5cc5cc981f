/*
 * Turns trigger contacts into wind. Both enter and stay callbacks run Blow, which filters by
 * enabled state and layer, asks Reach how often the collider counts, and adds Push times that
 * number as one force.
 */
#include "Code/Game/Physics/WexelAreaEffector2D.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(WexelAreaEffector2D, Component);

void WexelAreaEffector2D::OnCreate() {
    if (!areaCollider) {
        areaCollider = Owner().Find<Collider2D>();
    }
}

Vec2 WexelAreaEffector2D::Push() const {
    const Transform& transform = GetTransform();
    const float turn = glm::radians(forceAngle);
    const Vec3 right = transform.Right();
    const Vec3 up = transform.Up();
    // The right axis turned about the forward one: in the plane of the object's x and y axes.
    const Vec3 direction = right * std::cos(turn) + up * std::sin(turn);
    // With an unrotated object, angle 90 and magnitude 10 give (0, 10).
    return Vec2(direction) * forceMagnitude;
}

int WexelAreaEffector2D::Reach(const Collider2D& collider) const {
    const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider);
    if (!polygon) {
        // Other shapes get no overlap test: the contact itself counts as one.
        return 1;
    }
    if (!areaCollider) {
        return 0;
    }
    const Transform& transform = collider.GetTransform();
    int reached = 0;
    for (int path = 0; path < polygon->PathCount(); ++path) {
        for (const Vec2 point : polygon->Path(path)) {
            const Vec3 world = transform.PointToWorld(Vec3(point + polygon->Offset(), 0.0f));
            if (areaCollider->OverlapPoint(Vec2(world))) {
                ++reached;
                // One point is enough, so an outline counts once. Three outlines with two reaching
                // in return 2, which doubles the force.
                break;
            }
        }
    }
    return reached;
}

void WexelAreaEffector2D::Blow(Collider2D& other) {
    if (!IsEnabled() || (useColliderMask && !colliderMask.Contains(other.Owner().Layer()))) {
        return;
    }
    const Ref<RigidBody2D> body = other.AttachedBody();
    if (!body) {
        return;
    }
    const int times = Reach(other);
    if (times > 0) {
        body->AddForce(Push() * static_cast<float>(times));
    }
}

} // namespace Axle
