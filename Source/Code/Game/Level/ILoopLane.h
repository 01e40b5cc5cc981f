#pragma once

#include "Engine/Base/Maths.h"

namespace Axle {

/// A loop of the track as the lanes see it: its ends and, for each truck, which of its two collider sets (the way in
/// or the way out) is on. The loop piece implements it and registers with the level.
class ILoopLane {
public:
    virtual ~ILoopLane() = default;
    virtual Vec3 StartPos() const = 0;
    virtual Vec3 EndPos() const = 0;
    /// True while that truck's way-in colliders are on.
    virtual bool State(bool player) const = 0;
    /// Switches that truck's collider set and keeps the state.
    virtual void SetState(bool player, bool state) = 0;
};

} // namespace Axle
