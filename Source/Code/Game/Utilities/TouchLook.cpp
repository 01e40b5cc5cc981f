/*
 * Moves the camera after a truck and lets touches or the pointer turn, pan and zoom it. Trucks
 * come in through OnCreate or RegisterTruck, and UpdateTrackingTarget picks the one to follow.
 * Each fixed step takes the midpoint of that truck's two bodies and feeds it to the moving
 * average, the spring or both. After a frame the free look is applied first, then the camera is
 * placed from the drawn truck, corrected by the filter's result. The filter positions are shared
 * state, so one fixed step's values serve until the next.
 */
#include "Code/Game/Utilities/TouchLook.h"

#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Physics/TruckRace.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"

#include <cmath>

namespace Axle {

AXLE_REGISTER(TouchLook, Component);

namespace {

// Applied to a difference of squared distances: fingers going from 100 to 110 apart give 2100,
// which becomes 4.2 here and a step of 0.042 in ZoomCamera.
constexpr float k_pinchZoomFactor = 0.002f;
constexpr float k_pinchPanFactor = 0.25f;
constexpr float k_pointerRotateFactor = 2.0f;
constexpr float k_zoomStep = 0.01f;
// Zooming brings the focus no nearer than this, so the orbit in RotateCamera keeps a positive
// radius.
constexpr float k_nearestFocus = 1.0f;

/// Turns the transform about a world point.
/// The input configuration's buttons of the free look: the left, right and middle pointer buttons.
PointerButton FireButton(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, PointerButton>, 3> k_fireButtons{
        {{"Fire1", PointerButton::Left}, {"Fire2", PointerButton::Right}, {"Fire3", PointerButton::Middle}}};
    const auto* found = std::ranges::find(k_fireButtons, name, &std::pair<std::string_view, PointerButton>::first);
    // A name outside the table falls back to the left button.
    return found != k_fireButtons.end() ? found->second : PointerButton::Left;
}

// Turns both the offset from the pivot and the rotation by the same amount, so the distance to the
// pivot stays the same. An offset of (0, 0, 5) turned 180 degrees about the vertical becomes (0,
// 0, -5).
void RotateAround(Transform& transform, Vec3 pivot, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    transform.SetPose(pivot + turn * (transform.Position() - pivot), turn * transform.Rotation());
}

} // namespace

void TouchLook::OnCreate() {
    m_camera = Owner().Find<Camera>();
    // Needs m_camera, so the lookup has to come first.
    SetHorizontalFov(m_horizontalFov);
    if (const ITruckRace* race = TruckRace::Game()) {
        const TruckController* player = race->PlayerTruckController();
        m_truckControllerPlayer =
            player ? Ref<TruckController>(const_cast<TruckController*>(player)) : FindByType<TruckController>();
    }
    for (const Ref<TruckController>& truck : {m_truckControllerPlayer, m_truckControllerOpponent}) {
        if (truck) {
            truck->SetCamera(this);
        }
    }
    UpdateTrackingTarget();
    if (HasTarget()) {
        const Vec3 art = m_target->GetTransform().Position();
        // Starts the filter history at the truck, so that the first step does not pull the camera
        // in from the world origin.
        m_targetLastFrame = m_targetFixedPos = m_springFixedPos = m_springFixedPosPrev = art;
        m_lookAtLastFrame = art + TurnedOffset();
    }
}

void TouchLook::RegisterTruck(TruckController& truck, bool isPlayer) {
    (isPlayer ? m_truckControllerPlayer : m_truckControllerOpponent) = &truck;
    truck.SetCamera(this);
    // Taken before the target is updated: only the change from no target to a target seeds the
    // history. A second truck that registers later leaves the running filters alone.
    const bool first = !HasTarget();
    UpdateTrackingTarget();
    if (first && HasTarget()) {
        const Vec3 art = m_target->GetTransform().Position();
        m_targetLastFrame = m_targetFixedPos = m_springFixedPos = m_springFixedPosPrev = art;
        m_lookAtLastFrame = art + TurnedOffset();
    }
}

// Height over width, or 1 when there is no camera or no width to divide by. A 960 by 640 view
// gives 0.66667 and is replaced by 0.6607, while 1280 by 720 keeps its 0.5625.
float TouchLook::GetScreenRatio() const {
    if (!m_camera || m_camera->PixelWidth() <= 0) {
        return 1.0f;
    }
    const float ratio = static_cast<float>(m_camera->PixelHeight()) / static_cast<float>(m_camera->PixelWidth());
    if (std::abs(ratio - 0.66667f) < 0.0001f) {
        return 0.6607f;
    }
    if (std::abs(ratio - 0.75f) < 0.0001f) {
        return 0.7286f;
    }
    return ratio;
}

float TouchLook::HorizontalFov() const {
    // Undoes the scaling of SetHorizontalFov: at a ratio of 0.5625, 80 degrees is stored in the
    // camera as 45 and read back as 80.
    return m_camera ? m_camera->FieldOfView() / GetScreenRatio() : m_horizontalFov;
}

void TouchLook::SetHorizontalFov(float degrees) {
    if (m_camera) {
        m_camera->SetFieldOfView(GetScreenRatio() * degrees);
    }
}

void TouchLook::UpdateTrackingTarget() {
    const Ref<TruckController>& player = m_truckControllerPlayer;
    const Ref<TruckController>& opponent = m_truckControllerOpponent;
    if (!player && !opponent) {
        return;
    }
    // With a single truck the tracking mode has no say: the one that exists is followed.
    if (!opponent || !player) {
        SetTrackingTarget(!player);
        return;
    }
    // Once both are dead the current target is kept, so the view does not jump between wrecks.
    if (player->IsDead() && opponent->IsDead()) {
        return;
    }
    // On equal positions this is false, so the leader modes settle on the player.
    const bool opponentAhead = opponent->PlayerPosition() > player->PlayerPosition();
    switch (m_trackingMode) {
    case TrackingMode::TrackOpponent: SetTrackingTarget(true); break;
    case TrackingMode::TrackLeader: SetTrackingTarget(opponentAhead); break;
    case TrackingMode::TrackLeaderUnlessDead: SetTrackingTarget(opponentAhead && !opponent->IsDead()); break;
    case TrackingMode::TrackPlayerUnlessDead: SetTrackingTarget(player->IsDead()); break;
    default: SetTrackingTarget(false); break;
    }
}

void TouchLook::SetTrackingTarget(bool trackOpponent) {
    m_truckController = trackOpponent ? m_truckControllerOpponent : m_truckControllerPlayer;
    m_target = m_truckController ? m_truckController->ArtShell() : Ref<SceneObject>();
}

// ShellMidpoint and TargetPoint dereference these without a check, so callers must test this
// first.
bool TouchLook::HasTarget() const {
    return m_truckController && m_target && m_truckController->RigidBodyNear() && m_truckController->RigidBodyFar();
}

Vec3 TouchLook::ShellMidpoint() const {
    const TruckController& truck = *m_truckController;
    const Vec2 xy = (truck.RigidBodyNear()->Position() + truck.RigidBodyFar()->Position()) * 0.5f;
    const float depth =
        (truck.NearShell()->GetTransform().Position().z + truck.FarShell()->GetTransform().Position().z) * 0.5f;
    return {xy, depth};
}

Vec3 TouchLook::TurnedOffset() const {
    // The offset turns with the shell, so the point watched stays fixed to the truck when it
    // pitches or rolls over.
    return m_target ? m_target->GetTransform().Rotation() * m_targetOffset : m_targetOffset;
}

Vec3 TouchLook::TargetPoint() const {
    return m_target->GetTransform().Position() + TurnedOffset();
}

// Without a truck to follow there is nothing to filter: the step waits until one registers.
void TouchLook::OnFixedStep() {
    UpdateTrackingTarget();
    if (!HasTarget()) {
        return;
    }
    const Vec3 point = ShellMidpoint() + TurnedOffset();
    if (m_useSmoothing) {
        // The buffer is filled on the first step after smoothing is switched on.
        if (!m_smoothingEnabled) {
            EnableSmoothCamera();
        }
        m_averageFixedPos = SmoothFollowCamera(point);
    } else {
        // Forces a refill when smoothing returns, so that old samples cannot drag the average back
        // to where the truck once was.
        m_smoothingEnabled = false;
    }
    if (m_useSpring) {
        m_targetFixedPos = point;
        m_springFixedPosPrev = m_springFixedPos;
        // A reset puts the spring straight on the target for one step. Depth is copied from the
        // target below because the spring works on x and y alone.
        const Vec3 next = m_resetSpring ? m_targetFixedPos : SpringFollowCamera(m_targetFixedPos, Time::Delta());
        m_springFixedPos = {next.x, next.y, m_targetFixedPos.z};
        m_resetSpring = false;
    }
}

void TouchLook::EnableSmoothCamera() {
    const Vec3 point = ShellMidpoint() + TurnedOffset();
    // Rounded up to whole steps, with at least one sample: a time of 4.5 steps gives 5 samples and
    // a time of zero gives 1. Filling them all with the current point makes the average start
    // there without lag.
    const int length = std::max(1, static_cast<int>(std::ceil(m_smoothTime / Time::k_fixedStep)));
    m_targetPosArray.assign(static_cast<std::size_t>(length), point);
    m_averageFixedPos = point;
    m_smoothingEnabled = true;
}

Vec3 TouchLook::SmoothFollowCamera(Vec3 targetPosThisFrame) {
    if (m_targetPosArray.empty()) {
        return targetPosThisFrame;
    }
    // Drops the oldest sample to make room at the back. With 0, 1, 2, 3 in the buffer and a new 4,
    // the average is taken over 1, 2, 3, 4 and gives 2.5.
    std::shift_left(m_targetPosArray.begin(), m_targetPosArray.end(), 1);
    m_targetPosArray.back() = targetPosThisFrame;
    Vec3 sum{0.0f};
    for (const Vec3& sample : m_targetPosArray) {
        sum += sample;
    }
    return sum / static_cast<float>(m_targetPosArray.size());
}

Vec3 TouchLook::SpringFollowCamera(Vec3 targetPosThisFrame, float t) {
    Vec3 result = m_springFixedPosPrev;
    for (int axis = 0; axis < 2; ++axis) {
        const float x0 = m_springFixedPosPrev[axis];
        float& v = m_cameraVelocity[axis];
        // The velocity is updated before the position uses it. From rest, 1 unit off, with
        // stiffness 100 and a step of 0.02, the velocity becomes 2 and the position moves by 0.04.
        v += (-(x0 - targetPosThisFrame[axis]) * m_stiffness[axis] - m_damping[axis] * v) * t;
        result[axis] = x0 + v * t;
    }
    return result;
}

void TouchLook::OnAfterFrame() {
    if (!DebugPanel::IsOpen()) {
        ReadFreeLookInput();
    }
    // The free look has already run, so it works without a truck too.
    if (!HasTarget()) {
        return;
    }
    const Vec3 target = TargetPoint();
    Vec3 follow = target;
    if (m_useSpring) {
        // Adds how far the drawn truck is from the last fixed step's point, so the camera moves
        // between steps as well. The spring wins when both filters are on.
        follow = m_springFixedPos + (target - m_targetFixedPos);
    } else if (m_useSmoothing && m_smoothingEnabled && !m_targetPosArray.empty()) {
        // Only once the buffer exists: before the first physics step the camera simply sits on the truck.
        const Vec3 newest = m_targetPosArray.back();
        // Weight 0 keeps the axis on the truck and 1 gives it the full lag. With a target of 10.3,
        // an average of 8, a newest sample of 10 and weight 0.5, the result is 9.3.
        const float weights[2] = {Clamp01(m_smoothX), Clamp01(m_smoothY)};
        for (int axis = 0; axis < 2; ++axis) {
            follow[axis] = target[axis] + weights[axis] * (m_averageFixedPos[axis] - newest[axis]);
        }
    }
    const Vec3 moved = target - m_targetLastFrame;
    Transform& camera = GetTransform();
    if (m_trackTarget) {
        // With the offset locked the position is rebuilt here, which overrides any free-look
        // movement made earlier in this frame.
        camera.SetPosition(m_lockCameraOffset ? follow + m_cameraOffset : camera.Position() + moved);
    }
    const Vec3 lookAt = m_lookAtLastFrame + moved;
    if (m_lookAtTarget) {
        camera.LookAt(lookAt);
    }
    m_targetLastFrame = follow;
    m_lookAtLastFrame = lookAt;
}

void TouchLook::ReadFreeLookInput() {
    const std::span<const Touch> touches = k_input.Touches();
    if (touches.size() == 1) {
        if (touches[0].phase == Touch::Phase::Moved) {
            m_delta = touches[0].delta;
            RotateCamera(-m_delta);
        }
        // Returns even when the finger rests, so the pointer branch below never runs during a
        // one-finger touch.
        return;
    }
    if (touches.size() == 2) {
        const auto distanceSqr = [&] {
            const Vec2 apart = touches[0].position - touches[1].position;
            return glm::dot(apart, apart);
        };
        // Sets the baseline as the second finger lands, so the first pinch delta is not measured
        // against an earlier gesture.
        if (touches[1].phase == Touch::Phase::Began) {
            m_lastPinchDistanceSqr = distanceSqr();
        }
        if (touches[0].phase == Touch::Phase::Moved || touches[1].phase == Touch::Phase::Moved) {
            m_delta = (touches[0].delta + touches[1].delta) * k_pinchPanFactor;
            PanCamera(-m_delta);
            m_thisPinchDistanceSqr = distanceSqr();
            m_pinchDelta = m_thisPinchDistanceSqr - m_lastPinchDistanceSqr;
            ZoomCamera(m_pinchDelta * k_pinchZoomFactor);
            m_lastPinchDistanceSqr = m_thisPinchDistanceSqr;
        }
        return;
    }
    const std::array<PointerButton, 3> buttons{FireButton("Fire1"), FireButton("Fire2"), FireButton("Fire3")};
    if (std::ranges::any_of(buttons, [](PointerButton b) { return k_input.WasPressed(b); })) {
        // Recorded on the press, so a drag starts from a zero delta and does not jump from the
        // last click.
        m_lastClickPos = k_input.PointerPosition();
    }
    if (!std::ranges::any_of(buttons, [](PointerButton b) { return k_input.IsHeld(b); })) {
        return;
    }
    m_thisClickPos = k_input.PointerPosition();
    // Last minus current is the reverse of the movement, matching the negated deltas of the touch
    // branches.
    m_delta = m_lastClickPos - m_thisClickPos;
    if (k_input.IsHeld(FireButton("Fire1"))) {
        RotateCamera(k_pointerRotateFactor * m_delta);
    } else if (k_input.IsHeld(FireButton("Fire3"))) {
        PanCamera(m_delta);
    } else {
        ZoomCamera(-m_delta.x);
    }
    m_lastClickPos = m_thisClickPos;
}

void TouchLook::RotateCamera(Vec2 delta) {
    if (!m_enableRotate) {
        return;
    }
    const float dt = Time::Delta();
    float yaw = delta.x * m_sensitivityX * dt * (m_invertX ? -1.0f : 1.0f);
    float pitch = delta.y * m_sensitivityY * dt * (m_invertY ? 1.0f : -1.0f);
    Transform& camera = GetTransform();
    const Vec3 forward = camera.Forward();
    // The clamp keeps a dot product that rounding has pushed past 1 from turning acos into NaN. A
    // level view is 90 degrees from down and gives tilt 0; 60 degrees from down gives 30.
    const float fromDown = std::acos(std::clamp(glm::dot(forward, Vec3(0.0f, -1.0f, 0.0f)), -1.0f, 1.0f));
    const float tilt = 90.0f - fromDown * k_radiansToDegrees;
    if ((tilt > m_maxY && pitch < 0.0f) || (tilt < m_minY && pitch > 0.0f)) {
        pitch = 0.0f;
    }
    // Without a focus distance the camera turns in place; otherwise it orbits the pivot.
    if (m_focusDistance <= 0.0f) {
        camera.SetLocalEuler(camera.LocalEuler() + Vec3(pitch, yaw, 0.0f));
        return;
    }
    const Vec3 pivot = m_focusOnTarget && HasTarget() ? TargetPoint() : camera.Position() + forward * m_focusDistance;
    RotateAround(camera, pivot, {0.0f, 1.0f, 0.0f}, -yaw);
    // Right is read after the yaw has been applied. With the old axis the pitch would roll the
    // horizon.
    RotateAround(camera, pivot, camera.Right(), -pitch);
}

void TouchLook::PanCamera(Vec2 delta) {
    // While the camera looks at the target, OnAfterFrame would turn it back after every pan.
    if (!m_enablePan || m_lookAtTarget) {
        return;
    }
    const float dt = Time::Delta();
    const float dx = delta.x * m_sensitivityPanX * dt * (m_invertX ? -1.0f : 1.0f);
    const float dy = delta.y * m_sensitivityPanY * dt * (m_invertY ? -1.0f : 1.0f);
    Transform& camera = GetTransform();
    camera.SetPosition(camera.Position() + camera.Right() * dx + camera.Up() * dy);
}

void TouchLook::ZoomCamera(float delta) {
    if (!m_enableZoom) {
        return;
    }
    const float step = delta * k_zoomStep;
    Transform& camera = GetTransform();
    camera.SetPosition(camera.Position() + camera.Forward() * step);
    // Shrinks by the step just moved, so the pivot ahead stays at the same world point until the
    // floor is reached: a focus of 5 and a step of 0.5 leave 4.5.
    m_focusDistance = std::max(m_focusDistance - step, k_nearestFocus);
}

} // namespace Axle
