/*
 * Runs the planks of a rope bridge, which tear loose under load, and sizes a rigid platform to its
 * ravine. A plank checks its hinge every physics step until it breaks, and enabling it again makes
 * it whole.
 */
#include "Code/Game/Physics/BridgeSections.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(BridgeMarker, Component);
AXLE_REGISTER(RopeBridgeSection, Component);
AXLE_REGISTER(PlatformBridgeSection, Component);

namespace {

/// Metres that a platform's end walls reach down, so that a truck that misses the deck still meets the bridge.
constexpr float k_platformWallDepth = 100.0f;

} // namespace

void RopeBridgeSection::OnCreate() {
    m_rigidbody = Owner().Find<RigidBody2D>();
    m_collider = Owner().Find<Collider2D>();
    m_hingeJoint = Owner().Find<HingeJoint2D>();
    m_renderer = Owner().FindInChildren<MeshRenderer>(Inactive::Include);
    m_audioSource = Owner().FindInChildren<AudioSource>(Inactive::Include);
}

void RopeBridgeSection::OnEnable() {
    m_broken = false;
    m_firstFrame = true;
}

// Once broken, the early return keeps the sound from playing again on later steps.
void RopeBridgeSection::OnFixedStep() {
    if (!m_hingeJoint || m_broken) {
        return;
    }
    if (m_firstFrame) {
        // The hinge takes hold again where the level has just laid the plank.
        m_hingeJoint->SetEnabled(false);
        m_hingeJoint->SetEnabled(true);
        m_firstFrame = false;
    }
    const Vec2 pull = m_hingeJoint->ReactionForce();
    // Squares are compared to spare a root: at a break force of 2, a pull of (1.5, 1.5) gives 4.5
    // against 4 and tears the hinge.
    if (glm::dot(pull, pull) > m_breakForce * m_breakForce) {
        m_hingeJoint->SetEnabled(false);
        m_broken = true;
        if (m_audioSource) {
            m_audioSource->Play();
        }
    }
}

void PlatformBridgeSection::SetLength(float length) {
    m_length = length;
    if (m_end) {
        m_end->GetTransform().SetLocalPosition({length, 0.0f, 0.0f});
    }
    if (m_middle) {
        m_middle->GetTransform().SetLocalPosition({m_offset, 0.0f, 0.0f});
        // Both end pieces are taken off: a length of 10 with an offset of 0.15 puts the middle at
        // 0.15 with a scale of 9.7.
        m_middle->GetTransform().SetLocalScale({length - 2.0f * m_offset, 1.0f, 1.0f});
    }
    if (const Ref<EdgeCollider2D> deck = Owner().Find<EdgeCollider2D>()) {
        // One unbroken line: up the near wall, along the deck at height 0, and down the far wall.
        deck->SetPoints({{0.0f, -k_platformWallDepth}, {0.0f, 0.0f}, {length, 0.0f}, {length, -k_platformWallDepth}});
    }
}

} // namespace Axle
