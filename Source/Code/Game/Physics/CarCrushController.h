#pragma once

#include "Engine/Scene/Component.h"

#include <array>
#include <string_view>
#include <vector>

namespace Axle {

class Collider2D;
class Material;
class RigidBody2D;

/// A piece of track lined with parked cars, in one of several arrangements.
class CarCrushingSection : public Component {
public:
    struct Configuration {
        AXLE_FIELDS(m_gameObject, m_length)

        /// One arrangement of cars.
        Ref<SceneObject> m_gameObject;
        /// Metres, read by the authoring tables.
        float m_length = 30.0f;
    };

    AXLE_FIELDS(m_configurations)

    /// Shows arrangement configID, or the last one when there are fewer.
    void SetConfiguration(int configID);
    const std::vector<Configuration>& Configurations() const { return m_configurations; }

private:
    std::vector<Configuration> m_configurations;
};

/// A parked car that sags under a truck: three segments under its roof, each a body that a truck's weight pushes down
/// and that never springs back up. After every frame the sag of each segment becomes its crush amount, shown through
/// the car's material, and a segment crushed past the threshold gives way more easily. While both trucks are far
/// away the segments freeze.
class CarCrushController : public Component {
public:
    AXLE_FIELDS(m_colliderFront, m_colliderMiddle, m_colliderRear, m_colliderStatic, m_emitParticlesThreshold,
                m_collapseThreshold, m_initialMass, m_collapseMass, m_crushDistance, m_updateThreshold)
    AXLE_METHODS(ResetCrush, OnRestartLevel)

    /// Segments back at rest, whole, and the next update forced.
    void ResetCrush();
    void SetKinematic(bool kinematic);
    /// Switches the segments' colliders and the fixed one.
    void EnablePhysics(bool enabled);
    /// The segment that a crush property names gives way; other names do nothing.
    void CollapseCollider(std::string_view propertyName);
    void TestThresholds(std::string_view propertyName, float crushValue);
    void EmitParticles(std::string_view propertyName, int particles);
    void OnRestartLevel();

    float PlayerPosition() const { return m_playerPosition; }
    void SetPlayerPosition(float x) { m_playerPosition = x; }
    float OpponentPosition() const { return m_opponentPosition; }
    void SetOpponentPosition(float x) { m_opponentPosition = x; }
    bool ForceUpdate() const { return m_forceUpdate; }
    void SetForceUpdate(bool force) { m_forceUpdate = force; }
    bool UseDistanceOptimisation() const { return m_useDistanceOptimisation; }
    void SetUseDistanceOptimisation(bool use) { m_useDistanceOptimisation = use; }

    /// 0..1 for the front, middle and rear segments.
    float CrushFront() const { return m_crushF; }
    float CrushMiddle() const { return m_crushM; }
    float CrushRear() const { return m_crushR; }
    bool IsStarted() const { return m_started; }
    std::array<Ref<RigidBody2D>, 3> Bodies() const { return {m_rigidbodyFront, m_rigidbodyMiddle, m_rigidbodyRear}; }
    /// The corner's one-shot dust flag, by corner property name.
    bool DustPending(std::string_view corner);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAfterFrame() override;
    /// The segment a property names: 0 front, 1 middle, 2 rear, -1 none.
    static int SegmentOf(std::string_view propertyName);

    Ref<Collider2D> m_colliderFront;
    Ref<Collider2D> m_colliderMiddle;
    Ref<Collider2D> m_colliderRear;
    Ref<Collider2D> m_colliderStatic;
    float m_emitParticlesThreshold = 0.2f;
    float m_collapseThreshold = 0.2f;
    /// kg of an intact and of a collapsed segment.
    float m_initialMass = 1000.0f;
    float m_collapseMass = 500.0f;
    /// Metres of sag that crush a segment fully; its reciprocal once set up.
    float m_crushDistance = 0.3f;
    /// Metres along x beyond which a truck counts as far.
    float m_updateThreshold = 20.0f;

    /// One segment's body and rest pose.
    struct Segment {
        Ref<RigidBody2D>& body;
        Ref<SceneObject>& transform;
        Vec3& startPos;
        Vec3& startPosWorld;
        Quat& startRot;
    };
    /// Front, middle and rear.
    std::array<Segment, 3> Segments();

    Ref<RigidBody2D> m_rigidbodyFront;
    Ref<RigidBody2D> m_rigidbodyMiddle;
    Ref<RigidBody2D> m_rigidbodyRear;
    Material* m_material = nullptr;
    float m_crushF = 0.0f;
    float m_crushM = 0.0f;
    float m_crushR = 0.0f;
    /// Property ids of the six corners, front left to rear right; the ids are the names themselves here.
    std::string_view m_crushFLID;
    std::string_view m_crushRRID;
    Ref<SceneObject> m_colliderFrontTransform;
    Ref<SceneObject> m_colliderMiddleTransform;
    Ref<SceneObject> m_colliderRearTransform;
    Vec3 m_colliderFrontStartPos{0.0f}, m_colliderMiddleStartPos{0.0f}, m_colliderRearStartPos{0.0f};
    Vec3 m_colliderFrontStartPosWorld{0.0f}, m_colliderMiddleStartPosWorld{0.0f}, m_colliderRearStartPosWorld{0.0f};
    Quat m_colliderFrontStartRot = k_noRotation, m_colliderMiddleStartRot = k_noRotation,
         m_colliderRearStartRot = k_noRotation;
    /// The one-shot dust flags of the corners FL, FR, ML, MR, RL, RR.
    bool m_FLEmit = true, m_FREmit = true, m_MLEmit = true, m_MREmit = true, m_RLEmit = true, m_RREmit = true;
    std::array<bool*, 6> EmitFlags() { return {&m_FLEmit, &m_FREmit, &m_MLEmit, &m_MREmit, &m_RLEmit, &m_RREmit}; }
    bool m_started = false;
    bool m_useDistanceOptimisation = false;
    float m_playerPosition = 0.0f;
    float m_opponentPosition = 0.0f;
    bool m_forceUpdate = false;
};

} // namespace Axle
