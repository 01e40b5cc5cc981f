#pragma once

#include "Engine/Scene/Resources.h"

namespace Axle {

/// Surface properties of colliders, shared by every collider that names it. Two touching colliders slide with
/// the geometric mean of their frictions and bounce with the larger bounciness.
class PhysicsMaterial2D : public Asset {
public:
    AXLE_FIELDS(m_friction, m_bounciness)

    static constexpr float k_defaultFriction = 0.4f;

    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction, float bounciness) : m_friction(friction), m_bounciness(bounciness) {}

    float Friction() const { return m_friction; }
    /// Reaches every collider that uses the material, and the contacts they have now.
    void SetFriction(float friction);
    /// 0 keeps nothing of the approach speed, 1 all of it.
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    void OnLoaded() override;

private:
    float m_friction = k_defaultFriction;
    float m_bounciness = 0.0f;
};

} // namespace Axle
