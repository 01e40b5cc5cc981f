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
    /// The quad's object, whose corners are rebuilt each frame.
    const Transform* BokehTransform() const { return m_bokeh ? &m_bokeh->GetTransform() : nullptr; }
    /// The quad as last built: corners in the quad object's space, their UVs and colours, two triangles.
    const std::array<Vec3, 4>& Verts() const { return m_verts; }
    const std::array<Vec2, 4>& UVs() const { return m_uvs; }
    const std::array<Colour, 4>& Colors() const { return m_colors; }
    const std::array<std::uint32_t, 6>& Triangles() const { return m_triangles; }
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
    std::array<Vec3, 4> m_verts{};
    std::array<Vec2, 4> m_uvs{Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f)};
    std::array<Colour, 4> m_colors{};
    std::array<std::uint32_t, 6> m_triangles{0, 1, 2, 2, 1, 3};
};

} // namespace Axle
