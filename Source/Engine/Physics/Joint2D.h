#pragma once

#include "Engine/Physics/RigidBody2D.h"

namespace Axle {

namespace PhysicsDetail {
struct JointState;
}

/// A joint motor: the speed that it drives towards and the most torque that it may spend on it.
struct JointMotor2D {
    AXLE_FIELDS(speed, maxTorque)

    /// Degrees per second; for a wheel, negative speeds roll it towards larger x.
    float speed = 0.0f;
    /// N·m.
    float maxTorque = 10000.0f;
};

/// A wheel's spring along its suspension axis.
struct Suspension2D {
    AXLE_FIELDS(frequency, dampingRatio, angle)

    /// Hz of the spring with the two bodies' present masses; kept as such when a mass changes. 0 makes it rigid.
    float frequency = 2.0f;
    /// 1 damps the spring critically.
    float dampingRatio = 0.7f;
    /// Degrees from the body's x axis to the axis along which the wheel travels.
    float angle = 90.0f;
};

/// Joins the body on its object to the connected body, or to a fixed point of the world when there is none. It
/// lies dormant while either body is missing, inactive or disabled, and takes hold when both are simulated.
/// Disabling and enabling it takes hold anew from the present pose when the connected anchor is automatic.
class Joint2D : public Component {
public:
    AXLE_FIELDS(m_connectedBody, m_anchor, m_connectedAnchor, m_autoConfigureConnectedAnchor, m_enableCollision,
                m_breakForce)

    Joint2D();
    ~Joint2D() override;

    Ref<RigidBody2D> ConnectedBody() const { return m_connectedBody; }
    void SetConnectedBody(Ref<RigidBody2D> body);
    /// Metres in this body's space.
    Vec2 Anchor() const { return m_anchor; }
    void SetAnchor(Vec2 anchor);
    /// Metres in the connected body's space, or in the world without one. May be moved every step.
    Vec2 ConnectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    /// When set, the connected anchor is taken from where the anchor lies as the joint takes hold.
    bool AutoConfigureConnectedAnchor() const { return m_autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic) { m_autoConfigureConnectedAnchor = automatic; }
    /// Whether the two joined bodies collide with each other.
    bool EnableCollision() const { return m_enableCollision; }
    /// N; above it the joint disables itself after the step. Infinity never breaks.
    float BreakForce() const { return m_breakForce; }
    void SetBreakForce(float force) { m_breakForce = force; }

    /// N that the joint spent holding the bodies together in the last step; zero while dormant.
    Vec2 ReactionForce() const;
    /// N·m.
    float ReactionTorque() const;
    /// True while it holds.
    bool IsHolding() const;

    Ref<RigidBody2D> Body() const;
    PhysicsDetail::JointState* State() const { return m_state.get(); }

protected:
    friend struct PhysicsDetail::JointState;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Applies the subclass's settings to the live joint.
    void Refresh();

private:
    Ref<RigidBody2D> m_connectedBody;
    Vec2 m_anchor{0.0f};
    Vec2 m_connectedAnchor{0.0f};
    bool m_autoConfigureConnectedAnchor = true;
    bool m_enableCollision = false;
    float m_breakForce = std::numeric_limits<float>::infinity();

    std::unique_ptr<PhysicsDetail::JointState> m_state;
};

/// A wheel on a sprung axis with a motor, for vehicles.
class WheelJoint2D : public Joint2D {
public:
    AXLE_FIELDS(m_suspension, m_useMotor, m_motor)

    const Suspension2D& Suspension() const { return m_suspension; }
    /// A frequency as high as 10000 holds the wheel rigidly and stays stable.
    void SetSuspension(Suspension2D suspension);
    const JointMotor2D& Motor() const { return m_motor; }
    void SetMotor(JointMotor2D motor);
    bool UseMotor() const { return m_useMotor; }
    void SetUseMotor(bool use);

    /// Metres of the wheel's travel along the suspension axis from the anchor.
    float JointTranslation() const;
    /// Degrees per second of the wheel relative to the body.
    float JointSpeed() const;

private:
    Suspension2D m_suspension;
    bool m_useMotor = true;
    JointMotor2D m_motor;
};

struct JointLimits2D {
    AXLE_FIELDS(min, max)

    /// Degrees, relative to the pose in which the joint took hold.
    float min = 0.0f;
    float max = 359.0f;
};

/// A pin about which the two bodies turn freely.
class HingeJoint2D : public Joint2D {
public:
    AXLE_FIELDS(m_useMotor, m_motor, m_useLimits, m_limits)

    const JointMotor2D& Motor() const { return m_motor; }
    void SetMotor(JointMotor2D motor);
    bool UseMotor() const { return m_useMotor; }
    void SetUseMotor(bool use);
    const JointLimits2D& Limits() const { return m_limits; }
    void SetLimits(JointLimits2D limits);
    bool UseLimits() const { return m_useLimits; }
    void SetUseLimits(bool use);

    /// Degrees turned since the joint took hold.
    float JointAngle() const;
    float JointSpeed() const;

private:
    bool m_useMotor = false;
    JointMotor2D m_motor;
    bool m_useLimits = false;
    JointLimits2D m_limits;
};

/// A spring between the two anchors.
class SpringJoint2D : public Joint2D {
public:
    AXLE_FIELDS(m_distance, m_autoConfigureDistance, m_frequency, m_dampingRatio)

    /// Metres at rest; measured as the joint takes hold when automatic.
    float Distance() const { return m_distance; }
    void SetDistance(float distance);
    /// Hz with the two bodies' present masses; 0 holds the distance rigidly.
    float Frequency() const { return m_frequency; }
    void SetFrequency(float frequency);
    float DampingRatio() const { return m_dampingRatio; }
    void SetDampingRatio(float ratio);

private:
    friend struct PhysicsDetail::JointState;

    float m_distance = 1.0f;
    bool m_autoConfigureDistance = true;
    float m_frequency = 1.0f;
    float m_dampingRatio = 0.0f;
};

} // namespace Axle
