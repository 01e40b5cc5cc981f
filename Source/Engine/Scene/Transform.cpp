#include "Engine/Scene/Transform.h"

#include "Engine/Scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Axle {
namespace {

const Transform* ParentOf(const SceneObject& object) {
    const SceneObject* parent = object.Parent().Get();
    return parent ? &parent->GetTransform() : nullptr;
}

} // namespace

void Transform::SetLocalPosition(Vec3 position) {
    m_position = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
    m_rotation = rotation;
    Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
    m_scale = scale;
    Invalidate();
}

Quat Transform::Rotation() const {
    Refresh();
    return m_worldRotation;
}

Vec3 Transform::Scale() const {
    Refresh();
    return m_worldScale;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* parent = ParentOf(m_owner);
    SetLocalPosition(parent ? parent->PointToLocal(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    const Transform* parent = ParentOf(m_owner);
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::PointToLocal(Vec3 world) const {
    const Mat4& toWorld = LocalToWorld();
    // A fresh matrix has a version above 0, which the inverse can only share once it has been taken from it.
    if (m_inverseVersion != m_version) {
        m_worldToLocal = glm::inverse(toWorld);
        m_inverseVersion = m_version;
    }
    return Vec3(m_worldToLocal * Vec4(world, 1.0f));
}

// A fresh transform has fresh ancestors, since refreshing reads the parent's matrix. So a stale transform has a
// stale subtree below it, and the walk can stop there.
void Transform::Invalidate() {
    if (m_stale) {
        return;
    }
    m_stale = true;
    for (SceneObject* child : m_owner.ChildSpan()) {
        child->GetTransform().Invalidate();
    }
}

void Transform::Recompute() const {
    Mat4 local = glm::translate(Mat4(1.0f), m_position) * glm::mat4_cast(m_rotation);
    local = glm::scale(local, m_scale);
    if (const Transform* parent = ParentOf(m_owner)) {
        m_localToWorld = parent->LocalToWorld() * local;
        m_worldRotation = parent->Rotation() * m_rotation;
        m_worldScale = parent->Scale() * m_scale;
    } else {
        m_localToWorld = local;
        m_worldRotation = m_rotation;
        m_worldScale = m_scale;
    }
    ++m_version;
    m_stale = false;
}

} // namespace Axle
