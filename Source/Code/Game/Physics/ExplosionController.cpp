/*
 * Runs a timed blast by switching a point effector and its collider together. Both start off; a
 * trigger call only sets the layer mask and the timer, and the following physics steps switch them
 * on, count the time down and switch them off.
 */
#include "Code/Game/Physics/ExplosionController.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Effector2D.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(ExplosionController, Component);

void ExplosionController::OnCreate() {
    m_pointEffector = Owner().Find<PointEffector2D>();
    m_collider = Owner().Find<Collider2D>();
    SetBlastOn(false);
}

void ExplosionController::SetBlastOn(bool on) {
    if (m_pointEffector) {
        m_pointEffector->SetEnabled(on);
    }
    if (m_collider) {
        m_collider->SetEnabled(on);
    }
}

void ExplosionController::TriggerExplosionForce(LayerMask mask, float duration) {
    if (!m_pointEffector) {
        WexelCore::LogWarning("No PointEffector2D found on " + Name());
        return;
    }
    m_pointEffector->SetUseColliderMask(true);
    m_pointEffector->SetColliderMask(mask);
    // A call during a blast replaces the time left and does not add to it.
    m_timer = duration;
}

void ExplosionController::OnFixedStep() {
    if (!m_pointEffector || !m_collider || m_timer <= 0.0f) {
        return;
    }
    SetBlastOn(true);
    m_timer -= Time::Delta();
    if (m_timer <= 0.0f) {
        SetBlastOn(false);
    }
}

} // namespace Axle
