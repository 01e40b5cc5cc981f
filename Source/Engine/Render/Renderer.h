#pragma once

#include "Engine/Render/Mesh.h"
#include "Engine/Scene/Component.h"

#include <memory>

namespace Axle {

class Material;

/// Something the cameras draw: a mesh, sprites, particles or text, with one material for each sub-mesh.
class Renderer : public Component {
public:
    AXLE_FIELDS(m_materials, m_castShadows, m_sortingOrder)

    Renderer();
    ~Renderer() override;

    /// The first material, shared with whoever else names it.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of its first material, made on the first call; changing it changes no one else's.
    /// Null when there is no material.
    Material* OwnMaterial();

    /// Among transparent things at equal order, the camera distance decides; a higher order draws later.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool CastsShadows() const { return m_castShadows; }
    void SetCastsShadows(bool casts) { m_castShadows = casts; }

    /// Enabled, on an active object.
    bool IsVisible() const { return IsRunning() && IsEnabled(); }
    /// In world space; empty when there is nothing to draw.
    virtual Bounds WorldBounds() const = 0;

    /// For the renderer's own files: hands each thing to draw to the sink.
    struct DrawItem {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        Mat4 localToWorld;
    };
    virtual void CollectDraws(std::vector<DrawItem>& sink) = 0;

protected:
    void OnEnable() override;

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    bool m_castShadows = true;
    int m_sortingOrder = 0;
    bool m_ownsFirst = false;
};

/// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    AXLE_FIELDS(m_mesh)

    const std::shared_ptr<Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    /// A copy of the mesh for this filter alone, made on the first call, to deform. Null without a mesh.
    Mesh* OwnMesh();

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_owned = false;
};

/// Draws the mesh of its own field, or else of the MeshFilter beside it.
class MeshRenderer : public Renderer {
public:
    AXLE_FIELDS(m_mesh)

    /// The mesh drawn: the field's, else the filter's.
    const Mesh* DrawnMesh() const;
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    Bounds WorldBounds() const override;
    void CollectDraws(std::vector<DrawItem>& sink) override;

private:
    std::shared_ptr<Mesh> m_mesh;
};

/// A mesh renderer whose mesh is bent by blend shapes, each weighted 0..100.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    AXLE_FIELDS(m_weights)

    float BlendShapeWeight(int index) const;
    /// Out of range does nothing.
    void SetBlendShapeWeight(int index, float weight);
    int BlendShapeCount() const;

    void CollectDraws(std::vector<DrawItem>& sink) override;

private:
    std::vector<float> m_weights;
    std::shared_ptr<Mesh> m_blended;
    std::vector<float> m_blendedWeights;
    std::uint32_t m_blendedVersion = 0;
    std::uint64_t m_blendedSerial = 0;
};

} // namespace Axle
