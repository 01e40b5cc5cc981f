#pragma once

#include "Engine/Render/Mesh.h"
#include "Engine/Render/Private/Gl.h"

namespace Axle::Detail {

/// Attribute locations that every shader uses: "#vertex" code declares them with these numbers.
enum VertexAttribute : GLuint { k_position = 0, k_normal = 1, k_uv = 2, k_colour = 3 };

/// The GPU copy of a Mesh, remade when the mesh's version moves on or the context is new.
struct GpuMesh {
    Gl::VertexArrayId vertexArray;
    Gl::BufferId vertices;
    Gl::BufferId indices;
    std::uint32_t version = 0;
    std::uint32_t generation = 0;
    std::size_t vertexCapacity = 0;
    std::size_t indexCapacity = 0;

    /// Binds the vertex array, uploading first when needed. False without graphics or triangles.
    bool Bind(const Mesh& mesh);
};

/// Interleaved as the attributes above: 3 floats, 3 floats, 2 floats, 4 bytes.
struct PackedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    std::array<std::uint8_t, 4> colour;
};
static_assert(sizeof(PackedVertex) == 36);

std::array<std::uint8_t, 4> PackColour(const Colour& colour);

} // namespace Axle::Detail
