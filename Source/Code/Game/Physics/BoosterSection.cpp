/*
 * Keeps an area effector's push in step with the pad's force and scale, and turns two rows of
 * rollers every frame.
 */
#include "Code/Game/Physics/BoosterSection.h"

#include "Engine/Physics/Effector2D.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"

namespace Axle {

AXLE_REGISTER(BoosterSection, Component);

namespace {

/// Degrees a roller turns per second for each newton of the pad's push: stronger pads spin faster.
constexpr float k_rollerDegreesPerNewton = 10.0f;

void Spin(const std::vector<Ref<SceneObject>>& wheels, float degrees) {
    for (const Ref<SceneObject>& wheel : wheels) {
        // Empty slots in the row are skipped.
        if (wheel) {
            Transform& transform = wheel->GetTransform();
            transform.SetLocalRotation(transform.LocalRotation() * AngleAxis(degrees, {0.0f, 1.0f, 0.0f}));
        }
    }
}

} // namespace

void BoosterSection::OnCreate() {
    // Replaces the effector's own magnitude with the product of this component's fields from the
    // start.
    ApplyForce();
}

void BoosterSection::SetBoostForce(float force) {
    m_boostForce = force;
    ApplyForce();
}

void BoosterSection::SetBoostForceScale(float scale) {
    m_boostForceScale = scale;
    ApplyForce();
}

void BoosterSection::ApplyForce() {
    if (m_areaEffector) {
        m_areaEffector->SetForceMagnitude(m_boostForceScale * m_boostForce);
    }
}

void BoosterSection::OnUpdate() {
    // At 5 N and a frame of 0.02 s this is 0.02 * 5 * 10 = 1 degree; the far row turns the same
    // amount the other way.
    const float turn = Time::Delta() * m_boostForce * k_rollerDegreesPerNewton;
    Spin(m_wheelsNear, turn);
    Spin(m_wheelsFar, -turn);
}

} // namespace Axle
