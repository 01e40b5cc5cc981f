#include "Code/Game/Physics/GroundDetector.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(GroundDetector, Component);
AXLE_REGISTER(CollisionDetector, Component);

void GroundDetector::OnCreate() {
    m_rigidbody = Owner().Find<RigidBody2D>();
    m_contact = m_rigidbody ? m_rigidbody->Position() : Vec2(GetTransform().Position());
}

void GroundDetector::ClearFlags() {
    m_isGrounded = false;
    m_touchingRavineDeathTrigger = false;
    m_touchingExplosionDeathTrigger = false;
}

void GroundDetector::OnFixedStep() {
    ClearFlags();
    m_slip = Vec2(0.0f);
    m_groundNormal = Vec2(0.0f);
    m_relativeVelocity = Vec2(0.0f);
    m_contact = m_rigidbody ? m_rigidbody->Position() : Vec2(GetTransform().Position());
}

Vec3 GroundDetector::Contact() const {
    return {m_contact, GetTransform().Position().z};
}

void GroundDetector::Touch(const Contact2D& contact) {
    m_isGrounded = true;
    m_relativeVelocity = contact.relativeVelocity;
    if (m_isWheel) {
        MeasureSlip(contact);
    }
}

// The slip is what is left of the two velocities at the contact once their parts along the normal are taken away:
// a wheel rolling on ground that moves with it slips not at all, one spinning on still ground slips at its rim speed.
void GroundDetector::MeasureSlip(const Contact2D& contact) {
    if (!m_rigidbody || contact.pointCount < 1) {
        return;
    }
    const Vec2 point = contact.point;
    const Vec2 normal = contact.normal;
    const Vec2 wheel = m_rigidbody->PointVelocity(point);
    const Vec2 ground = contact.otherBody ? contact.otherBody->PointVelocity(point) : Vec2(0.0f);
    m_contact = point;
    m_groundNormal = normal;
    m_slip = (wheel - normal * glm::dot(wheel, normal)) - (ground - normal * glm::dot(ground, normal));
}

void GroundDetector::EnterTrigger(const Collider2D& other) {
    const std::string& tag = other.Owner().Tag();
    if (tag == k_ravineTag) {
        m_touchingRavineDeathTrigger = true;
    } else if (tag == k_explosionTag) {
        m_touchingExplosionDeathTrigger = true;
    }
}

void CollisionDetector::Report(const Contact2D& contact) {
    m_contact = contact.otherCollider && contact.otherCollider->Owner().Tag() == m_tag;
}

} // namespace Axle
