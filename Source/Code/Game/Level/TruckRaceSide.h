#pragma once

#include "Code/Game/Level/IRaceVehicle.h"
#include "Engine/Scene/Component.h"

namespace Axle {

class ITruckController;
class TruckController;

/// The race's side of a truck controller, beside it on the vehicle's root: what the level and the pickups read and
/// set, passed on to the controller and its camera link. Added the first time the race asks for it.
class TruckRaceSide : public Component, public IRaceVehicle {
public:
    AXLE_FIELDS()

    /// The race side of the vehicle that carries the controller: its own when it has one, else a new TruckRaceSide
    /// over a TruckController. Null without a controller, or for one that is neither.
    static IRaceVehicle* Of(ITruckController* controller);

    float PlayerPosition() const override;
    float PlayerHeight() const override;
    bool IsDriving() const override;
    bool IsDead() const override;
    bool HasFinished() const override;
    void SetHasFinished(bool finished) override;
    void SetCourseDistance(float metres) override;
    void SetRBInterpolation(bool interpolate) override;
    void ResetWheelPositions() override;
    void SetRightInput(bool pressed) override;
    float FuelLevel() const override;
    void RefillFuel() override;
    void SetCameraTracksOpponent(bool opponent) override;
    void StopCameraFollow() override;

private:
    TruckController& Controller() const;

    Ref<TruckController> m_controller;
};

} // namespace Axle
