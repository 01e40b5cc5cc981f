#pragma once

namespace Axle {

/// The race HUD's events on the router.
enum class HUDEvent {
    /// No payload; nothing listens.
    SwitchControlMode = 0,
    /// A bool: whether the in-race panel shows; false without one.
    ActivateRaceHUD = 1,
    /// No payload: the race starts as on the first pedal press.
    StartRace = 2,
};

} // namespace Axle
