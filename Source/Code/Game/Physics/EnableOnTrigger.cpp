/*
 * Hides a list of objects at creation, shows them on a trigger touch and undoes that when the
 * level resets. Creation records the local pose of the bodies under those objects; the reset
 * handler writes the poses back and starts a countdown, which the frame update ends by hiding the
 * objects again.
 */
#include "Code/Game/Physics/EnableOnTrigger.h"

#include "Code/Game/GameEventCode.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(EnableOnTrigger, Component);

namespace {

/// Frames that restored bodies stay shown after a restart before they are hidden again.
constexpr int k_resetFrames = 2;

} // namespace

void EnableOnTrigger::OnCreate() {
    for (const Ref<SceneObject>& object : m_objectsToEnable) {
        if (!object) {
            continue;
        }
        object->SetActive(false);
        // The object has just been switched off, so the search has to include inactive ones to
        // find its bodies.
        for (const Ref<RigidBody2D>& body : object->FindAllInChildren<RigidBody2D>(Inactive::Include)) {
            // Kept in the parent's space, so that a piece that the track moves restores them where it now stands.
            const Transform& transform = body->GetTransform();
            m_rigidBodyInitialPositions.emplace_back(body, Pose{transform.LocalPosition(), transform.LocalRotation()});
        }
    }
    m_levelRestartSub = Subscribe(EventRouter::Global(), EventRouter::Handler0(this, [this] { OnRestart(); }),
                                  std::vector<EventValue>{GameEventCode::Level_Reset});
}

void EnableOnTrigger::OnDestroy() {
    m_levelRestartSub.Dispose();
}

void EnableOnTrigger::ShowObjects(bool show) {
    for (const Ref<SceneObject>& object : m_objectsToEnable) {
        if (object) {
            object->SetActive(show);
        }
    }
}

// A touch during the countdown has nothing to show, as the objects are still visible, but the flag
// it sets makes OnUpdate leave them visible when the count ends.
void EnableOnTrigger::Trigger() {
    if (!m_objectsToEnable.empty() && !m_triggered && m_reset == 0) {
        ShowObjects(true);
    }
    m_triggered = true;
}

void EnableOnTrigger::OnRestart() {
    if (!m_triggered) {
        return;
    }
    for (const auto& [body, pose] : m_rigidBodyInitialPositions) {
        if (!body) {
            continue;
        }
        Transform& transform = body->GetTransform();
        transform.SetLocalPosition(pose.position);
        transform.SetLocalRotation(pose.rotation);
        body->SetVelocity(Vec2(0.0f));
        body->SetAngularVelocity(0.0f);
    }
    m_triggered = false;
    m_reset = k_resetFrames;
}

void EnableOnTrigger::OnUpdate() {
    if (m_reset <= 0) {
        return;
    }
    // From 2, the first update leaves 1 and the second reaches 0 and hides.
    --m_reset;
    if (m_reset == 0 && !m_triggered) {
        ShowObjects(false);
    }
}

} // namespace Axle
