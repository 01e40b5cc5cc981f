/*
 * Takes a prop from waiting through fuse and explosion to the end of its blast, and turns the
 * blades of a fan. Crossing the trigger line or a contact on the master sets m_triggered and loads
 * the fuse; OnFixedStep then counts it down, calls Explode and times the blast zones. An exploded
 * prop stays so until ResetProp clears the flags.
 */
#include "Code/Game/Physics/GroundDetector.h"
#include "Code/Game/Physics/PropObject.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Effector2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Time.h"

// What a prop does in the physics steps: its release by the trigger line, the explosive's fuse and blast, and the
// fan's blades.
namespace Axle {

namespace {

constexpr std::string_view k_truckTag = "TruckCollider";
/// Degrees per second that the blades of a fan with a wind of 1 turn; stronger fans turn faster.
constexpr float k_bladeDegreesPerSecond = 500.0f;

} // namespace

void PropObject::CrossTriggerLine(const Collider2D& other) {
    // Stay contacts arrive here too, so m_activated lets only the first crossing count; otherwise
    // a truck on the line would keep reloading the fuse.
    if (!m_waitForTrigger || m_activated || other.Owner().Tag() != k_truckTag) {
        return;
    }
    if (m_rigidbody) {
        m_rigidbody->SetKinematic(m_static);
    }
    m_activated = true;
    m_triggered = true;
    m_fuseTime = m_fuseTimer;
}

void PropObject::SetBlastOn(bool on) {
    if (m_pointEffector) {
        m_pointEffector->SetEnabled(on);
    }
    if (m_pointEffectorCollider) {
        m_pointEffectorCollider->SetEnabled(on);
    }
    if (m_deathTrigger) {
        m_deathTrigger->SetEnabled(on);
    }
}

void PropObject::OnFixedStep() {
    const float step = Time::Delta();
    if (!m_triggered && m_collisionDetector && m_collisionDetector->Contact()) {
        m_triggered = true;
        m_fuseTime = m_fuseTimer;
    }
    if (m_explodes && m_triggered) {
        if (!m_exploded) {
            if (m_fuseTime > 0.0f) {
                m_fuseTime -= step;
            }
            // Tested apart from the countdown, so a fuse that runs out in this step, or one loaded
            // with 0, explodes without waiting for another.
            if (m_fuseTime <= 0.0f) {
                Explode();
            }
        } else if (m_explodeTime > 0.0f) {
            m_explodeTime -= step;
            // The zones first come on in the step after Explode, with one step already taken off,
            // so the blast duration has to be longer than a step to have an effect.
            SetBlastOn(m_explodeTime > 0.0f);
        }
    }
    if (m_isFan && !m_exploded && m_fanBlades) {
        Transform& blades = m_fanBlades->GetTransform();
        // Half of the wind's difference from 1 goes into the speed: a wind of 3 doubles it to 1000
        // degrees per second, and 0.5 gives 375.
        const float degrees = ((m_windForce - 1.0f) * 0.5f + 1.0f) * step * k_bladeDegreesPerSecond;
        blades.SetLocalRotation(blades.LocalRotation() * AngleAxis(degrees, {1.0f, 0.0f, 0.0f}));
    }
}

void PropObject::Explode() {
    const Vec3 at = m_master->GetTransform().Position();
    if (m_explosionEffectInstance && !m_explosionEffectInstance->IsPlaying()) {
        SceneObject& effect = m_explosionEffectInstance->Owner();
        effect.SetActive(true);
        effect.GetTransform().SetPosition(at);
        m_explosionEffectInstance->Clear();
        m_explosionEffectInstance->Play(true);
    }
    if (m_audio && !m_audio->IsPlaying()) {
        m_audio->Play();
    }
    m_master->SetActive(false);
    for (const Ref<Collider2D>& zone : {Ref<Collider2D>(m_pointEffectorCollider), Ref<Collider2D>(m_deathTrigger)}) {
        if (zone) {
            // The zones do not hang under the master, so they are brought to where it was when it
            // blew up.
            zone->Owner().GetTransform().SetPosition(at);
            zone->Rebuild();
        }
    }
    m_exploded = true;
    m_explodeTime = m_blastDuration;
}

} // namespace Axle
