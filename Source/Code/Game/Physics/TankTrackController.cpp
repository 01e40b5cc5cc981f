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

namespace {

/// A fast wheel would scroll the links backwards by aliasing; half a cycle a frame is as far as it reads.
constexpr float k_largestStep = 0.5f;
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
        float step = m_wheelRigidbody->AngularVelocity() * m_scrollSpeedAdjust * Time::Delta();
        step = std::clamp(step, -k_largestStep, k_largestStep);
        const float scroll = m_blendShapeScroll - step;
        m_blendShapeScroll = scroll - std::floor(scroll);
        SetBlendShapes(m_blendShapeScroll);
    }
}

void TankTrackController::SetBlendShapes(float scroll) {
    if (!m_renderer || m_renderer->BlendShapeCount() != 2) {
        return;
    }
    m_renderer->SetBlendShapeWeight(0, std::clamp(1.0f - std::abs(2.0f * scroll - 1.0f), 0.0f, 1.0f) * 100.0f);
    m_renderer->SetBlendShapeWeight(1, std::clamp((scroll - 0.5f) * 2.0f, 0.0f, 1.0f) * 100.0f);
}

} // namespace Axle
