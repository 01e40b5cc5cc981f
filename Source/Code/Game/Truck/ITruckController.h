#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Base/Maths.h"

#include <string>

namespace Axle {

class SceneObject;

enum class PlayerType { Player = 0, Opponent = 1 };

/// What a truck asks of the vehicle that drives it in the race. The race's truck controller implements it on a
/// component of the vehicle's root object. The setters apply at once to the joints, bodies and colliders; the
/// plain values are read by the controller's own steps.
class ITruckController {
public:
    virtual ~ITruckController() = default;

    /// Metres above the track at which the vehicle starts.
    virtual float SpawnHeight() const = 0;
    /// Metres: the furthest x reached while alive.
    virtual float CourseDistance() const = 0;
    /// The environment name that the wheel effects use ("Desert", "Snow", ...).
    virtual void SetEnvironmentType(const std::string& environment) = 0;
    /// Puts both shells at the point, still and upright, and revives the truck; a replay stays kinematic.
    virtual void ResetPosition(Vec2 position, bool isReplay) = 0;
    virtual void SetCollisionLayers(PlayerType side) = 0;

    /// The base tuning from the truck's saved values, and from remote tuning (which it saves).
    virtual void SetBaseUpgradesFromPrefs(const std::string& truckType) = 0;
    virtual void SetBaseUpgradesFromABTestData(const std::string& truckType) = 0;
    /// Live tuning back to the base values, the wheel mass too, without touching the joints.
    virtual void ResetUpgrades() = 0;

    virtual Vec2 CentreOfMassOffset() const = 0;
    /// Applies to both shells' bodies.
    virtual void SetCentreOfMassOffset(Vec2 offset) = 0;
    /// Applies to every wheel collider, scaled by the environment's friction.
    virtual float WheelFriction() const = 0;
    virtual void SetWheelFriction(float friction) = 0;
    /// Hz of every wheel joint's spring.
    virtual float SuspensionStiffness() const = 0;
    virtual void SetSuspensionStiffness(float stiffness) = 0;
    /// The damping ratio of every wheel joint's spring.
    virtual float SuspensionDamping() const = 0;
    virtual void SetSuspensionDamping(float damping) = 0;
    /// kg of every wheel body.
    virtual float WheelMass() const = 0;
    virtual void SetWheelMass(float mass) = 0;

    /// m/s, N m, seconds to full throttle, N m and degrees per second: read by the controller's steps.
    virtual float& ForwardSpeed() = 0;
    virtual float& MaxTorque() = 0;
    virtual float& ThrottleTime() = 0;
    virtual float& MidAirTorque() = 0;
    virtual float& MidAirMaxRotate() = 0;
};

/// The body paint of a vehicle, on a component of its root object.
class ITruckCustomisation {
public:
    virtual ~ITruckCustomisation() = default;
    virtual void ChangeColour(Colour colour) = 0;
    virtual void ChangeToDefaultColour() = 0;
};

} // namespace Axle
