#include "Code/Game/Physics/AntennaSection.h"

#include "Engine/Physics/Joint2D.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(AntennaSection, Component);

void AntennaSection::OnCreate() {
    m_rigidbody = Owner().Find<RigidBody2D>();
    m_hingeJoint = Owner().Find<HingeJoint2D>();
    m_springJoint = Owner().Find<SpringJoint2D>();
    if (m_hingeJoint && m_springJoint && m_rootTransform) {
        const Transform& root = m_rootTransform->GetTransform();
        m_startPosition = root.PointToLocal(GetTransform().Position());
        // The turn that brings the link's forward axis onto the root's: undone on a reset.
        m_startRotation = glm::inverse(root.Rotation()) * GetTransform().Rotation();
    }
}

void AntennaSection::OnEnable() {
    m_broken = false;
    m_firstFrame = true;
    m_forceBreak = false;
}

void AntennaSection::SetJointsEnabled(bool enabled) {
    m_hingeJoint->SetEnabled(enabled);
    m_springJoint->SetEnabled(enabled);
}

void AntennaSection::OnUpdate() {
    if (!m_hingeJoint || !m_springJoint) {
        return;
    }
    if (m_firstFrame) {
        // Taking hold again from where the link stands now, so a reset leaves no stretched spring behind.
        SetJointsEnabled(false);
        SetJointsEnabled(true);
        m_firstFrame = false;
    }
    if ((m_touchingGround || m_forceBreak) && !m_broken && !m_invincible) {
        const Vec2 pull = m_hingeJoint->ReactionForce();
        if (glm::dot(pull, pull) > m_breakForce * m_breakForce || m_forceBreak) {
            SetJointsEnabled(false);
            m_broken = true;
            m_forceBreak = false;
        }
    }
    m_touchingGround = false;
}

void AntennaSection::Reset() {
    if (!m_hingeJoint || !m_springJoint || !m_rootTransform) {
        return;
    }
    const Transform& root = m_rootTransform->GetTransform();
    GetTransform().SetPose(root.PointToWorld(m_startPosition), root.Rotation() * m_startRotation);
    if (m_rigidbody) {
        // The body is moved at once too: the joints take hold again from where the body stands, which may be
        // before the next physics step would have carried the transform's move over to it.
        m_rigidbody->SetPosition(Vec2(GetTransform().Position()));
        const float now = m_rigidbody->Rotation();
        m_rigidbody->SetRotation(now + DeltaAngle(now, GetTransform().Euler().z));
        m_rigidbody->SetVelocity(Vec2(0.0f));
        m_rigidbody->SetAngularVelocity(0.0f);
    }
    m_broken = false;
    m_firstFrame = true;
    m_forceBreak = false;
}

} // namespace Axle
