/*
 * Feeds a track's material with wheel lift, scroll and blur, and spins the road wheels that go
 * with it. The first frame records the wheels' rest heights and sets m_ready, without which the
 * per-frame pass does nothing. Both components turn a driving body's angular velocity into a step
 * per frame, the track in scroll cycles and the road wheel in degrees.
 */
#include "Code/Game/Physics/TankTrackController.h"

#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>

namespace Axle {

AXLE_REGISTER(TankTrackController, Component);
AXLE_REGISTER(TankRoadWheel, Component);

namespace {

/// A fast wheel would scroll the links backwards by aliasing; half a cycle a frame is as far as it reads.
constexpr float k_largestStep = 0.5f;
/// Links a frame over which the track's shader blurs the links from none to a plain band, before the pattern
/// reaches the half a link a frame where it stops reading as moving.
constexpr float k_blurFrom = 0.25f;
constexpr float k_blurTo = 0.45f;
constexpr std::array<std::string_view, TankTrackController::k_wheels> k_suspensionNames{
    "_Suspension1", "_Suspension2", "_Suspension3", "_Suspension4", "_Suspension5"};

} // namespace

std::array<Ref<SceneObject>*, TankTrackController::k_wheels> TankTrackController::Wheels() {
    return {&m_wheel1, &m_wheel2, &m_wheel3, &m_wheel4, &m_wheel5};
}

void TankTrackController::OnFirstFrame() {
    m_renderer = Owner().Find<SkinnedMeshRenderer>();
    m_material = m_renderer ? m_renderer->OwnMaterial() : nullptr;
    const auto wheels = Wheels();
    // One unset wheel disables the whole track, because the loops below and in OnAfterFrame
    // dereference all five without a check.
    const bool wheelsThere = std::all_of(wheels.begin(), wheels.end(), [](const auto* wheel) { return bool(*wheel); });
    if (!wheelsThere || !m_renderer || !m_material) {
        WexelCore::Log("TankTrackController disabled due to missing components.");
        SetEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        m_wheelStartY[i] = (*wheels[i])->GetTransform().LocalPosition().y;
    }
    m_ready = true;
}

void TankTrackController::OnAfterFrame() {
    if (!m_ready) {
        return;
    }
    const auto wheels = Wheels();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        m_material->SetFloat(k_suspensionNames[i], (*wheels[i])->GetTransform().LocalPosition().y - m_wheelStartY[i]);
    }
    if (m_wheelRigidbody) {
        // Degrees a second times cycles a degree times seconds: 600 at 0.03 over a frame of 1/60 s
        // is 0.3 of a cycle.
        const float step = m_wheelRigidbody->AngularVelocity() * m_scrollSpeedAdjust * Time::Delta();
        const float scroll = m_blendShapeScroll - std::clamp(step, -k_largestStep, k_largestStep);
        // Wraps into 0..1 in either direction: 0.1 less 0.3 is -0.2, whose floor is -1, which
        // gives 0.8.
        m_blendShapeScroll = scroll - std::floor(scroll);
        SetBlendShapes(m_blendShapeScroll);
        m_material->SetFloat("_TrackScroll", m_blendShapeScroll);
        // Works from the step before its clamp and ignores its sign: 0.35 gives a blur of 0.5, and
        // 0.45 or more gives 1.
        m_material->SetFloat("_TrackBlur",
                             std::clamp((std::abs(step) - k_blurFrom) / (k_blurTo - k_blurFrom), 0.0f, 1.0f));
    }
}

void TankTrackController::SetBlendShapes(float scroll) {
    if (!m_renderer || m_renderer->BlendShapeCount() != 2) {
        return;
    }
    // A scroll of 0.25 gives weights 50 and 0, 0.5 gives 100 and 0, and 0.75 gives 50 and 50.
    m_renderer->SetBlendShapeWeight(0, std::clamp(1.0f - std::abs(2.0f * scroll - 1.0f), 0.0f, 1.0f) * 100.0f);
    m_renderer->SetBlendShapeWeight(1, std::clamp((scroll - 0.5f) * 2.0f, 0.0f, 1.0f) * 100.0f);
}

void TankRoadWheel::OnAfterFrame() {
    if (!m_driveWheel) {
        return;
    }
    const float step = m_driveWheel->AngularVelocity() * m_ratio * Time::Delta();
    // fmod keeps the sign, so a wheel turning backwards stays between -360 and 0: -350 with a step
    // of -20 becomes -10.
    m_angle = std::fmod(m_angle + step, 360.0f);
    GetTransform().SetLocalEuler({0.0f, 0.0f, m_angle});
    m_isBlurred = std::abs(step) >= m_blurStep;
    // The swap needs both meshes. With one missing neither is toggled, though Blurred() still
    // reports the state.
    if (m_plain && m_blurred) {
        m_plain->SetActive(!m_isBlurred);
        m_blurred->SetActive(m_isBlurred);
    }
}

} // namespace Axle
