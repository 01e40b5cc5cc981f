/*
 * Drives a drawbridge whose deck is a physics body, pinned by a hinge at one end and drawn by a
 * spring at the other. Nothing turns the deck directly during the cycle: Advance works out an
 * angle for the current state, and SetTarget moves the spring's far anchor to where the deck's tip
 * should be. CopyFrom only stores settings, so InitialiseBridge has to run afterwards to choose
 * the deck and place it. Too strong a pull switches the spring off until the next
 * InitialiseBridge, while the cycle itself runs on.
 */
#include "Code/Game/Physics/DrawBridgeSection.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"

#include <cmath>

namespace Axle {

AXLE_REGISTER(DrawBridgeSection, Component);

namespace {

constexpr std::string_view k_truckTag = "TruckCollider";
constexpr float k_radiansPerDegree = 0.017453292f;
/// A deck hinged on the left may dip this far, degrees, before it is put back level.
constexpr float k_lowestTurn = -5.0f;

// Smooth step with no speed at either end: 1 s into a 4 s phase, s is 0.25 and the result 0.156. A
// phase of no length counts as finished, which also avoids dividing by zero.
float Eased(float timer, float phase) {
    const float s = std::clamp(phase > 0.0f ? timer / phase : 1.0f, 0.0f, 1.0f);
    return 3.0f * s * s - 2.0f * s * s * s;
}

} // namespace

void DrawBridgeSection::OnCreate() {
    const std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
        for (SceneObject* child : object.ChildSpan()) {
            const std::string& name = child->Name();
            // The first match decides, so a name with both "Short" and "Long" in it goes to the
            // short list. Children of a matched object are searched too.
            if (name.find("Short") != std::string::npos) {
                m_short.emplace_back(child);
            } else if (name.find("Medium") != std::string::npos) {
                m_medium.emplace_back(child);
            } else if (name.find("Long") != std::string::npos) {
                m_long.emplace_back(child);
            }
            collect(*child);
        }
    };
    collect(Owner());
}

void DrawBridgeSection::OnEnable() {
    InitialiseBridge();
}

void DrawBridgeSection::CopyFrom(const LevelSection& section) {
    m_openingTime = section.m_openingTime;
    m_openTime = section.m_openTime;
    m_closingTime = section.m_closingTime;
    m_closedTime = section.m_closedTime;
    m_length = section.m_drawbridgeLength;
    m_hingeFromRight = section.m_hingeFromRight;
    m_startOpen = section.m_startOpen;
    m_waitForTrigger = section.m_waitForTrigger;
    m_openAngle = section.m_openAngle;
    m_triggerDistance = section.m_triggerDistance;
    m_instantRotate = section.m_instantRotate;
    m_breakForce = section.m_breakForce;
}

void DrawBridgeSection::InitialiseBridge() {
    // All three sets are hidden first, because an earlier run may have shown a different length.
    for (const std::vector<Ref<SceneObject>>* list : {&m_short, &m_medium, &m_long}) {
        for (const Ref<SceneObject>& object : *list) {
            object->SetActive(false);
        }
    }
    const std::vector<Ref<SceneObject>>* chosen = m_length == Length::Short    ? &m_short
                                                  : m_length == Length::Medium ? &m_medium
                                                  : m_length == Length::Long   ? &m_long
                                                                               : nullptr;
    if (chosen) {
        for (const Ref<SceneObject>& object : *chosen) {
            object->SetActive(true);
            // Objects without a hinge are shown but not driven. If several have one, the last
            // found becomes the deck.
            if (const Ref<HingeJoint2D> hinge = object->Find<HingeJoint2D>()) {
                m_hingeJoint = hinge;
                m_springJoint = object->Find<SpringJoint2D>();
                m_rigidbody = object->Find<RigidBody2D>();
            }
        }
        m_currentLength = DrawBridgeLengths::Of(m_length);
    }
    m_timer = 0.0f;
    m_triggered = false;
    if (m_springJoint) {
        // A spring that gave way on the last run holds again from here.
        m_springJoint->SetEnabled(true);
    }
    const float length = m_currentLength;
    Vec3 deckAt{0.0f};
    if (m_startOpen) {
        m_desiredAngle = m_openAngle;
        // Instant rotation skips the first wait by starting in the moving state: an open bridge
        // begins by closing, a closed one by opening.
        m_state = m_instantRotate ? BridgeState::Closing : BridgeState::Open;
        if (m_hingeFromRight) {
            // With a length of 10 and an open angle of 90, the deck's pinned end (10, 0) turns to
            // (0, -10), which from (10, 10) lands on the hinge at (10, 0).
            deckAt = {length, length, 0.0f};
        }
    } else {
        m_desiredAngle = 0.0f;
        m_state = m_instantRotate ? BridgeState::Opening : BridgeState::Closed;
    }
    // A deck hinged on the right rises by turning the other way, so its angle is negated.
    const float angle = m_hingeFromRight ? -m_desiredAngle : m_desiredAngle;
    if (m_rigidbody) {
        Transform& deck = m_rigidbody->GetTransform();
        deck.SetLocalPosition(deckAt);
        deck.SetLocalRotation(AngleAxis(angle, {0.0f, 0.0f, 1.0f}));
        // The body is set along with the transform, and its speeds cleared, so that no motion from
        // an earlier run carries over.
        m_rigidbody->SetRotation(angle);
        m_rigidbody->SetVelocity(Vec2(0.0f));
        m_rigidbody->SetAngularVelocity(0.0f);
    }
    if (m_hingeJoint) {
        // The same point serves in both spaces, which fixes the hinge end at x = 0 or x = length.
        const Vec2 pin = m_hingeFromRight ? Vec2(length, 0.0f) : Vec2(0.0f);
        m_hingeJoint->SetAnchor(pin);
        m_hingeJoint->SetConnectedAnchor(pin);
    }
    if (m_springJoint) {
        // The spring grips the free end, opposite the hinge.
        m_springJoint->SetAnchor(m_hingeFromRight ? Vec2(0.0f) : Vec2(length, 0.0f));
        m_springJoint->SetConnectedAnchor({m_hingeFromRight ? length : 0.0f, m_startOpen ? length : 0.0f});
        SetSpringJointAnchor(m_desiredAngle, length);
    }
}

void DrawBridgeSection::SetSpringJointAnchor(float desiredAngle, float length) {
    if (!m_springJoint) {
        return;
    }
    const float a = desiredAngle * k_radiansPerDegree;
    // Traces the arc of the free tip, mirrored for a right hinge. At length 10 and 30 degrees the
    // tip is at (8.66, 5) from the left and (1.34, 5) from the right.
    const float x = m_hingeFromRight ? length - std::cos(a) * length : std::cos(a) * length;
    m_springJoint->SetConnectedAnchor({x, std::sin(a) * length});
}

void DrawBridgeSection::SetTarget(float angle) {
    m_desiredAngle = angle;
    SetSpringJointAnchor(angle, m_currentLength);
}

bool DrawBridgeSection::IsHolding() const {
    return m_springJoint && m_springJoint->IsEnabled();
}

void DrawBridgeSection::UpdateTruckType(const std::string& truckType) {
    m_truckType = truckType;
    // Falls back to 1 for a truck type without an entry; the last matching entry wins.
    m_breakForceScale = 1.0f;
    for (const TruckModifier& modifier : m_truckModifiers) {
        if (modifier.m_truckName == truckType) {
            m_breakForceScale = modifier.m_breakForceScale;
        }
    }
}

void DrawBridgeSection::Cross(const Collider2D& other) {
    // Stays set until InitialiseBridge, so one crossing keeps the cycle running from then on.
    if (!m_triggered && other.Owner().Tag() == k_truckTag) {
        m_triggered = true;
    }
}

void DrawBridgeSection::Advance(float step) {
    // While waiting, the timer stands still and the current state keeps setting the same target.
    if (!m_waitForTrigger || m_triggered) {
        m_timer += step;
    }
    // On the step that ends a phase the target is left alone; the new state sets its own on the
    // next step. Time beyond the phase is dropped, not carried over.
    const auto next = [&](float phase, BridgeState to, float target) {
        if (m_timer >= phase) {
            m_state = to;
            m_timer = 0.0f;
        } else {
            SetTarget(target);
        }
    };
    switch (m_state) {
    case BridgeState::Closed: next(m_closedTime, BridgeState::Opening, 0.0f); break;
    case BridgeState::Opening:
        // With a 4 s opening and an open angle of 60, the target after 1 s is 0.156 * 60, about
        // 9.4 degrees. Closing runs the same curve backwards.
        next(m_openingTime, BridgeState::Open, Eased(m_timer, m_openingTime) * m_openAngle);
        break;
    case BridgeState::Open: next(m_openTime, BridgeState::Closing, m_openAngle); break;
    case BridgeState::Closing:
        next(m_closingTime, BridgeState::Closed, (1.0f - Eased(m_timer, m_closingTime)) * m_openAngle);
        break;
    }
}

void DrawBridgeSection::OnFixedStep() {
    if (!m_hingeJoint || !m_springJoint) {
        return;
    }
    if (m_springJoint->IsEnabled()) {
        const Vec2 pull = m_springJoint->ReactionForce();
        // Compares squares to spare a square root. The scale multiplies the squared limit, so a
        // scale of 4 doubles the force needed.
        if (glm::dot(pull, pull) > m_breakForce * m_breakForce * m_breakForceScale) {
            m_springJoint->SetEnabled(false);
        }
    }
    Advance(Time::Delta());
    // Applies to the left hinge only, where dipping below level is a negative angle: at -6 the
    // deck is put back to 0 and stopped.
    if (!m_hingeFromRight && m_rigidbody && m_rigidbody->Rotation() < k_lowestTurn) {
        m_rigidbody->SetRotation(0.0f);
        m_rigidbody->SetVelocity(Vec2(0.0f));
        m_rigidbody->SetAngularVelocity(0.0f);
    }
}

} // namespace Axle
