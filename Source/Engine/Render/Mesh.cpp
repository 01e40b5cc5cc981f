/*
 * Stores a mesh's vertex lists and index ranges on the CPU and uploads them to OpenGL when they
 * are needed. The setters keep every index below the vertex count and mark the mesh as changed;
 * GpuMesh::Bind compares versions and uploads only when they differ. Positions come first, then
 * indices, then submeshes, because each setter checks its input against what is already there.
 * Normals, uvs and colours are optional, with defaults filled in at upload.
 */
#include "Engine/Render/Mesh.h"

#include "Engine/Render/Private/GpuMesh.h"

#include <stdexcept>

namespace Axle {
namespace Detail {

std::uint64_t NextSerial();

// Four bytes instead of four floats per vertex; channels outside 0..1 are clamped, so 1.5 packs as
// 255.
std::array<std::uint8_t, 4> PackColour(const Colour& colour) {
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

// Leaves the mesh's vertex array bound, ready for the draw call. False means there is nothing to
// draw with, and no GL state was touched.
bool GpuMesh::Bind(const Mesh& mesh) {
    if (!Gl::IsReady() || mesh.Indices().empty()) {
        return false;
    }
    // Object names from another generation no longer count. Zeroing the version and capacities
    // along with them makes the code below create and fill new buffers.
    if (generation != Gl::Generation()) {
        vertexArray.Release();
        vertices.Release();
        indices.Release();
        generation = Gl::Generation();
        version = 0;
        vertexCapacity = indexCapacity = 0;
    }
    if (!vertexArray) {
        GLuint ids[2];
        glGenVertexArrays(1, &ids[0]);
        vertexArray.Reset(ids[0]);
        glGenBuffers(2, ids);
        vertices.Reset(ids[0]);
        indices.Reset(ids[1]);
        // The vertex array must be bound first, as it records the index buffer and the attribute
        // layout. Each attribute pointer also captures the vertex buffer bound at that moment.
        glBindVertexArray(vertexArray.Id());
        glBindBuffer(GL_ARRAY_BUFFER, vertices.Id());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Id());
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(k_position);
        glVertexAttribPointer(k_position, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(k_normal);
        glVertexAttribPointer(k_normal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(k_uv);
        glVertexAttribPointer(k_uv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(k_colour);
        // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(k_colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, colour)));
    } else {
        glBindVertexArray(vertexArray.Id());
    }
    if (version != mesh.Version()) {
        const auto count = static_cast<std::size_t>(mesh.VertexCount());
        std::vector<PackedVertex> packed(count);
        const auto normals = mesh.Normals();
        const auto uvs = mesh.Uvs();
        const auto colours = mesh.Colours();
        for (std::size_t i = 0; i < count; ++i) {
            // An optional list counts only when it has one entry per vertex; otherwise the vertex
            // gets an upward normal, a zero uv or white.
            packed[i] = {mesh.Positions()[i], normals.size() == count ? normals[i] : Vec3(0.0f, 1.0f, 0.0f),
                         uvs.size() == count ? uvs[i] : Vec2(0.0f),
                         colours.size() == count ? PackColour(colours[i])
                                                 : std::array<std::uint8_t, 4>{255, 255, 255, 255}};
        }
        const GLenum usage = mesh.IsDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        // The vertex array does not remember this binding, so it is made again here. The index
        // buffer came back with the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, vertices.Id());
        const std::size_t vertexBytes = packed.size() * sizeof(PackedVertex);
        // A dynamic mesh reuses its storage while the data fits: after 100 vertices, 80 are
        // written in place and 120 allocate anew. A static mesh is allocated at its exact size
        // each time.
        if (vertexBytes > vertexCapacity || !mesh.IsDynamic()) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), packed.data(), usage);
            vertexCapacity = vertexBytes;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), packed.data());
        }
        const std::size_t indexBytes = mesh.Indices().size_bytes();
        if (indexBytes > indexCapacity || !mesh.IsDynamic()) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), mesh.Indices().data(), usage);
            indexCapacity = indexBytes;
        } else {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), mesh.Indices().data());
        }
        version = mesh.Version();
    }
    return true;
}

} // namespace Detail

void Bounds::Encapsulate(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    // The corners of an empty box are not points of anything and must not stretch this one.
    if (!other.IsEmpty()) {
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) {
        return *this;
    }
    // The centre moves as a point; the half-size grows by the absolute matrix, which covers every rotated corner.
    const Vec3 centre = Vec3(matrix * Vec4(Centre(), 1.0f));
    const Vec3 half = Size() * 0.5f;
    Vec3 extent{0.0f};
    // A quarter turn about z with half-size (2, 1, 0) gives 2 * (0, 1, 0) + 1 * (1, 0, 0) = (1, 2,
    // 0). Translation sits in the fourth column and acts through the centre alone. There is no
    // division by w, so the matrix must be affine.
    for (int axis = 0; axis < 3; ++axis) {
        extent += glm::abs(Vec3(matrix[axis])) * half[axis];
    }
    return {centre - extent, centre + extent};
}

Mesh::Mesh() : m_serial(Detail::NextSerial()), m_gpu(std::make_unique<Detail::GpuMesh>()) {}
// Defined here, where GpuMesh is a complete type, as the unique_ptr needs that to delete it.
Mesh::~Mesh() = default;

// The copy gets its own serial and GpuMesh from the constructor, so the two meshes never share GPU
// buffers.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>();
    copy->SetName(Name());
    copy->m_positions = m_positions;
    copy->m_normals = m_normals;
    copy->m_uvs = m_uvs;
    copy->m_colours = m_colours;
    copy->m_indices = m_indices;
    copy->m_subMeshes = m_subMeshes;
    copy->m_blendShapes = m_blendShapes;
    copy->m_bounds = m_bounds;
    copy->m_dynamic = m_dynamic;
    return copy;
}

void Mesh::SetPositions(std::vector<Vec3> positions) {
    const std::size_t count = positions.size();
    m_positions = std::move(positions);
    // A list of another length no longer matches the vertices one to one, so it is dropped and
    // Bind falls back to its defaults.
    const auto trim = [count](auto& list) {
        if (!list.empty() && list.size() != count) {
            list.clear();
        }
    };
    trim(m_normals);
    trim(m_uvs);
    trim(m_colours);
    // Going from 4 vertices to 3 while an index 3 exists drops all the indices, and the submeshes
    // with them, since those are ranges into the indices.
    if (std::ranges::any_of(m_indices, [count](std::uint32_t index) { return index >= count; })) {
        m_indices.clear();
        m_subMeshes.clear();
    }
    Changed();
}

// Any length is accepted here; Bind ignores the list unless it matches the vertex count.
void Mesh::SetNormals(std::vector<Vec3> normals) {
    m_normals = std::move(normals);
    Changed();
}

void Mesh::SetUvs(std::vector<Vec2> uvs) {
    m_uvs = std::move(uvs);
    Changed();
}

void Mesh::SetColours(std::vector<Colour> colours) {
    m_colours = std::move(colours);
    Changed();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
    const std::size_t count = m_positions.size();
    // Checked before anything is assigned, so a throw leaves the mesh as it was.
    if (std::ranges::any_of(indices, [count](std::uint32_t index) { return index >= count; })) {
        throw std::out_of_range("Mesh::SetIndices: an index lies past the vertices");
    }
    m_indices = std::move(indices);
    // One range over everything replaces any earlier split, so SetSubMeshes has to come after this
    // call.
    m_subMeshes = {{0, static_cast<std::uint32_t>(m_indices.size())}};
    Changed();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    for (const SubMesh& sub : subMeshes) {
        // Widened before adding, because two large 32-bit numbers could wrap round to a small sum
        // and pass.
        if (static_cast<std::size_t>(sub.firstIndex) + sub.indexCount > m_indices.size()) {
            throw std::out_of_range("Mesh::SetSubMeshes: a range lies past the indices");
        }
    }
    m_subMeshes = std::move(subMeshes);
    Changed();
}

// The positions must be set first, as the shape needs one entry for each of them. Bind uploads
// nothing from the shapes, so the mesh is not marked as changed.
void Mesh::AddBlendShape(BlendShape shape) {
    if (shape.positions.size() != m_positions.size()) {
        throw std::invalid_argument("Mesh::AddBlendShape: the shape does not match the vertices");
    }
    m_blendShapes.push_back(std::move(shape));
}

// The first match wins when names repeat; -1 means no match.
int Mesh::FindBlendShape(std::string_view name) const {
    for (std::size_t i = 0; i < m_blendShapes.size(); ++i) {
        if (m_blendShapes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(m_positions.size(), Vec3(0.0f));
    // Writing i + 2 on the left avoids an unsigned wrap on an empty list, and one or two leftover
    // indices are ignored.
    for (std::size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        const std::array<std::uint32_t, 3> corner{m_indices[i], m_indices[i + 1], m_indices[i + 2]};
        const Vec3 face = glm::cross(m_positions[corner[1]] - m_positions[corner[0]],
                                     m_positions[corner[2]] - m_positions[corner[0]]);
        // A triangle without area has no direction, and normalising its zero vector would spread
        // NaN to its vertices.
        if (glm::dot(face, face) == 0.0f) {
            continue;
        }
        // In left-handed axes the cross product of a front face's edges points inward.
        const Vec3 unit = -glm::normalize(face);
        for (int k = 0; k < 3; ++k) {
            // Weighting by the corner's angle keeps a vertex's normal from leaning toward finely split faces.
            const Vec3 a = m_positions[corner[(k + 1) % 3]] - m_positions[corner[k]];
            const Vec3 b = m_positions[corner[(k + 2) % 3]] - m_positions[corner[k]];
            const float la = glm::length(a);
            const float lb = glm::length(b);
            if (la > 0.0f && lb > 0.0f) {
                // Two triangles that split a square corner add 45 degrees each, as much as one
                // triangle with the whole 90. The clamp keeps rounding from pushing the cosine
                // past 1, where acos gives NaN.
                normals[corner[k]] += unit * std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
            }
        }
    }
    for (Vec3& normal : normals) {
        // Vertices that no triangle uses, or whose faces cancel out, point up.
        normal = glm::dot(normal, normal) > 0.0f ? glm::normalize(normal) : Vec3(0.0f, 1.0f, 0.0f);
    }
    SetNormals(std::move(normals));
}

void Mesh::RecalculateBounds() {
    // Starts from fresh bounds so that the box can shrink as well as grow.
    m_bounds = {};
    for (const Vec3& position : m_positions) {
        m_bounds.Encapsulate(position);
    }
}

// Counts full packed vertices, as Bind uploads them, even where the optional lists are absent.
// Blend shapes are not included.
std::size_t Mesh::MemorySize() const {
    return m_positions.size() * sizeof(Detail::PackedVertex) + m_indices.size() * sizeof(std::uint32_t);
}

// Const yet gives a mutable GpuMesh, so that drawing a const mesh can still refresh its buffers.
Detail::GpuMesh& Mesh::Gpu() const {
    return *m_gpu;
}

} // namespace Axle
