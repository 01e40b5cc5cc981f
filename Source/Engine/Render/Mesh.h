#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Scene/Resources.h"

#include <memory>
#include <span>

namespace Axle {

/// An axis-aligned box. An empty one has min above max.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds FromCentre(Vec3 centre, Vec3 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }
    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Centre() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// The box around this one carried through the matrix.
    Bounds Transformed(const Mat4& matrix) const;
    bool operator==(const Bounds&) const = default;
};

/// Offsets of every vertex at full weight (100).
struct BlendShape {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};

/// A range of the index list drawn with one material.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

namespace Detail {
struct GpuMesh;
}

/// Triangles with positions, normals, one UV set and vertex colours, which carry baked occlusion. Loads from
/// ".gltf" and ".glb" ("Truck" is the first mesh, "Truck:Wheel" the mesh of the node "Wheel"). Built and deformed at
/// run time by setting its lists; the GPU copy follows at the next draw.
class Mesh : public Asset {
public:
    AXLE_FIELDS()

    Mesh();
    ~Mesh() override;
    /// A copy with its own lists, for a renderer that deforms its mesh.
    std::shared_ptr<Mesh> Clone() const;

    int VertexCount() const { return static_cast<int>(m_positions.size()); }
    std::span<const Vec3> Positions() const { return m_positions; }
    std::span<const Vec3> Normals() const { return m_normals; }
    std::span<const Vec2> Uvs() const { return m_uvs; }
    /// Empty means white.
    std::span<const Colour> Colours() const { return m_colours; }
    std::span<const std::uint32_t> Indices() const { return m_indices; }
    std::span<const SubMesh> SubMeshes() const { return m_subMeshes; }
    std::span<const BlendShape> BlendShapes() const { return m_blendShapes; }

    /// Setting positions with a new count empties the lists that no longer match.
    void SetPositions(std::vector<Vec3> positions);
    void SetNormals(std::vector<Vec3> normals);
    void SetUvs(std::vector<Vec2> uvs);
    void SetColours(std::vector<Colour> colours);
    /// One sub-mesh of all the triangles. Throws std::out_of_range for an index past the vertices.
    void SetIndices(std::vector<std::uint32_t> indices);
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    void AddBlendShape(BlendShape shape);
    void ClearBlendShapes() { m_blendShapes.clear(); }
    int FindBlendShape(std::string_view name) const;

    /// Smooth normals from the triangles, weighted by angle; vertices that are not shared stay hard.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return m_bounds; }
    /// Hints that the lists will change often, so the GPU copy is kept in streaming buffers.
    void MarkDynamic() { m_dynamic = true; }
    bool IsDynamic() const { return m_dynamic; }

    /// Changes with each change to the lists.
    std::uint32_t Version() const { return m_version; }
    std::uint64_t Serial() const { return m_serial; }
    std::size_t MemorySize() const override;
    Detail::GpuMesh& Gpu() const;

private:
    void Changed() { ++m_version; }

    std::vector<Vec3> m_positions;
    std::vector<Vec3> m_normals;
    std::vector<Vec2> m_uvs;
    std::vector<Colour> m_colours;
    std::vector<std::uint32_t> m_indices;
    std::vector<SubMesh> m_subMeshes;
    std::vector<BlendShape> m_blendShapes;
    Bounds m_bounds;
    std::uint32_t m_version = 1;
    std::uint64_t m_serial;
    bool m_dynamic = false;
    std::unique_ptr<Detail::GpuMesh> m_gpu;
};

} // namespace Axle
