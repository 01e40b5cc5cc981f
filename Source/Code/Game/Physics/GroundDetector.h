#pragma once

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

namespace Axle {

class ParticleSystem;

/// Turns the contacts of one body of a truck (a shell or a wheel) into what the truck's next physics step reads:
/// whether it touched anything, how hard, whether it is inside a death trigger and, for a wheel, where it meets the
/// ground and how fast it slides along it. Results are cleared at the start of each physics step, so the truck's
/// own step, which reads them, runs before this one.
class GroundDetector : public Component, public IContactListener2D {
public:
    static constexpr std::string_view k_ravineTag = "RavineDeathTrigger";
    static constexpr std::string_view k_explosionTag = "ExplosionDeathTrigger";
    /// After the truck's step in every physics step.
    static constexpr int k_order = 10;

    int Order() const override { return k_order; }

    const Ref<RigidBody2D>& Rbody() const { return m_rigidbody; }
    bool IsGrounded() const { return m_isGrounded; }
    void SetGrounded(bool grounded) { m_isGrounded = grounded; }
    bool IsTouchingRavineDeathTrigger() const { return m_touchingRavineDeathTrigger; }
    void SetTouchingRavineDeathTrigger(bool touching) { m_touchingRavineDeathTrigger = touching; }
    bool IsTouchingExplosionDeathTrigger() const { return m_touchingExplosionDeathTrigger; }
    void SetTouchingExplosionDeathTrigger(bool touching) { m_touchingExplosionDeathTrigger = touching; }
    /// Only wheels measure slip.
    bool IsWheel() const { return m_isWheel; }
    void SetWheel(bool wheel) { m_isWheel = wheel; }

    /// The last contact point of a wheel at the detector's own depth; otherwise the body's position.
    Vec3 Contact() const;
    /// m/s along the ground, the wheel's velocity at the contact less the ground's.
    Vec3 Slip() const { return {m_slip, 0.0f}; }
    Vec3 GroundNormal() const { return {m_groundNormal, 0.0f}; }
    /// m/s of the last contact report, this body's side less the other's.
    Vec2 RelativeVelocity() const { return m_relativeVelocity; }

    /// The wheel's slip effect, owned by the truck.
    const Ref<SceneObject>& WheelSlipInstance() const { return m_wheelSlipInstance; }
    void SetWheelSlipInstance(Ref<SceneObject> instance) { m_wheelSlipInstance = instance; }
    const std::vector<Ref<ParticleSystem>>& WheelSlipParticles() const { return m_wheelSlipParticles; }
    void SetWheelSlipParticles(std::vector<Ref<ParticleSystem>> particles) {
        m_wheelSlipParticles = std::move(particles);
    }

    /// Forgets the step's flags, as the truck does on a reset.
    void ClearFlags();

protected:
    void OnCreate() override;
    void OnCollisionEnter2D(const Contact2D& contact) override { Touch(contact); }
    void OnCollisionStay2D(const Contact2D& contact) override { Touch(contact); }
    void OnTriggerEnter2D(Collider2D& other) override { EnterTrigger(other); }
    void OnTriggerStay2D(Collider2D& other) override { EnterTrigger(other); }

private:
    void OnFixedStep() override;
    void Touch(const Contact2D& contact);
    void MeasureSlip(const Contact2D& contact);
    void EnterTrigger(const Collider2D& other);

    Ref<RigidBody2D> m_rigidbody;
    bool m_isGrounded = false;
    bool m_touchingRavineDeathTrigger = false;
    bool m_touchingExplosionDeathTrigger = false;
    bool m_isWheel = false;
    Vec2 m_slip{0.0f};
    Vec2 m_contact{0.0f};
    Vec2 m_groundNormal{0.0f};
    Vec2 m_relativeVelocity{0.0f};
    Ref<SceneObject> m_wheelSlipInstance;
    std::vector<Ref<ParticleSystem>> m_wheelSlipParticles;
};

/// Tells whether the last contact report of the last physics step was with a collider of the tag.
class CollisionDetector : public Component, public IContactListener2D {
public:
    AXLE_FIELDS(m_tag)

    int Order() const override { return GroundDetector::k_order; }
    bool Contact() const { return m_contact; }

protected:
    void OnDisable() override { m_contact = false; }
    void OnCollisionEnter2D(const Contact2D& contact) override { Report(contact); }
    void OnCollisionStay2D(const Contact2D& contact) override { Report(contact); }

private:
    void OnFixedStep() override { m_contact = false; }
    void Report(const Contact2D& contact);

    std::string m_tag = "TruckCollider";
    bool m_contact = false;
};

} // namespace Axle
