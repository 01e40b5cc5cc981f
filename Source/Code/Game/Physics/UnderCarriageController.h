#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

class Material;
class MeshRenderer;

/// The under-carriage between the axles: its shader bends the mesh so that its ends follow the two axles as they
/// ride their springs, from the axle matrices and heights that this publishes on its own material each frame.
class UnderCarriageController : public Component {
public:
    AXLE_FIELDS(m_frontAxle, m_rearAxle)

    /// Metres from an axle's centre to the points whose heights tilt it.
    static constexpr float k_axleHalfWidth = 0.65f;

    /// The truck turns it back on at a reset.
    const Ref<MeshRenderer>& Renderer() const { return m_renderer; }
    Material* OwnMaterial() const { return m_material; }

protected:
    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDisable() override;

private:
    Mat4 AxleMatrix(const SceneObject& axle, Vec3 rest) const;

    Ref<SceneObject> m_frontAxle;
    Ref<SceneObject> m_rearAxle;

    Ref<MeshRenderer> m_renderer;
    Material* m_material = nullptr;
    /// The axles' local positions at creation.
    Vec3 m_frontOffset{0.0f};
    Vec3 m_rearOffset{0.0f};
    bool m_firstFrame = true;
    bool m_ready = false;
};

} // namespace Axle
