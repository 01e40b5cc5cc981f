#pragma once

#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

#include <map>
#include <vector>

namespace Axle {

class RigidBody2D;

/// Objects that stay hidden until something enters this object's trigger, then appear (a stack of crates, falling
/// rocks). A restart of the level puts their bodies back where they stood and hides them again two frames later, so
/// the restored bodies settle before they vanish.
class EnableOnTrigger : public Component, public IContactListener2D {
public:
    AXLE_FIELDS(m_objectsToEnable)

    /// Handler of the level's reset.
    void OnRestart();

    bool IsTriggered() const { return m_triggered; }
    const std::vector<Ref<SceneObject>>& ObjectsToEnable() const { return m_objectsToEnable; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& /*other*/) override { Trigger(); }
    void OnTriggerStay2D(Collider2D& /*other*/) override { Trigger(); }

private:
    /// A body's place and turn in its parent's space.
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation = k_noRotation;
    };

    void OnUpdate() override;
    void Trigger();
    void ShowObjects(bool show);

    std::vector<Ref<SceneObject>> m_objectsToEnable;
    bool m_triggered = false;
    RouterSubscription m_levelRestartSub;
    std::vector<std::pair<Ref<RigidBody2D>, Pose>> m_rigidBodyInitialPositions;
    /// Frames left of a reset.
    int m_reset = 0;
};

} // namespace Axle
