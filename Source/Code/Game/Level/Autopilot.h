#pragma once

#include "Code/Game/RaceRecorder.h"
#include "Engine/Scene/Component.h"

namespace Axle {

class Level;

/// Drives the player's truck with its two pedals alone, from what a player sees: the truck's pose and motion and the
/// ground ahead. It presses gas on the ground, eases off before the truck tips over backwards, levels the truck in
/// the air, and backs off to take a run at what it is stuck against; it never moves a body or fills the tank. Steps
/// before the truck, so that its pedals count in the same physics step.
class Autopilot : public Component {
public:
    AXLE_FIELDS(m_gasOnly)

    static constexpr int k_order = -20;
    int Order() const override { return k_order; }

    /// The truck to drive; null stops driving. It must outlive its use or be replaced.
    void SetVehicle(RaceRecorder::IVehicle* vehicle);
    /// Gas held all the way, whatever the truck does.
    void SetGasOnly(bool gasOnly) { m_gasOnly = gasOnly; }

    /// Degrees, counter-clockwise: the nose's tilt wanted for the ground under and ahead of x.
    static float GroundTilt(const Level& level, float x);
    /// Whether x lies on a loop or a bridged ravine, whose rails and not the section's profile carry the truck.
    static bool OnRails(const Level& level, float x);
    /// Metres: the ground's height at x, the open gap of a ravine drawn as the line between its rims.
    static float GroundHeight(const Level& level, float x);

protected:
    void OnFixedStep() override;
    void OnDisable() override;

private:
    void Press(bool gas, bool brake);
    /// Whether the truck, on the ground at x and going on at speed m/s, is backing off from what it is stuck against
    /// or taking its run at it.
    bool Unstick(float x, float speed);

    bool m_gasOnly = false;
    RaceRecorder::IVehicle* m_vehicle = nullptr;
    /// The furthest x reached lately, and the seconds since it last grew.
    float m_furthest = 0.0f;
    float m_sinceProgress = 0.0f;
    /// Seconds left of backing off, and then of the run-up.
    float m_backOff = 0.0f;
    float m_runUp = 0.0f;
    /// The truck's x and its nose-up beyond the ground's tilt, degrees, at the last step.
    float m_lastX = 0.0f;
    float m_lastOver = 0.0f;
};

} // namespace Axle
