/*
 * Runs a spring mine through a cycle of armed, primed and deployed. Arrive primes it for a truck
 * collider, OnUpdate counts the delay with the lights on and then enables the joint, and after the
 * reset delay ResetSpringMine arms it again. m_primed and m_deployed are never set together, which
 * is what keeps the branches of OnUpdate apart.
 */
#include "Code/Game/Physics/SpringMineController.h"

#include "Code/Game/GameEventCode.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(SpringMineController, Component);

namespace {

constexpr std::string_view k_truckTag = "TruckCollider";

} // namespace

void SpringMineController::OnCreate() {
    m_springJoint = Owner().FindInChildren<SpringJoint2D>(Inactive::Include);
    if (!m_springJoint) {
        WexelCore::LogWarning("No SpringJoint2D found on spring mine");
        SetEnabled(false);
        return;
    }
    ResetSpringMine();
    // A mine out of the streaming window keeps still, so one left counting by the last run would otherwise go off
    // or stand launched when the truck next comes by.
    m_levelRestartSub = Subscribe(EventRouter::Global(), EventRouter::Handler0(this, [this] { ResetSpringMine(); }),
                                  std::vector<EventValue>{GameEventCode::Level_Reset});
}

void SpringMineController::OnDestroy() {
    // The handler captures this object, so the subscription must not outlive it.
    m_levelRestartSub.Dispose();
}

void SpringMineController::ResetSpringMine() {
    if (m_springJoint) {
        m_springJoint->SetEnabled(false);
    }
    m_time = -1.0f;
    m_resetTime = -1.0f;
    m_primed = false;
    m_deployed = false;
    SetLights(false);
}

void SpringMineController::SetLights(bool on) {
    for (const Ref<ParticleSystem>& light : m_flashingLights) {
        if (light) {
            light->SetEmitting(on);
        }
    }
}

void SpringMineController::Arrive(const Collider2D& other) {
    // The enabled test keeps out a mine that OnCreate switched off for lack of a joint, which
    // OnUpdate would otherwise dereference.
    if (!IsEnabled() || m_deployed || m_primed || other.Owner().Tag() != k_truckTag) {
        return;
    }
    m_primed = true;
    // A negative delay counts as 0; the next update then enables the joint without the lights
    // having come on.
    m_time = std::max(m_deployDelay, 0.0f);
}

void SpringMineController::OnUpdate() {
    if (m_time > 0.0f && m_primed) {
        SetLights(true);
        m_time -= Time::Delta();
    } else if (m_time <= 0.0f && m_primed && !m_deployed) {
        SetLights(false);
        m_springJoint->SetEnabled(true);
        m_primed = false;
        m_deployed = true;
        // Deployed time is counted from the next update on, and a reset delay of 0 arms the mine
        // again there.
        m_resetTime = m_resetDelay;
    } else if (m_deployed) {
        if (m_resetTime > 0.0f) {
            m_resetTime -= Time::Delta();
        } else {
            ResetSpringMine();
        }
    }
    // The key that restarts the race arms the mine again with it.
    if (k_input.WasPressed(Key::R)) {
        ResetSpringMine();
    }
}

} // namespace Axle
