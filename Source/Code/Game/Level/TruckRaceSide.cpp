/*
 * Gives the race one interface to a truck, whichever component provides it. Of finds or attaches
 * that interface, and the other methods hand each call to the controller stored by Of, or to the
 * camera that the controller links to.
 */
#include "Code/Game/Level/TruckRaceSide.h"

#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Utilities/TouchLook.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(TruckRaceSide, Component);

IRaceVehicle* TruckRaceSide::Of(ITruckController* controller) {
    // The cast goes sideways from the controller interface to the component that implements it. It
    // gives null for a null controller too, so no separate check is needed.
    auto* component = dynamic_cast<Component*>(controller);
    if (!component) {
        return nullptr;
    }
    // Looking for an existing side first keeps repeated calls from adding another component: the
    // second call for a truck returns what the first one added.
    if (auto* side = component->Owner().FindInterface<IRaceVehicle>()) {
        return side;
    }
    auto* truck = dynamic_cast<TruckController*>(controller);
    if (!truck) {
        return nullptr;
    }
    const Ref<TruckRaceSide> side = component->Owner().Add<TruckRaceSide>();
    // Must follow the Add directly, because the forwarding methods use m_controller without
    // testing it.
    side->m_controller = Ref<TruckController>(truck);
    return side.Get();
}

// Requires m_controller to be set, which holds for a side obtained through Of.
TruckController& TruckRaceSide::Controller() const {
    return *m_controller;
}

float TruckRaceSide::PlayerPosition() const {
    return Controller().PlayerPosition();
}

float TruckRaceSide::PlayerHeight() const {
    return Controller().PlayerHeight();
}

// Tests m_controller itself instead of going through Controller(), so a side without a controller
// answers false. The controller must be both running and enabled.
bool TruckRaceSide::IsDriving() const {
    return m_controller && m_controller->IsRunning() && m_controller->IsEnabled();
}

bool TruckRaceSide::IsDead() const {
    return Controller().IsDead();
}

bool TruckRaceSide::HasFinished() const {
    return Controller().HasFinished();
}

void TruckRaceSide::SetHasFinished(bool finished) {
    Controller().SetHasFinished(finished);
}

void TruckRaceSide::SetCourseDistance(float metres) {
    Controller().SetCourseDistance(metres);
}

void TruckRaceSide::SetRBInterpolation(bool interpolate) {
    Controller().SetRBInterpolation(interpolate);
}

void TruckRaceSide::ResetWheelPositions() {
    Controller().ResetWheelPositions();
}

void TruckRaceSide::SetRightInput(bool pressed) {
    Controller().SetRightInput(pressed);
}

float TruckRaceSide::FuelLevel() const {
    return Controller().FuelLevel();
}

void TruckRaceSide::RefillFuel() {
    Controller().RefillFuel();
}

void TruckRaceSide::SetCameraTracksOpponent(bool opponent) {
    // The camera link may be empty; the request is then dropped.
    if (const Ref<TouchLook>& camera = Controller().Camera()) {
        camera->SetTrackingMode(opponent ? TouchLook::TrackingMode::TrackOpponent
                                         : TouchLook::TrackingMode::TrackPlayer);
    }
}

void TruckRaceSide::StopCameraFollow() {
    if (const Ref<TouchLook>& camera = Controller().Camera()) {
        camera->SetTrackTarget(false);
    }
}

} // namespace Axle
