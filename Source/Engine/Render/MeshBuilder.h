#pragma once

#include "Engine/Render/Mesh.h"

namespace Axle {

/// Builds low-poly meshes with chamfered edges at run time: the stand-in for baked models, and the way the game
/// makes its own geometry. Every shape takes the current transform and colour; faces are flat shaded.
class MeshBuilder {
public:
    /// Later shapes are placed by this matrix.
    void SetTransform(const Mat4& transform) { m_transform = transform; }
    void SetColour(Colour colour) { m_colour = colour; }

    /// A box of this size around its centre whose twelve edges are cut at 45 degrees by `bevel` (metres).
    void AddBox(Vec3 centre, Vec3 size, float bevel = 0.0f);
    /// A cylinder along the x axis (the axle of a wheel) with `sides` faces and chamfered rims.
    void AddCylinder(Vec3 centre, float radius, float length, int sides = 16, float bevel = 0.0f);
    /// A tyre: a cylinder with `treads` blocks standing out of its running surface.
    void AddTyre(Vec3 centre, float radius, float width, int treads = 14, float treadDepth = 0.06f);
    /// A coil spring between two points.
    void AddSpring(Vec3 from, Vec3 to, float radius, float wire, int turns = 5);
    /// One flat quad from four corners given anticlockwise as seen from its front.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);

    /// Darkens vertex colours where they are near the ground plane y = groundY or deep in a concave corner: cheap
    /// ambient occlusion baked into the colours.
    void BakeOcclusion(float groundY, float reach = 0.6f, float strength = 0.45f);

    bool IsEmpty() const { return m_positions.empty(); }
    /// The mesh so far, with its bounds. The builder keeps its shapes.
    std::shared_ptr<Mesh> Build(std::string name = {}) const;

private:
    void AddVertex(Vec3 position, Vec3 normal, Vec2 uv);
    void AddFlatPolygon(std::span<const Vec3> corners);

    Mat4 m_transform{1.0f};
    Colour m_colour = k_white;
    std::vector<Vec3> m_positions;
    std::vector<Vec3> m_normals;
    std::vector<Vec2> m_uvs;
    std::vector<Colour> m_colours;
    std::vector<std::uint32_t> m_indices;
};

} // namespace Axle
