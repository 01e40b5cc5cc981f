#pragma once

#include "Code/Game/Level/IRaceVehicle.h"
#include "Code/Game/RaceRecorder.h"
#include "Code/Game/Truck/ITruckController.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Scene/Component.h"

namespace Axle {

/// A plain race vehicle for the level's tests: the physics test truck (two shells of two sprung, motor-driven
/// wheels) with two pedals, a tank that a clock empties, and death by falling. Its template is "TestTruck", so a
/// Truck of type "Test" loads it.
class RaceTruckDouble : public Component, public ITruckController, public IRaceVehicle, public RaceRecorder::IVehicle {
public:
    AXLE_FIELDS()

    /// Makes the template and the loading of it available to the world in use.
    static void Provide();

    bool gas = false;
    bool brake = false;
    float fuel = 1.0f;
    /// Tank emptied per second of gas.
    float burnRate = 0.0f;
    bool dead = false;
    bool finished = false;
    float courseDistance = 0.0f;
    float creditedDistance = 0.0f;
    bool interpolation = true;
    int refills = 0;
    bool cameraOnOpponent = false;
    bool cameraStopped = false;

    RigidBody2D& Near() const { return *m_near; }

    // ITruckController.
    float SpawnHeight() const override { return 1.2f; }
    float CourseDistance() const override { return creditedDistance > 0.0f ? creditedDistance : courseDistance; }
    void SetEnvironmentType(const std::string& environment) override { m_environment = environment; }
    void ResetPosition(Vec2 position, bool isReplay) override;
    void SetCollisionLayers(PlayerType /*side*/) override {}
    void SetBaseUpgradesFromPrefs(const std::string& /*truckType*/) override {}
    void SetBaseUpgradesFromABTestData(const std::string& /*truckType*/) override {}
    void ResetUpgrades() override {}
    Vec2 CentreOfMassOffset() const override { return {}; }
    void SetCentreOfMassOffset(Vec2 /*offset*/) override {}
    float WheelFriction() const override { return 1.0f; }
    void SetWheelFriction(float /*friction*/) override {}
    float SuspensionStiffness() const override { return 6.0f; }
    void SetSuspensionStiffness(float /*stiffness*/) override {}
    float SuspensionDamping() const override { return 0.7f; }
    void SetSuspensionDamping(float /*damping*/) override {}
    float WheelMass() const override { return 0.2f; }
    void SetWheelMass(float /*mass*/) override {}
    float& ForwardSpeed() override { return m_tuning[0]; }
    float& MaxTorque() override { return m_tuning[1]; }
    float& ThrottleTime() override { return m_tuning[2]; }
    float& MidAirTorque() override { return m_tuning[3]; }
    float& MidAirMaxRotate() override { return m_tuning[4]; }

    // IRaceVehicle.
    float PlayerPosition() const override { return m_near->Position().x; }
    float PlayerHeight() const override { return m_near->Position().y; }
    bool IsDriving() const override { return IsRunning() && IsEnabled(); }
    bool IsDead() const override { return dead; }
    bool HasFinished() const override { return finished; }
    void SetHasFinished(bool hasFinished) override { finished = hasFinished; }
    void SetCourseDistance(float metres) override { creditedDistance = metres; }
    void SetRBInterpolation(bool interpolate) override { interpolation = interpolate; }
    void ResetWheelPositions() override {}
    void SetRightInput(bool pressed) override { gas = pressed; }
    float FuelLevel() const override { return fuel; }
    void RefillFuel() override {
        fuel = 1.0f;
        ++refills;
    }
    void SetCameraTracksOpponent(bool opponent) override { cameraOnOpponent = opponent; }
    void StopCameraFollow() override { cameraStopped = true; }

    // RaceRecorder::IVehicle.
    Vec2 NearPosition() const override { return m_near->Position(); }
    float NearRotation() const override { return m_near->Rotation(); }
    Vec2 FarPosition() const override { return m_far->Position(); }
    bool LeftInput() const override { return brake; }
    bool RightInput() const override { return gas; }
    void SetLeftInput(bool pressed) override { brake = pressed; }
    void SetAntennaInvincibility(bool /*invincible*/) override {}
    void ResetAntennaSections() override {}
    void ForceAntennaBreak(int /*sections*/) override {}
    void PlacePose(Vec2 nearPosition, Vec2 farPosition, float rotation) override;
    void MovePose(Vec2 nearPosition, Vec2 farPosition, float rotation) override;
    void Release(Vec2 velocity) override;

protected:
    void OnCreate() override;
    void OnFixedStep() override;

private:
    std::vector<Ref<RigidBody2D>> Bodies() const;

    Ref<RigidBody2D> m_near;
    Ref<RigidBody2D> m_far;
    std::vector<Ref<WheelJoint2D>> m_joints;
    /// Each body's place from the near shell, as the template lays them.
    std::vector<Vec2> m_offsets;
    std::string m_environment;
    float m_tuning[5]{1600.0f, 200.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Axle
