/*
 * Measures how far the three roof segments of a parked car have sunk below their rest height and
 * writes that, as 0 to 1, into the car's material. OnCreate finds the bodies and captures the rest
 * poses on which later measurements and resets rely. OnAfterFrame then measures, paints, lightens
 * crushed segments and pins them back to their columns, while ResetCrush restores poses and masses
 * and leaves the repaint to the next update. Tables, flags and bodies are tied together by index:
 * front, middle, rear, with two corners per segment. A second, smaller component shows one of
 * several arrangements of cars.
 */
#include "Code/Game/Physics/CarCrushController.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>

namespace Axle {

AXLE_REGISTER(CarCrushingSection, Component);
AXLE_REGISTER(CarCrushController, Component);

namespace {

/// The six corner properties of the car's material, two per segment.
constexpr std::array<std::string_view, 6> k_corners{"_CarCrushingFL", "_CarCrushingFR", "_CarCrushingML",
                                                    "_CarCrushingMR", "_CarCrushingRL", "_CarCrushingRR"};
// Index i here pairs with k_corners[2 * i] and k_corners[2 * i + 1], so reordering either table
// would send crush amounts to the wrong segment.
constexpr std::array<std::string_view, 3> k_segments{"_CarCrushingF", "_CarCrushingM", "_CarCrushingR"};

} // namespace

void CarCrushingSection::SetConfiguration(int configID) {
    // An empty list must leave here, as size() - 1 below would wrap round to a huge index.
    if (m_configurations.empty()) {
        WexelCore::LogWarning("No car crushing configurations found on " + Name());
        return;
    }
    for (const Configuration& configuration : m_configurations) {
        if (configuration.m_gameObject) {
            configuration.m_gameObject->SetActive(false);
        }
    }
    // Negative ids count as 0 and ids past the end as the last: with three arrangements, -2 picks
    // 0 and 7 picks 2.
    const auto chosen = std::min(static_cast<std::size_t>(std::max(configID, 0)), m_configurations.size() - 1);
    if (const Ref<SceneObject>& arrangement = m_configurations[chosen].m_gameObject) {
        arrangement->SetActive(true);
    }
}

// Each Segment holds references to this object's members, so writing to segment.startPos changes
// the member itself, even through a copied array. The result must not outlive the controller.
std::array<CarCrushController::Segment, 3> CarCrushController::Segments() {
    return {Segment{m_rigidbodyFront, m_colliderFrontTransform, m_colliderFrontStartPos, m_colliderFrontStartPosWorld,
                    m_colliderFrontStartRot},
            Segment{m_rigidbodyMiddle, m_colliderMiddleTransform, m_colliderMiddleStartPos,
                    m_colliderMiddleStartPosWorld, m_colliderMiddleStartRot},
            Segment{m_rigidbodyRear, m_colliderRearTransform, m_colliderRearStartPos, m_colliderRearStartPosWorld,
                    m_colliderRearStartRot}};
}

// Compares whole names, so "_CarCrushingMR", which is k_corners[3], gives segment 1 by way of 1 *
// 2 + 1.
int CarCrushController::SegmentOf(std::string_view propertyName) {
    for (int segment = 0; segment < 3; ++segment) {
        const std::string_view name = k_segments[static_cast<std::size_t>(segment)];
        if (propertyName == name || propertyName == k_corners[static_cast<std::size_t>(segment) * 2] ||
            propertyName == k_corners[static_cast<std::size_t>(segment) * 2 + 1]) {
            return segment;
        }
    }
    return -1;
}

void CarCrushController::OnCreate() {
    const Ref<MeshRenderer> renderer = Owner().Find<MeshRenderer>();
    m_material = renderer ? renderer->OwnMaterial() : nullptr;
    if (!m_colliderFront || !m_colliderMiddle || !m_colliderRear || !m_material) {
        // A null material makes OnAfterFrame return at once, and m_started stays false, so
        // OnEnable does not reset a car that was never set up. The fixed collider is optional and
        // not tested.
        m_material = nullptr;
        SetEnabled(false);
        return;
    }
    m_crushFLID = k_corners.front();
    m_crushRRID = k_corners.back();
    // Inverted so that sag needs only a multiplication: 0.3 m becomes about 3.33 per metre. It
    // replaces the setting in place, so this must run just once per object.
    m_crushDistance = 1.0f / m_crushDistance;
    const std::array<Ref<Collider2D>, 3> colliders{m_colliderFront, m_colliderMiddle, m_colliderRear};
    std::array<Segment, 3> segments = Segments();
    for (std::size_t i = 0; i < 3; ++i) {
        Segment& segment = segments[i];
        segment.body = colliders[i]->Owner().Find<RigidBody2D>();
        if (segment.body) {
            segment.body->SetMass(m_initialMass);
        }
        segment.transform = Ref<SceneObject>(&colliders[i]->Owner());
        const Transform& transform = segment.transform->GetTransform();
        // The local pose serves to put the segment back, the world height to measure its sag.
        segment.startPos = transform.LocalPosition();
        segment.startPosWorld = transform.Position();
        segment.startRot = transform.LocalRotation();
    }
    m_started = true;
}

void CarCrushController::OnEnable() {
    EnablePhysics(true);
    if (m_started) {
        ResetCrush();
    }
}

void CarCrushController::OnDisable() {
    EnablePhysics(false);
}

void CarCrushController::EnablePhysics(bool enabled) {
    for (const Ref<Collider2D>& collider : {m_colliderFront, m_colliderMiddle, m_colliderRear, m_colliderStatic}) {
        if (collider) {
            collider->SetEnabled(enabled);
        }
    }
}

void CarCrushController::SetKinematic(bool kinematic) {
    for (const Ref<RigidBody2D>& body : Bodies()) {
        if (body) {
            body->SetKinematic(kinematic);
        }
    }
}

void CarCrushController::ResetCrush() {
    for (Segment& segment : Segments()) {
        if (segment.transform) {
            segment.transform->GetTransform().SetLocalPosition(segment.startPos);
            segment.transform->GetTransform().SetLocalRotation(segment.startRot);
            // Read after the local pose is restored, so that a car moved since the last reset
            // measures its sag from its new height.
            segment.startPosWorld = segment.transform->GetTransform().Position();
        }
        if (segment.body) {
            segment.body->SetMass(m_initialMass);
            segment.body->SetVelocity(Vec2(0.0f));
            segment.body->SetAngularVelocity(0.0f);
        }
    }
    for (bool* flag : EmitFlags()) {
        *flag = true;
    }
    // Lets the next OnAfterFrame run even with both trucks far away, so that the material shows
    // the whole car again.
    m_forceUpdate = true;
}

void CarCrushController::OnRestartLevel() {
    ResetCrush();
    // Updating here brings the crush amounts and the material back to zero before the call
    // returns.
    OnAfterFrame();
}

void CarCrushController::CollapseCollider(std::string_view propertyName) {
    const int segment = SegmentOf(propertyName);
    if (segment >= 0) {
        if (const Ref<RigidBody2D> body = Bodies()[static_cast<std::size_t>(segment)]) {
            body->SetMass(m_collapseMass);
        }
    }
}

void CarCrushController::TestThresholds(std::string_view propertyName, float crushValue) {
    // The comparison is strict: with the defaults of 0.2 and 0.3 m, a segment gives way once it
    // has sunk more than 0.06 m.
    if (crushValue > m_collapseThreshold) {
        CollapseCollider(propertyName);
    }
}

void CarCrushController::EmitParticles(std::string_view propertyName, int /*particles*/) {
    const std::array<bool*, 6> flags = EmitFlags();
    for (std::size_t corner = 0; corner < k_corners.size(); ++corner) {
        // The flag is spent by the first call for its corner and stays so until ResetCrush sets it
        // again.
        if (k_corners[corner] == propertyName && *flags[corner]) {
            *flags[corner] = false;
        }
    }
}

bool CarCrushController::DustPending(std::string_view corner) {
    const std::array<bool*, 6> flags = EmitFlags();
    for (std::size_t i = 0; i < k_corners.size(); ++i) {
        if (k_corners[i] == corner) {
            return *flags[i];
        }
    }
    return false;
}

void CarCrushController::OnAfterFrame() {
    if (!m_material) {
        return;
    }
    const float x = GetTransform().Position().x;
    // One near truck is enough to keep the car live: at a threshold of 20, a player 50 m away and
    // an opponent 15 m away do not count as far.
    const bool far =
        std::abs(m_playerPosition - x) > m_updateThreshold && std::abs(m_opponentPosition - x) > m_updateThreshold;
    // Leaving here skips the measurement, so the crush amounts and the material keep their last
    // values while the bodies are frozen.
    if (far && m_useDistanceOptimisation && !m_forceUpdate) {
        SetKinematic(true);
        return;
    }
    SetKinematic(false);
    std::array<Segment, 3> segments = Segments();
    std::array<float, 3> crush{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (segments[i].transform) {
            // Sag is positive below rest. With 0.15 m and a factor of 3.33 the crush is 0.5; a
            // segment above rest clamps to 0, and one more than 0.3 m down clamps to 1.
            const float sag = segments[i].startPosWorld.y - segments[i].transform->GetTransform().Position().y;
            crush[i] = std::clamp(sag * m_crushDistance, 0.0f, 1.0f);
        }
    }
    m_crushF = crush[0];
    m_crushM = crush[1];
    m_crushR = crush[2];
    for (std::size_t corner = 0; corner < k_corners.size(); ++corner) {
        // Halving the index gives corners 0 and 1 the front amount, 2 and 3 the middle, 4 and 5
        // the rear.
        m_material->SetFloat(k_corners[corner], crush[corner / 2]);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        TestThresholds(k_segments[i], crush[i]);
    }
    for (Segment& segment : segments) {
        if (!segment.transform) {
            continue;
        }
        Transform& transform = segment.transform->GetTransform();
        const Vec3 now = transform.LocalPosition();
        // Keeps the segment on its vertical line and no higher than rest, so a truck can press it
        // down but not shove it aside.
        transform.SetLocalPosition({segment.startPos.x, std::min(now.y, segment.startPos.y), segment.startPos.z});
        transform.SetLocalRotation(segment.startRot);
        if (segment.body) {
            // Drops the speed gained since the last frame, so that a pressed segment does not go
            // on falling by its own momentum.
            segment.body->SetVelocity(Vec2(0.0f));
            segment.body->SetAngularVelocity(0.0f);
        }
    }
    m_forceUpdate = false;
}

} // namespace Axle
