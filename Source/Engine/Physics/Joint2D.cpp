/*
 * Keeps Box2D joints in step with the fields of joint components. Enabling marks the JointState as
 * wanted and tries to create the joint, but the joint can still be absent, so the methods test for
 * it before use. Setters with numeric input refuse non-finite values and store the rest. Refresh
 * then passes settings to the existing joint, while changes to what is fixed at creation build a
 * new one.
 */
#include "Engine/Physics/Joint2D.h"

#include "Engine/Base/Console.h"
#include "Engine/Physics/Private/PhysicsWorld.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(Joint2D, Component);
AXLE_REGISTER(WheelJoint2D, Joint2D);
AXLE_REGISTER(HingeJoint2D, Joint2D);
AXLE_REGISTER(SpringJoint2D, Joint2D);

namespace {

// Returns true when the caller must keep its old value. One bad number refuses the whole group: an
// anchor of (1, NaN) changes neither coordinate.
bool Refused(const Joint2D& joint, std::initializer_list<float> values, std::string_view what) {
    if (std::ranges::all_of(values, [](float v) { return std::isfinite(v); })) {
        return false;
    }
    Console::Error(fmt::format("{} on {}: refused a non-finite {}", TypeName(typeid(joint)), joint.Name(), what));
    return true;
}

} // namespace

Joint2D::Joint2D() = default;
Joint2D::~Joint2D() = default;

void Joint2D::OnEnable() {
    if (!m_state) {
        m_state = std::make_unique<PhysicsDetail::JointState>(*this);
    }
    // Records that a joint should exist even if this attempt makes none, so that SetConnectedBody
    // knows to try again.
    m_state->wanted = true;
    m_state->TryCreate();
}

void Joint2D::OnDisable() {
    if (m_state) {
        // With this cleared, SetConnectedBody on a disabled joint only stores the body.
        m_state->wanted = false;
        m_state->Destroy();
    }
}

void Joint2D::OnDestroy() {
    m_state.reset();
}

void Joint2D::Refresh() {
    if (m_state) {
        m_state->ApplySettings();
    }
}

void Joint2D::SetConnectedBody(Ref<RigidBody2D> body) {
    m_connectedBody = body;
    // Tests wanted rather than the joint itself: an attempt that failed with the old body may
    // succeed with the new one.
    if (m_state && m_state->wanted) {
        m_state->Destroy();
        m_state->TryCreate();
    }
}

void Joint2D::SetAnchor(Vec2 anchor) {
    if (!Refused(*this, {anchor.x, anchor.y}, "anchor")) {
        m_anchor = anchor;
        // Box2D fixes the local anchors when a joint is built, so moving one needs a new joint.
        // Without a joint the stored anchor waits for the next creation.
        if (m_state && m_state->joint && m_autoConfigureConnectedAnchor) {
            m_state->Destroy(); // and measure the connected anchor again
            m_state->TryCreate();
        } else if (m_state && m_state->joint) {
            m_state->Recreate();
        }
    }
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    if (!Refused(*this, {anchor.x, anchor.y}, "connected anchor")) {
        m_connectedAnchor = anchor;
        if (m_state && m_state->joint) {
            m_state->MoveWorldAnchor();
        }
    }
}

Vec2 Joint2D::ReactionForce() const {
    // When a body is not simulated the joint is not being solved, so zero is reported rather than
    // an impulse left from an earlier step.
    if (!m_state || !m_state->joint || !m_state->BothSimulated()) {
        return Vec2(0.0f);
    }
    // Box2D stores impulses and multiplies them by the inverse step to get a force. With a step of
    // 0.02 s the factor is 50, so an impulse of 2 N s reads as 100 N.
    const float inverseStep = 1.0f / PhysicsDetail::PhysicsWorld2D::Get().StepLength();
    return PhysicsDetail::FromB2(m_state->joint->GetReactionForce(inverseStep));
}

float Joint2D::ReactionTorque() const {
    if (!m_state || !m_state->joint || !m_state->BothSimulated()) {
        return 0.0f;
    }
    return m_state->joint->GetReactionTorque(1.0f / PhysicsDetail::PhysicsWorld2D::Get().StepLength());
}

bool Joint2D::IsHolding() const {
    return m_state && m_state->joint && m_state->BothSimulated();
}

Ref<RigidBody2D> Joint2D::Body() const {
    // Looks on this object alone, unlike a collider, which also searches its parents.
    return Owner().Find<RigidBody2D>();
}

void WheelJoint2D::SetSuspension(Suspension2D suspension) {
    if (!Refused(*this, {suspension.frequency, suspension.dampingRatio, suspension.angle}, "suspension")) {
        // Compared before the old suspension is overwritten. The angle sets the wheel's axis,
        // which Box2D fixes at creation, so only a turn costs a new joint; frequency and damping
        // go through Refresh.
        const bool turned = suspension.angle != m_suspension.angle;
        m_suspension = suspension;
        if (turned && State() && State()->joint) {
            State()->Recreate();
        }
        Refresh();
    }
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
    if (!Refused(*this, {motor.speed, motor.maxTorque}, "motor")) {
        m_motor = motor;
        Refresh();
    }
}

void WheelJoint2D::SetUseMotor(bool use) {
    m_useMotor = use;
    Refresh();
}

float WheelJoint2D::JointTranslation() const {
    // The cast relies on the state building a b2WheelJoint for this component. A null joint stays
    // null through it and reads as zero.
    auto* joint = State() ? static_cast<b2WheelJoint*>(State()->joint) : nullptr;
    return joint ? joint->GetJointTranslation() : 0.0f;
}

float WheelJoint2D::JointSpeed() const {
    auto* joint = State() ? static_cast<b2WheelJoint*>(State()->joint) : nullptr;
    // Box2D reports radians per second; a speed of pi becomes 180 degrees per second.
    return joint ? joint->GetJointAngularSpeed() * k_radiansToDegrees : 0.0f;
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    if (!Refused(*this, {motor.speed, motor.maxTorque}, "motor")) {
        m_motor = motor;
        Refresh();
    }
}

void HingeJoint2D::SetUseMotor(bool use) {
    // The stored motor values survive switching off, so switching on again needs no new SetMotor.
    m_useMotor = use;
    Refresh();
}

void HingeJoint2D::SetLimits(JointLimits2D limits) {
    if (!Refused(*this, {limits.min, limits.max}, "limit")) {
        m_limits = limits;
        Refresh();
    }
}

void HingeJoint2D::SetUseLimits(bool use) {
    m_useLimits = use;
    Refresh();
}

float HingeJoint2D::JointAngle() const {
    auto* joint = State() ? static_cast<b2RevoluteJoint*>(State()->joint) : nullptr;
    // An absent joint reads as zero, the same as a joint at rest angle; IsHolding tells the two
    // apart.
    return joint ? joint->GetJointAngle() * k_radiansToDegrees : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
    auto* joint = State() ? static_cast<b2RevoluteJoint*>(State()->joint) : nullptr;
    return joint ? joint->GetJointSpeed() * k_radiansToDegrees : 0.0f;
}

void SpringJoint2D::SetDistance(float distance) {
    if (!Refused(*this, {distance}, "distance")) {
        // A negative distance becomes zero. Choosing a length by hand also ends its automatic
        // configuration, and both fields are set before Refresh reads them.
        m_distance = std::max(distance, 0.0f);
        m_autoConfigureDistance = false;
        Refresh();
    }
}

void SpringJoint2D::SetFrequency(float frequency) {
    if (!Refused(*this, {frequency}, "frequency")) {
        // The clamp comes after the finiteness check because std::max(NaN, 0) returns NaN.
        m_frequency = std::max(frequency, 0.0f);
        Refresh();
    }
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    if (!Refused(*this, {ratio}, "damping ratio")) {
        m_dampingRatio = std::max(ratio, 0.0f);
        Refresh();
    }
}

} // namespace Axle
