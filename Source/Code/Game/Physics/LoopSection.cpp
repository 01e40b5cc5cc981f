/*
 * Switches each lane of a loop between its entry and exit colliders. Trigger contacts reach
 * PassTop, which picks the lane from the collider's layer name and flips it through SetState,
 * while OnUpdate runs down the per-lane timers that hold off the next flip. SetState ignores those
 * timers, so a forced state takes effect at once.
 */
#include "Code/Game/Physics/LoopSection.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"

namespace Axle {

AXLE_REGISTER(LoopSection, Component);

namespace {

constexpr std::string_view k_truckTag = "TruckCollider";

void Switch(const Ref<SceneObject>& object, bool active) {
    // Only a change is made, so a loop that stays in one state touches no collider.
    if (object && object->IsActiveSelf() != active) {
        object->SetActive(active);
    }
}

} // namespace

void LoopSection::OnCreate() {
    SetState(true);
}

void LoopSection::SetState(bool player, bool state) {
    Switch(player ? m_playerEnter : m_opponentEnter, state);
    Switch(player ? m_playerExit : m_opponentExit, !state);
    (player ? m_playerState : m_opponentState) = state;
}

void LoopSection::SetState(bool state) {
    SetState(true, state);
    SetState(false, state);
}

void LoopSection::PassTop(const Collider2D& other) {
    if (other.Owner().Tag() != k_truckTag) {
        return;
    }
    const std::string& layer = Layers::Name(other.Owner().Layer());
    if (layer.find("Player") != std::string::npos) {
        // Enter and stay contacts both land here, so without the timer a truck still inside the
        // trigger would flip its lane back at the next contact.
        if (m_playerTimer <= 0.0f) {
            SetState(true, !m_playerState);
            m_playerTimer = m_resetTime;
        }
    } else if (layer.find("Opponent") != std::string::npos && m_opponentTimer <= 0.0f) {
        SetState(false, !m_opponentState);
        m_opponentTimer = m_resetTime;
    }
}

void LoopSection::OnUpdate() {
    for (float* timer : {&m_playerTimer, &m_opponentTimer}) {
        if (*timer > 0.0f) {
            *timer -= Time::Delta();
        }
    }
}

} // namespace Axle
