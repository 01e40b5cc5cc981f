#pragma once

namespace Axle {

/// What the race's level and pickups need of a truck's vehicle beyond its tuning: where it is, whether it lives, its
/// fuel and its lane. The race's truck controller implements it on the same component as ITruckController.
/// Positions are metres in the level, x along the track.
class IRaceVehicle {
public:
    virtual ~IRaceVehicle() = default;

    /// The x of the near shell.
    virtual float PlayerPosition() const = 0;
    /// The y of the near shell.
    virtual float PlayerHeight() const = 0;
    /// The controller is driving: enabled on an active vehicle.
    virtual bool IsDriving() const = 0;
    /// Set by the physics step on a death; cleared when the vehicle is reset.
    virtual bool IsDead() const = 0;
    /// Set once the level has handed a finished run on; a finished truck starts no death.
    virtual bool HasFinished() const = 0;
    virtual void SetHasFinished(bool finished) = 0;
    /// Metres credited to the run.
    virtual void SetCourseDistance(float metres) = 0;

    /// Both shells and every wheel body.
    virtual void SetRBInterpolation(bool interpolate) = 0;
    /// The wheels back under their shells, at rest.
    virtual void ResetWheelPositions() = 0;
    /// The gas pedal; a ghost's is held while it replays.
    virtual void SetRightInput(bool pressed) = 0;

    /// 0 (empty) to 1 (full).
    virtual float FuelLevel() const = 0;
    virtual void RefillFuel() = 0;

    /// The race camera that follows this truck, when it has one: follow the opponent rather than this truck, or stop
    /// following. Without a camera link both do nothing.
    virtual void SetCameraTracksOpponent(bool /*opponent*/) {}
    virtual void StopCameraFollow() {}
};

} // namespace Axle
