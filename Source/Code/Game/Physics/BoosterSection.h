#pragma once

#include "Engine/Scene/Component.h"

#include <vector>

namespace Axle {

class AreaEffector2D;

/// A booster pad: an area effector that pushes the trucks forward while they roll over it, and two rows of rollers
/// that spin with the pad's strength. The level sets the section's force and the player truck's scale of it.
class BoosterSection : public Component {
public:
    AXLE_FIELDS(m_boostForce, m_areaEffector, m_wheelsNear, m_wheelsFar, m_boostForceScale)

    /// N before the truck's scale.
    float BoostForce() const { return m_boostForce; }
    void SetBoostForce(float force);
    float BoostForceScale() const { return m_boostForceScale; }
    void SetBoostForceScale(float scale);
    const Ref<AreaEffector2D>& AreaEffector() const { return m_areaEffector; }

protected:
    void OnCreate() override;

private:
    void OnUpdate() override;
    void ApplyForce();

    float m_boostForce = 5.0f;
    Ref<AreaEffector2D> m_areaEffector;
    std::vector<Ref<SceneObject>> m_wheelsNear;
    std::vector<Ref<SceneObject>> m_wheelsFar;
    float m_boostForceScale = 1.0f;
};

} // namespace Axle
