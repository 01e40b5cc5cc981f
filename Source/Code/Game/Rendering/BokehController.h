#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Scene/Component.h"

#include <array>
#include <memory>

namespace Axle {

class BlurWexel;
class Camera;
class Mesh;

/// A highlight in the blurred distance: a soft disc that the race camera's blur sizes by distance and draws as a
/// screen-facing quad, "BokehMesh", under this object. Only at the highest quality.
class BokehController : public Component {
public:
    AXLE_FIELDS(m_color, m_overrideGlobalValues, m_startSize, m_endSize)

    static constexpr std::string_view k_meshName = "BokehMesh";

    bool OverridesGlobalValues() const { return m_overrideGlobalValues; }
    /// Pixels at the focus distance and at the far end.
    float StartSize() const { return m_startSize; }
    float EndSize() const { return m_endSize; }
    Colour BokehColor() const { return m_color; }
    const Ref<SceneObject>& BokehObject() const { return m_bokeh; }
    const std::shared_ptr<Mesh>& BokehMesh() const { return m_bokehMesh; }
    const Ref<BlurWexel>& Blur() const { return m_blurWexel; }

    /// Rebuilds the quad around the screen point (pixels, and metres in front of the camera), half a side each way.
    void Show(const Camera& camera, Vec3 screen, float halfSize);
    void Hide();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Colour m_color = k_white;
    bool m_overrideGlobalValues = false;
    float m_startSize = 0.0f;
    float m_endSize = 50.0f;

    Ref<BlurWexel> m_blurWexel;
    Ref<SceneObject> m_bokeh;
    std::shared_ptr<Mesh> m_bokehMesh;
};

} // namespace Axle
