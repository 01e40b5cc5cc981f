#pragma once

#include "Code/Game/Truck/ITruckController.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

#include <string>
#include <vector>

namespace Axle {

class AreaEffector2D;
class AudioSource;
class CircleCollider2D;
class CollisionDetector;
class EdgeCollider2D;
class ParticleSystem;
class PointEffector2D;
class RigidBody2D;
class WexelAreaEffector2D;

/// A loose object on the track: a trailer, ball, log, tyre, boulder or platform that the truck pushes or drives over,
/// an explosive barrel that blows up a moment after a truck touches it or passes its trigger line, or a fan that blows
/// the truck back. The level makes one per placement and lane, copies the placement's trigger and wind into it, and
/// puts it back at its set-up pose on every restart. PropObject.cpp holds the set-up and the reset, PropObjectStep.cpp
/// what happens in the physics steps.
class PropObject : public Component, public IContactListener2D {
public:
    /// Scales of the blast and the wind for one truck type.
    struct TruckModifiers {
        AXLE_FIELDS(m_truckName, m_blastForceScale, m_windForceScale)

        std::string m_truckName;
        float m_blastForceScale = 1.0f;
        float m_windForceScale = 1.0f;
    };

    AXLE_FIELDS(m_master, m_static, m_triggerDistance, m_waitForTrigger, m_invertForOpponent, m_explodes, m_fuseTimer,
                m_blastRadius, m_blastForce, m_blastDuration, m_explosionEffect, m_explosionKillsPlayer, m_killRange,
                m_isFan, m_windForce, m_windDistance, m_areaEffectorDefault, m_streakParticles, m_fanBlades,
                m_audioPitchRange, m_audioVolumeRange, m_truckModifiers, m_antennaWindForceScale)
    AXLE_METHODS(ResetProp)

    /// Every moved part back at its set-up pose, still, armed and waiting again.
    void ResetProp();
    /// Takes the blast and wind scales of the truck type that drives in this prop's lane.
    void UpdateTruckType(const std::string& truckType);
    /// Moves the colliders and effector masks to this prop's lane.
    void SetCollisionLayers();

    PlayerType GetPlayerType() const { return m_playerType; }
    void SetPlayerType(PlayerType type) { m_playerType = type; }
    const Ref<SceneObject>& Master() const { return m_master; }
    bool InvertForOpponent() const { return m_invertForOpponent; }
    void SetWaitForTrigger(bool wait) { m_waitForTrigger = wait; }
    void SetTriggerDistance(float distance) { m_triggerDistance = distance; }
    void SetWind(float force, float distance) {
        m_windForce = force;
        m_windDistance = distance;
    }
    bool IsActivated() const { return m_activated; }
    bool IsTriggered() const { return m_triggered; }
    bool HasExploded() const { return m_exploded; }
    float FuseTime() const { return m_fuseTime; }
    const Ref<PointEffector2D>& Blast() const { return m_pointEffector; }
    const Ref<CircleCollider2D>& KillZone() const { return m_deathTrigger; }
    const Ref<ParticleSystem>& ExplosionEffect() const { return m_explosionEffectInstance; }
    const Ref<AreaEffector2D>& TruckWind() const { return m_areaEffectorTruck; }
    const Ref<AreaEffector2D>& AntennaWind() const { return m_areaEffectorAntenna; }
    const Ref<RigidBody2D>& Body() const { return m_rigidbody; }

protected:
    void OnCreate() override;
    void OnTriggerEnter2D(Collider2D& other) override { CrossTriggerLine(other); }
    void OnTriggerStay2D(Collider2D& other) override { CrossTriggerLine(other); }

private:
    void OnFixedStep() override;
    void RecordPose();
    void RandomiseAudio();
    void MakeTriggerLine();
    void MakeBlast();
    void MakeFanZones();
    void ApplyForces();
    void CrossTriggerLine(const Collider2D& other);
    void Explode();
    void SetBlastOn(bool on);
    std::string LaneName() const;
    std::string OtherLaneName() const;

    Ref<SceneObject> m_master;
    bool m_static = false;
    /// x of the trigger line from the prop, metres.
    float m_triggerDistance = -10.0f;
    bool m_waitForTrigger = false;
    bool m_invertForOpponent = false;
    bool m_explodes = false;
    /// Seconds from the trigger to the explosion.
    float m_fuseTimer = 2.0f;
    /// Metres, N at one metre, seconds.
    float m_blastRadius = 10.0f;
    float m_blastForce = 10.0f;
    float m_blastDuration = 0.1f;
    std::string m_explosionEffect;
    bool m_explosionKillsPlayer = false;
    float m_killRange = 1.0f;
    bool m_isFan = false;
    /// N of wind, metres of its reach in front of the fan.
    float m_windForce = 0.5f;
    float m_windDistance = 20.0f;
    Ref<AreaEffector2D> m_areaEffectorDefault;
    Ref<AreaEffector2D> m_areaEffectorTruck;
    Ref<AreaEffector2D> m_areaEffectorAntenna;
    Ref<ParticleSystem> m_streakParticles;
    Ref<SceneObject> m_fanBlades;
    Ref<AudioSource> m_audio;
    float m_audioPitchRange = 0.0f;
    float m_audioVolumeRange = 0.0f;
    std::vector<TruckModifiers> m_truckModifiers;

    std::vector<Ref<SceneObject>> m_allTransforms;
    std::vector<Vec3> m_startPositions;
    std::vector<Quat> m_startRotations;
    Ref<RigidBody2D> m_rigidbody;
    Ref<CollisionDetector> m_collisionDetector;
    Ref<PointEffector2D> m_pointEffector;
    Ref<CircleCollider2D> m_pointEffectorCollider;
    Ref<CircleCollider2D> m_deathTrigger;
    Ref<EdgeCollider2D> m_triggerCollider;
    bool m_activated = false;
    bool m_triggered = false;
    bool m_exploded = false;
    float m_fuseTime = -1.0f;
    float m_explodeTime = -1.0f;
    Ref<ParticleSystem> m_explosionEffectInstance;
    float m_blastForceScale = 1.0f;
    float m_windForceScale = 1.0f;
    float m_antennaWindForceScale = 0.25f;
    std::string m_truckType;
    PlayerType m_playerType = PlayerType::Player;
    Ref<WexelAreaEffector2D> m_wexelAreaEffectorDefault;
    Ref<WexelAreaEffector2D> m_wexelAreaEffectorTruck;
    Ref<WexelAreaEffector2D> m_wexelAreaEffectorAntenna;
};

} // namespace Axle
