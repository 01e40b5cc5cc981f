#pragma once

#include "Engine/Base/Maths.h"

namespace Axle {

class SceneObject;

/// A scene object's place. "Local" is relative to the parent; everything else is in the world.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const { return m_position; }
    Quat LocalRotation() const { return m_rotation; }
    Vec3 LocalEuler() const { return ToEuler(m_rotation); }
    Vec3 LocalScale() const { return m_scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const;
    Vec3 Euler() const { return ToEuler(Rotation()); }
    /// The product of the scales down from the root; exact unless a rotated child sits under an uneven scale.
    Vec3 Scale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);
    void LookAt(Vec3 target, Vec3 up = {0.0f, 1.0f, 0.0f}) { SetRotation(LookRotation(target - Position(), up)); }

    Vec3 Right() const { return Rotation() * Vec3(1.0f, 0.0f, 0.0f); }
    Vec3 Up() const { return Rotation() * Vec3(0.0f, 1.0f, 0.0f); }
    Vec3 Forward() const { return Rotation() * Vec3(0.0f, 0.0f, 1.0f); }

    const Mat4& LocalToWorld() const {
        Refresh();
        return m_localToWorld;
    }
    Vec3 PointToWorld(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }
    Vec3 PointToLocal(Vec3 world) const;

    /// Differs from an earlier reading when this transform or an ancestor has changed since.
    std::uint32_t Version() const {
        Refresh();
        return m_version;
    }

private:
    friend class SceneObject;

    void Invalidate();
    void Refresh() const {
        if (m_stale) {
            Recompute();
        }
    }
    void Recompute() const;

    SceneObject& m_owner;
    Vec3 m_position{0.0f};
    Quat m_rotation = k_noRotation;
    Vec3 m_scale{1.0f};
    mutable Mat4 m_localToWorld{1.0f};
    mutable Quat m_worldRotation = k_noRotation;
    mutable Vec3 m_worldScale{1.0f};
    mutable std::uint32_t m_version = 0;
    /// The inverse of m_localToWorld as it was at this version, for the children placed under it in turn.
    mutable Mat4 m_worldToLocal{1.0f};
    mutable std::uint32_t m_inverseVersion = 0;
    mutable bool m_stale = true;
};

} // namespace Axle
