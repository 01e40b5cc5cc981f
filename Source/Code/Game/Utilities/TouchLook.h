#pragma once

#include "Engine/Scene/Component.h"

#include <vector>

namespace Axle {

class Camera;
class TruckController;

/// The race camera's follower: it picks the truck to follow (the player's, the ghost's or the leader), filters the
/// midpoint of that truck's two shells in every physics step, by a moving average or a damped spring, and places the
/// camera after every frame. It can also be turned, panned and zoomed by touch or pointer (free look), and keeps the
/// field of view matched to the screen's shape.
class TouchLook : public Component {
public:
    enum class TrackingMode {
        TrackPlayer = 0,
        TrackOpponent = 1,
        TrackLeader = 2,
        TrackLeaderUnlessDead = 3,
        TrackPlayerUnlessDead = 4
    };

    AXLE_FIELDS(m_enableRotate, m_enablePan, m_enableZoom, m_sensitivityX, m_sensitivityY, m_sensitivityPanX,
                m_sensitivityPanY, m_maxY, m_minY, m_invertX, m_invertY, m_focusDistance, m_trackingMode,
                m_truckControllerPlayer, m_truckControllerOpponent, m_lookAtTarget, m_trackTarget, m_focusOnTarget,
                m_targetOffset, m_lockCameraOffset, m_cameraOffset, m_horizontalFov, m_useSmoothing, m_smoothTime,
                m_smoothX, m_smoothY, m_useSpring, m_stiffness, m_damping)

    /// After the trucks in every physics step and after their pose pass in every frame.
    static constexpr int k_order = 50;
    int Order() const override { return k_order; }

    /// Degrees; the camera's vertical field of view is this times the screen ratio.
    float HorizontalFov() const;
    void SetHorizontalFov(float degrees);
    /// Pixel height over width, with 3:2 and 4:3 screens mapped to the ratios that keep their framing.
    float GetScreenRatio() const;

    /// A truck makes itself known when it first runs.
    void RegisterTruck(TruckController& truck, bool isPlayer);
    void UpdateTrackingTarget();
    void SetTrackingTarget(bool trackOpponent);
    TrackingMode GetTrackingMode() const { return m_trackingMode; }
    void SetTrackingMode(TrackingMode mode) { m_trackingMode = mode; }
    const Ref<TruckController>& Followed() const { return m_truckController; }

    bool TrackTarget() const { return m_trackTarget; }
    void SetTrackTarget(bool track) { m_trackTarget = track; }
    /// Puts the spring on the target at the next physics step.
    void SetResetSpring(bool reset) { m_resetSpring = reset; }

    /// Drops the oldest sample, adds this one and answers the mean of the buffer.
    Vec3 SmoothFollowCamera(Vec3 targetPosThisFrame);
    /// One step of seconds t of the spring towards the target, in x and y.
    Vec3 SpringFollowCamera(Vec3 targetPosThisFrame, float t);
    /// Fills the moving-average buffer with the present target point.
    void EnableSmoothCamera();

    void RotateCamera(Vec2 delta);
    void PanCamera(Vec2 delta);
    void ZoomCamera(float delta);

    float FocusDistance() const { return m_focusDistance; }
    Vec3 SpringVelocity() const { return m_cameraVelocity; }

protected:
    void OnCreate() override;

private:
    void OnFixedStep() override;
    void OnAfterFrame() override;

    void ReadFreeLookInput();
    /// The midpoint of the followed truck's shells: body x and y, transform depth.
    Vec3 ShellMidpoint() const;
    /// The target offset turned with the art shell.
    Vec3 TurnedOffset() const;
    Vec3 TargetPoint() const;
    bool HasTarget() const;

    bool m_enableRotate = true;
    bool m_enablePan = true;
    bool m_enableZoom = true;
    float m_sensitivityX = 5.0f;
    float m_sensitivityY = 5.0f;
    float m_sensitivityPanX = 1.0f;
    float m_sensitivityPanY = 1.0f;
    /// Degrees below the horizon that rotation may tilt to, and above it (negative) the other way.
    float m_maxY = 90.0f;
    float m_minY = -5.0f;
    bool m_invertX = false;
    bool m_invertY = false;
    /// Metres ahead of the camera of the point that rotation orbits; a zoom keeps it at 1 or more.
    float m_focusDistance = 10.0f;
    TrackingMode m_trackingMode = TrackingMode::TrackPlayer;
    Ref<SceneObject> m_target;
    Ref<TruckController> m_truckController;
    Ref<TruckController> m_truckControllerPlayer;
    Ref<TruckController> m_truckControllerOpponent;
    bool m_lookAtTarget = false;
    bool m_trackTarget = false;
    bool m_focusOnTarget = false;
    /// Metres from the art shell's origin, in its axes.
    Vec3 m_targetOffset{0.0f};
    bool m_lockCameraOffset = false;
    /// Metres from the follow point, in the world, when locked.
    Vec3 m_cameraOffset{0.0f};
    float m_horizontalFov = 70.0f;
    bool m_useSmoothing = false;
    /// Seconds of history in the moving average; positive.
    float m_smoothTime = 0.2f;
    float m_smoothX = 0.8f;
    float m_smoothY = 0.0f;
    bool m_useSpring = false;
    Vec3 m_stiffness{350.0f, 250.0f, 100.0f};
    Vec3 m_damping{30.0f, 30.0f, 30.0f};
    bool m_resetSpring = false;

    Vec2 m_lastClickPos{0.0f};
    Vec2 m_thisClickPos{0.0f};
    Vec2 m_delta{0.0f};
    float m_lastPinchDistanceSqr = 0.0f;
    float m_thisPinchDistanceSqr = 0.0f;
    float m_pinchDelta = 0.0f;
    Vec3 m_targetLastFrame{0.0f};
    Vec3 m_lookAtLastFrame{0.0f};
    bool m_smoothingEnabled = false;
    std::vector<Vec3> m_targetPosArray;
    Vec3 m_averageFixedPos{0.0f};
    Vec3 m_springFixedPos{0.0f};
    Vec3 m_springFixedPosPrev{0.0f};
    Vec3 m_targetFixedPos{0.0f};
    Ref<Camera> m_camera;
    Vec3 m_cameraVelocity{0.0f};
};

} // namespace Axle
