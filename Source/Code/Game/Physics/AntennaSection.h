#pragma once

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

namespace Axle {

class HingeJoint2D;
class SpringJoint2D;

/// One link of the antenna that carries a truck's mascot: a light body pinned to the link below it by a hinge and held
/// upright by a spring. A link that hits something while its hinge pulls harder than the break force snaps off, and
/// the truck that carries it dies of it. The truck makes its links invincible (a ghost's) or forces them to break.
class AntennaSection : public Component, public IContactListener2D {
public:
    AXLE_FIELDS(m_rootTransform, m_breakForce)

    /// The link back at its rest pose on the root, whole and still.
    void Reset();

    bool IsBroken() const { return m_broken; }
    bool IsInvincible() const { return m_invincible; }
    void SetInvincible(bool invincible) { m_invincible = invincible; }
    /// Breaks at the next check whatever the force, unless invincible.
    void SetForceBreak(bool force) { m_forceBreak = force; }
    bool ForceBreak() const { return m_forceBreak; }
    const Ref<RigidBody2D>& Body() const { return m_rigidbody; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnCollisionEnter2D(const Contact2D& /*contact*/) override { m_touchingGround = true; }
    void OnCollisionStay2D(const Contact2D& /*contact*/) override { m_touchingGround = true; }

private:
    void OnUpdate() override;
    void SetJointsEnabled(bool enabled);

    Ref<SceneObject> m_rootTransform;
    /// N of hinge pull above which the link snaps.
    float m_breakForce = 2.0f;

    Ref<RigidBody2D> m_rigidbody;
    Ref<HingeJoint2D> m_hingeJoint;
    Ref<SpringJoint2D> m_springJoint;
    bool m_broken = false;
    bool m_invincible = false;
    bool m_forceBreak = false;
    Vec3 m_startPosition{0.0f};
    Quat m_startRotation = k_noRotation;
    bool m_firstFrame = true;
    bool m_touchingGround = false;
};

} // namespace Axle
