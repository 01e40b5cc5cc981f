#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layers.h"

namespace Axle {

/// Acts on the bodies of colliders that overlap the triggers of its object that are marked used by an effector,
/// once in every step, before the bodies move.
class Effector2D : public Component {
public:
    AXLE_FIELDS(m_useColliderMask, m_colliderMask)

    Effector2D();
    ~Effector2D() override;

    bool UseColliderMask() const { return m_useColliderMask; }
    void SetUseColliderMask(bool use) { m_useColliderMask = use; }
    /// Only colliders on these layers are acted on, when the mask is used.
    LayerMask ColliderMask() const { return m_colliderMask; }
    void SetColliderMask(LayerMask mask) { m_colliderMask = mask; }

    /// Called by the physics before each step.
    virtual void Apply() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool Accepts(int layer) const { return !m_useColliderMask || m_colliderMask.Contains(layer); }

private:
    bool m_useColliderMask = false;
    LayerMask m_colliderMask = LayerMask::Everything();
};

enum class EffectorTarget2D { RigidBody, Collider };
enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

/// A steady push in one direction, with drag, on everything inside: wind, booster pads.
class AreaEffector2D : public Effector2D {
public:
    AXLE_FIELDS(m_forceAngle, m_useGlobalAngle, m_forceMagnitude, m_drag, m_angularDrag, m_forceTarget)

    /// Degrees from the object's x axis, or from the world's with the global angle.
    float ForceAngle() const { return m_forceAngle; }
    void SetForceAngle(float degrees) { m_forceAngle = degrees; }
    /// N.
    float ForceMagnitude() const { return m_forceMagnitude; }
    void SetForceMagnitude(float force) { m_forceMagnitude = force; }
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag; }

    void Apply() override;

private:
    float m_forceAngle = 0.0f;
    bool m_useGlobalAngle = false;
    float m_forceMagnitude = 0.0f;
    /// Per second, on the velocity of bodies inside.
    float m_drag = 0.0f;
    float m_angularDrag = 0.0f;
    EffectorTarget2D m_forceTarget = EffectorTarget2D::RigidBody;
};

/// A push away from a point (a blast), or a pull towards it with a negative force.
class PointEffector2D : public Effector2D {
public:
    AXLE_FIELDS(m_forceMagnitude, m_distanceScale, m_forceSource, m_forceTarget, m_forceMode)

    /// N at one scaled metre.
    float ForceMagnitude() const { return m_forceMagnitude; }
    void SetForceMagnitude(float force) { m_forceMagnitude = force; }
    void SetForceSource(EffectorTarget2D source) { m_forceSource = source; }
    void SetForceTarget(EffectorTarget2D target) { m_forceTarget = target; }
    void SetForceMode(EffectorForceMode2D mode) { m_forceMode = mode; }

    void Apply() override;

private:
    float m_forceMagnitude = 0.0f;
    float m_distanceScale = 1.0f;
    /// Where the push comes from: this object's body, or the middle of the trigger.
    EffectorTarget2D m_forceSource = EffectorTarget2D::Collider;
    /// Where it lands: the other body's centre of mass, or the middle of the other collider.
    EffectorTarget2D m_forceTarget = EffectorTarget2D::RigidBody;
    EffectorForceMode2D m_forceMode = EffectorForceMode2D::Constant;
};

} // namespace Axle
