#pragma once

#include "Code/Game/Player/Player.h"
#include "Code/Game/RaceRecorder.h"
#include "Code/Game/Truck/ITruckController.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Scene/Component.h"

#include <array>

namespace Axle {

class AntennaSection;
class CircleCollider2D;
class ExhaustFlameController;
class GroundDetector;
class ParticleSystem;
class TouchLook;
class TruckAudio;
class UnderCarriageController;
class SkinnedMeshRenderer;

/// The vehicle of the race, on the root of every truck template. A truck is two physics shells, near and far from
/// the camera, each a body with its own wheels on sprung, motor-driven wheel joints; an art shell without physics
/// posed between them every frame; and an antenna of hinged links that carries the mascot, whose loss kills the truck.
/// The player's truck and the ghost's are the same class; the ghost's is placed by its recording.
///
/// Every body of a truck (shells, wheels, antenna links, debris) is a direct child of the root, so that moving one
/// never drags another. TruckController.cpp holds set-up and tuning, TruckControllerReset.cpp resets, layers and
/// effects, TruckControllerStep.cpp the physics step, TruckControllerPose.cpp the pose pass and the death sequence.
class TruckController : public Component, public ITruckController, public RaceRecorder::IVehicle {
public:
    /// Two wheels on one axle, one on each shell. Left is the far side, right the near side.
    struct Axle {
        AXLE_FIELDS(axleTransform, wheelLeft, wheelRight, wheelColliderLeft, wheelColliderRight, wheelDebrisLeft,
                    wheelDebrisRight, wheelLeftParticleQuality, wheelRightParticleQuality)

        /// The visible axle, optional; it spans from the left wheel to the right one.
        Ref<SceneObject> axleTransform;
        Ref<SceneObject> wheelLeft;
        Ref<SceneObject> wheelRight;
        /// The wheel bodies, each with a circle collider, that the wheel joints hold.
        Ref<SceneObject> wheelColliderLeft;
        Ref<SceneObject> wheelColliderRight;
        /// Thrown off when the axle breaks; optional, each with a body.
        Ref<SceneObject> wheelDebrisLeft;
        Ref<SceneObject> wheelDebrisRight;
        /// 0 or less: no slip effect; 1 the low one; 2 or more the full one.
        int wheelLeftParticleQuality = 2;
        int wheelRightParticleQuality = 2;

        // Found at creation.
        Vec3 wheelLeftStartPos{0.0f};
        Vec3 wheelRightStartPos{0.0f};
        Ref<WheelJoint2D> wheelJointLeft;
        Ref<WheelJoint2D> wheelJointRight;
        Ref<GroundDetector> groundDetectorLeft;
        Ref<GroundDetector> groundDetectorRight;
        bool broken = false;
        /// Metres: the wheel collider's radius at creation.
        float wheelRadius = 0.5f;
    };

    AXLE_FIELDS(m_nearPhysicsShell, m_farPhysicsShell, m_axles, m_artShell, m_debrisGroup, m_presentsGroup,
                m_centreOfMassOffset, m_forwardSpeed, m_maxTorque, m_wheelFriction, m_throttleTime,
                m_suspensionStiffness, m_suspensionDamping, m_wheelMass, m_midAirTorque, m_midAirMaxRotate,
                m_wheelSlipThreshold, m_wheelSlipMinSize, m_wheelSlipMaxSize, m_maxFuel, m_tank, m_desertFrictionScale,
                m_darodizudFrictionScale, m_snowFrictionScale, m_stadiumFrictionScale, m_cityFrictionScale,
                m_lavaFrictionScale, m_desertTorqueScale, m_darodizudTorqueScale, m_snowTorqueScale,
                m_stadiumTorqueScale, m_cityTorqueScale, m_lavaTorqueScale, m_spawnHeight, m_boosterForceScale,
                m_reverseSpeedScalar, m_reverseThreshold, m_truckAudio)

    static constexpr std::string_view k_truckColliderTag = "TruckCollider";
    static constexpr std::string_view k_noSuspensionTag = "NoSuspension";
    static constexpr std::string_view k_truckAssetTag = "TruckAsset";
    static constexpr std::string_view k_deathEffectName = "ExplosionDeath";
    /// Metres: a wheel's radius once its axle has broken.
    static constexpr float k_axleRadius = 0.15f;
    /// Before the ground detectors in every physics step, and before the camera and the rods after every frame.
    static constexpr int k_order = -10;

    TruckController();
    ~TruckController() override;
    int Order() const override { return k_order; }

    // ITruckController.
    float SpawnHeight() const override { return m_spawnHeight; }
    float CourseDistance() const override { return m_courseDistance; }
    void SetCourseDistance(float metres) { m_courseDistance = metres; }
    /// Takes effect at the next pose pass.
    void SetEnvironmentType(const std::string& environment) override { m_environmentType = environment; }
    const std::string& EnvironmentType() const { return m_environmentType; }
    void ResetPosition(Vec2 position, bool isReplay) override;
    void SetCollisionLayers(PlayerType side) override;
    void SetBaseUpgradesFromPrefs(const std::string& truckType) override;
    void SetBaseUpgradesFromABTestData(const std::string& truckType) override;
    void ResetUpgrades() override;
    Vec2 CentreOfMassOffset() const override { return m_centreOfMassOffset; }
    void SetCentreOfMassOffset(Vec2 offset) override;
    float WheelFriction() const override { return m_wheelFriction; }
    void SetWheelFriction(float friction) override;
    float SuspensionStiffness() const override { return m_suspensionStiffness; }
    void SetSuspensionStiffness(float stiffness) override;
    float SuspensionDamping() const override { return m_suspensionDamping; }
    void SetSuspensionDamping(float damping) override;
    float WheelMass() const override { return m_wheelMass; }
    void SetWheelMass(float mass) override;
    float& ForwardSpeed() override { return m_forwardSpeed; }
    float& MaxTorque() override { return m_maxTorque; }
    float& ThrottleTime() override { return m_throttleTime; }
    float& MidAirTorque() override { return m_midAirTorque; }
    float& MidAirMaxRotate() override { return m_midAirMaxRotate; }

    // RaceRecorder::IVehicle.
    Vec2 NearPosition() const override;
    float NearRotation() const override;
    Vec2 FarPosition() const override;
    bool LeftInput() const override { return m_leftInput; }
    bool RightInput() const override { return m_rightInput; }
    void SetLeftInput(bool pressed) override { m_leftInput = pressed; }
    void SetRightInput(bool pressed) override { m_rightInput = pressed; }
    void SetAntennaInvincibility(bool invincible) override;
    void ResetAntennaSections() override;
    /// Breaks the antenna at the physics step that finds the countdown at 0: d + 1 steps from now; -1 disarms.
    void ForceAntennaBreak(int delay) override;
    void PlacePose(Vec2 nearPosition, Vec2 farPosition, float rotation) override;
    void MovePose(Vec2 nearPosition, Vec2 farPosition, float rotation) override;
    void Release(Vec2 velocity) override;

    /// Fuel back to full.
    void RefillFuel();
    void SetRBInterpolation(bool interpolate);
    void EnableFlame() { SetFlames(true); }
    void DisableFlame() { SetFlames(false); }
    void LoadWheelEffect();
    void UnloadWheelEffect();
    void LoadDeathEffect();
    void UnloadDeathEffect();
    /// The current environment's scales; an unknown environment keeps the present ones.
    void SetFrictionScale();
    void SetTorqueScale();
    void SetValueFromFuse(float& value, const std::string& key) const;
    void ResetWheelPositions();

    /// Metres along the track of the near shell; 0 without one.
    float PlayerPosition() const;
    float PlayerHeight() const;
    const Ref<SceneObject>& ArtShell() const { return m_artShell; }
    const std::vector<Ref<ExhaustFlameController>>& ExhaustFlames() const { return m_exhaustFlameControllers; }
    const std::vector<Ref<SkinnedMeshRenderer>>& TankTracks() const { return m_tankTracks; }
    /// The truck's own sound, made from the authored template at creation; empty without one.
    const Ref<TruckAudio>& Audio() const { return m_truckAudio; }
    const Ref<RigidBody2D>& RigidBodyNear() const { return m_rigidbodyNear; }
    const Ref<RigidBody2D>& RigidBodyFar() const { return m_rigidbodyFar; }
    const Ref<SceneObject>& NearShell() const { return m_nearPhysicsShell; }
    const Ref<SceneObject>& FarShell() const { return m_farPhysicsShell; }
    std::vector<Axle>& Axles() { return m_axles; }
    const std::vector<Ref<AntennaSection>>& AntennaSections() const { return m_antennaSections; }
    /// 0..1 of a full tank.
    float FuelLevel() const { return m_maxFuel > 0.0f ? m_currentFuel / m_maxFuel : 0.0f; }
    float CurrentFuel() const { return m_currentFuel; }
    bool AreWheelsGrounded() const { return m_wheelsGrounded; }
    bool AreShellsGrounded() const { return m_shellsGrounded; }
    float NormalizedEngineLoad() const;
    float AverageWheelSlip() const { return m_averageWheelSlip; }
    /// False without a game; else true when the player has no truck yet or this is its truck.
    bool IsPlayer() const;
    bool HasFinished() const { return m_hasFinished; }
    void SetHasFinished(bool finished) { m_hasFinished = finished; }
    bool UsedBrake() const { return m_usedBrake; }
    bool IsDead() const { return m_dead; }
    /// Whether the wreck is still playing out its death, up to the results.
    bool IsPlayingDeath() const { return m_deathSequence.IsRunning(); }
    bool IsReplay() const { return m_isReplay; }
    bool IsReversing() const { return m_reversing; }
    Player::CauseOfDeath CauseOfDeath() const { return m_causeOfDeath; }
    float BoosterForceScale() const { return m_boosterForceScale; }
    void SetBoosterForceScale(float scale) { m_boosterForceScale = scale; }
    const JointMotor2D& Motor() const { return m_motor; }
    const Ref<TouchLook>& Camera() const { return m_touchLook; }
    void SetCamera(Ref<TouchLook> camera) { m_touchLook = camera; }
    const std::vector<Ref<GroundDetector>>& ShellDetectors() const { return m_groundDetectorsShell; }
    const std::vector<Ref<SceneObject>>& WheelSlipInstances() const { return m_wheelSlipInstances; }
    float FrictionScale() const { return m_frictionScale; }
    float TorqueScale() const { return m_torqueScale; }

    /// The pedals from the arrow keys or the first touch; the race's own pedals are the HUD's.
    void UpdateInput();
    /// The player's death: hides the HUD, closes the recording, finishes the race and shows the end of the run.
    Routine DeathCoroutine();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    friend class TruckControllerTest;

    void OnFixedStep() override;
    void OnAfterFrame() override;

    // Set-up.
    void TakeShells();
    void SetUpWheelJoint(const Ref<WheelJoint2D>& joint);
    void RememberPieces();
    std::string TuningKey(const std::string& truckType, std::string_view suffix) const;
    Ref<CircleCollider2D> WheelCircle(const Ref<RigidBody2D>& wheel) const;
    void SetFlames(bool on);
    /// Friction and torque scales of the environment; nothing for a name that is none of the six.
    std::optional<std::pair<float, float>> EnvironmentScales() const;
    void CollectVisuals();
    void MakeAudio();

    // Physics step.
    float SenseShells();
    void SenseAndBreakAxles();
    void BreakAxle(Axle& axle);
    void ReseatWheels(const Axle& axle);
    bool CheckAntenna();
    bool ReadTestKeys();
    void Die(bool antennaBroken);
    void Explode();
    void UpdateWheelSlip();
    void BurnFuel();
    bool CommandMotor();
    void DriveWheels(bool motorOn);
    void ControlInAir();

    // Pose.
    void PoseArtShell();
    void PoseAxles();

    Ref<SceneObject> m_nearPhysicsShell;
    Ref<SceneObject> m_farPhysicsShell;
    std::vector<Axle> m_axles;
    Ref<SceneObject> m_artShell;
    Ref<SceneObject> m_debrisGroup;
    Ref<SceneObject> m_presentsGroup;
    Vec2 m_centreOfMassOffset{0.0f};
    /// Degrees per second of gas before division by the wheel's diameter.
    float m_forwardSpeed = 1600.0f;
    /// N·m of full throttle before the environment's scale and the wheel's diameter.
    float m_maxTorque = 200.0f;
    float m_wheelFriction = 1.0f;
    /// Seconds for the torque to ramp from 0 to full.
    float m_throttleTime = 1.0f;
    /// Hz of every wheel's spring.
    float m_suspensionStiffness = 1.9f;
    float m_suspensionDamping = 0.3f;
    /// kg of every wheel body.
    float m_wheelMass = 0.05f;
    /// N·m of air control per kg of shell; half of it is applied.
    float m_midAirTorque = 5.0f;
    /// Degrees per second: air control pushes only while the truck turns slower than this.
    float m_midAirMaxRotate = 2.0f;
    float m_wheelSlipThreshold = 1.0f;
    float m_wheelSlipMinSize = 2.0f;
    float m_wheelSlipMaxSize = 6.0f;
    /// Seconds of race time in a full tank.
    float m_maxFuel = 50.0f;
    /// Tracks: no axle ever breaks and all wheels turn together.
    bool m_tank = false;
    float m_desertFrictionScale = 1.0f;
    float m_darodizudFrictionScale = 1.0f;
    float m_snowFrictionScale = 1.0f;
    float m_stadiumFrictionScale = 1.0f;
    float m_cityFrictionScale = 1.0f;
    float m_lavaFrictionScale = 1.0f;
    float m_desertTorqueScale = 1.0f;
    float m_darodizudTorqueScale = 1.0f;
    float m_snowTorqueScale = 1.0f;
    float m_stadiumTorqueScale = 1.0f;
    float m_cityTorqueScale = 1.0f;
    float m_lavaTorqueScale = 1.0f;
    float m_spawnHeight = 2.0f;
    float m_boosterForceScale = 1.0f;
    float m_reverseSpeedScalar = 0.85f;
    /// m/s of forward travel above which the brake pedal brakes instead of reversing.
    float m_reverseThreshold = 1.0f;
    /// Authored as a template, replaced at creation by the instance made from it under the art shell.
    Ref<TruckAudio> m_truckAudio;

    // Base copies of the tunable values, upgrades go on top of them.
    Vec2 m_centreOfMassOffsetBase{0.0f};
    float m_forwardSpeedBase = 0.0f;
    float m_maxTorqueBase = 0.0f;
    float m_wheelFrictionBase = 0.0f;
    float m_throttleTimeBase = 0.0f;
    float m_suspensionStiffnessBase = 0.0f;
    float m_suspensionDampingBase = 0.0f;
    float m_midAirTorqueBase = 0.0f;
    float m_midAirMaxRotateBase = 0.0f;
    float m_wheelMassBase = 0.0f;

    float m_reverseSpeed = 1200.0f;
    Ref<RigidBody2D> m_rigidbodyNear;
    Ref<RigidBody2D> m_rigidbodyFar;
    std::vector<Ref<WheelJoint2D>> m_wheelJoints;
    std::vector<Ref<CircleCollider2D>> m_wheelCircles;
    float m_xTravel = 0.0f;
    JointMotor2D m_motor{0.0f, 0.0f};
    bool m_reversing = false;
    bool m_dead = false;
    bool m_ravineDeathTrigger = false;
    bool m_explosionDeathTrigger = false;
    int m_forceMascotBreak = -1;
    float m_averageWheelSlip = 0.0f;
    float m_currentFuel = 0.0f;
    float m_courseDistance = 0.0f;
    std::vector<Ref<GroundDetector>> m_groundDetectorsShell;
    std::vector<Ref<SceneObject>> m_wheelSlipInstances;
    Ref<SceneObject> m_deathEffect;
    /// Shown as a whole while the gas is held.
    std::vector<Ref<ExhaustFlameController>> m_exhaustFlameControllers;
    Ref<UnderCarriageController> m_underCarriage;
    std::vector<Ref<SkinnedMeshRenderer>> m_tankTracks;
    std::vector<Ref<AntennaSection>> m_antennaSections;
    std::vector<Ref<SceneObject>> m_debrisTransforms;
    std::vector<Vec3> m_debrisPositions;
    std::vector<Ref<SceneObject>> m_presentTransforms;
    std::vector<Vec3> m_presentPositions;
    std::vector<Quat> m_presentRotations;
    std::string m_environmentType = "Default";
    std::string m_previousEnvironmentType;
    Ref<TouchLook> m_touchLook;
    bool m_isReplay = false;
    bool m_leftInput = false;
    bool m_rightInput = false;
    bool m_wheelsGrounded = false;
    bool m_shellsGrounded = false;
    float m_frictionScale = 1.0f;
    float m_torqueScale = 1.0f;
    bool m_hasFinished = false;
    bool m_usedBrake = false;
    Player::CauseOfDeath m_causeOfDeath = Player::CauseOfDeath::None;
    RoutineHandle m_deathSequence;
};

} // namespace Axle
