#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layers.h"

namespace Axle {

class Collider2D;
class PointEffector2D;

/// The blast of a truck's death effect: a point effector and its trigger, switched on for a moment to throw what lies
/// on the given layers away from the wreck.
class ExplosionController : public Component {
public:
    /// Seconds of blast against colliders on the mask's layers; each physics step that the time covers pushes.
    void TriggerExplosionForce(LayerMask mask, float duration);
    bool IsBlasting() const { return m_timer > 0.0f; }

protected:
    void OnCreate() override;

private:
    void OnFixedStep() override;
    void SetBlastOn(bool on);

    Ref<PointEffector2D> m_pointEffector;
    Ref<Collider2D> m_collider;
    float m_timer = -1.0f;
};

} // namespace Axle
