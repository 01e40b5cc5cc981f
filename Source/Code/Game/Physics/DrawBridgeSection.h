#pragma once

#include "Code/Game/Level/LevelSection.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

#include <string>
#include <vector>

namespace Axle {

class HingeJoint2D;
class RigidBody2D;
class SpringJoint2D;

/// One lane's drawbridge: a deck hinged at one end and turned by a spring whose far anchor this component moves. Once
/// its lane's truck has crossed the trigger line (when it waits for one) it cycles closed, opening, open and closing,
/// each phase for its time. A spring pulled harder than the break force lets go, and the deck hangs on its hinge until
/// the bridge is switched off and on again.
class DrawBridgeSection : public Component, public IContactListener2D {
public:
    using Length = DrawBridgeLengths::Length;
    enum class BridgeState { Closed = 0, Opening = 1, Open = 2, Closing = 3 };

    /// A scale of the squared break force for one truck type.
    struct TruckModifier {
        AXLE_FIELDS(m_truckName, m_breakForceScale)

        std::string m_truckName;
        float m_breakForceScale = 1.0f;
    };

    static constexpr float m_shortLength = DrawBridgeLengths::k_shortLength;
    static constexpr float m_mediumLength = DrawBridgeLengths::k_mediumLength;
    static constexpr float m_longLength = DrawBridgeLengths::k_longLength;

    AXLE_FIELDS(m_length, m_openingTime, m_openTime, m_closingTime, m_closedTime, m_openAngle, m_triggerDistance,
                m_hingeFromRight, m_startOpen, m_waitForTrigger, m_instantRotate, m_breakForce, m_truckModifiers)

    /// Shows the deck of the chosen length and puts it in its start state; runs on every enable.
    void InitialiseBridge();
    /// Moves the spring's far anchor to where the deck's free end is at that angle, degrees.
    void SetSpringJointAnchor(float desiredAngle, float length);
    void UpdateTruckType(const std::string& truckType);
    /// The section's authored values, before the bridge is switched off and on.
    void CopyFrom(const LevelSection& section);

    BridgeState State() const { return m_state; }
    float DesiredAngle() const { return m_desiredAngle; }
    float CurrentLength() const { return m_currentLength; }
    bool IsTriggered() const { return m_triggered; }
    /// Whether the spring still holds the deck.
    bool IsHolding() const;
    const Ref<RigidBody2D>& Deck() const { return m_rigidbody; }
    const Ref<SpringJoint2D>& Spring() const { return m_springJoint; }
    float BreakForceScale() const { return m_breakForceScale; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override { Cross(other); }
    void OnTriggerStay2D(Collider2D& other) override { Cross(other); }

private:
    void OnFixedStep() override;
    void Cross(const Collider2D& other);
    void SetTarget(float angle);
    void Advance(float step);

    Length m_length = Length::Short;
    /// Seconds of each phase, and the opening in degrees.
    float m_openingTime = 1.0f;
    float m_openTime = 1.0f;
    float m_closingTime = 1.0f;
    float m_closedTime = 1.0f;
    float m_openAngle = 90.0f;
    float m_triggerDistance = -10.0f;
    bool m_hingeFromRight = false;
    bool m_startOpen = false;
    bool m_waitForTrigger = false;
    bool m_instantRotate = false;
    /// N of spring pull above which the spring lets go.
    float m_breakForce = 100.0f;
    std::vector<TruckModifier> m_truckModifiers;

    Ref<RigidBody2D> m_rigidbody;
    Ref<HingeJoint2D> m_hingeJoint;
    Ref<SpringJoint2D> m_springJoint;
    std::vector<Ref<SceneObject>> m_short;
    std::vector<Ref<SceneObject>> m_medium;
    std::vector<Ref<SceneObject>> m_long;
    float m_currentLength = 0.0f;
    BridgeState m_state = BridgeState::Closed;
    float m_timer = 0.0f;
    float m_desiredAngle = 0.0f;
    bool m_triggered = false;
    float m_breakForceScale = 1.0f;
    std::string m_truckType;
};

} // namespace Axle
