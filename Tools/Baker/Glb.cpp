/*
 * Encodes a model by filling one binary buffer and several JSON lists side by side, then joining
 * them into a single byte array. Finish walks the nodes and calls Mesh for those with triangles;
 * from there the vertex data, indices and materials are appended to the writer's shared lists.
 * Each step returns the index of what it appended, and the caller writes that index into its own
 * JSON, since glTF links its parts by position. The container is put together last, because its
 * lengths depend on everything before it.
 */
#include "Engine/Base/Json.h"
#include "Tools/Baker/Baker.h"

#include <cstring>

// Writes glTF 2.0 in its binary container: a JSON chunk and one buffer. Each node with triangles has a mesh of
// one primitive for each surface; vertex colours carry the paint and the occlusion, and the material says how the
// surface shines, glows or lets light through.
namespace Axle::Baker {
namespace {

constexpr std::uint32_t k_magic = 0x46546c67;       // "glTF"
constexpr std::uint32_t k_jsonChunk = 0x4e4f534a;   // "JSON"
constexpr std::uint32_t k_binaryChunk = 0x004e4942; // "BIN\0"
// glTF uses OpenGL's numbers for component types and for buffer targets.
constexpr int k_float = 5126;
constexpr int k_unsignedInt = 5125;
constexpr int k_arrayBuffer = 34962;
constexpr int k_elementBuffer = 34963;

struct SurfaceLook {
    Surface surface;
    std::string_view name;
    float metallic;
    float roughness;
};

// Material picks a row by the numeric value of the surface and does not compare the `surface`
// column, so the rows must stand in the order of the enum.
constexpr std::array<SurfaceLook, 6> k_looks{{
    {Surface::Paint, "Paint", 0.1f, 0.35f},
    {Surface::Solid, "Solid", 0.0f, 0.7f},
    {Surface::Metal, "Metal", 0.9f, 0.3f},
    {Surface::Rubber, "Rubber", 0.0f, 0.95f},
    {Surface::Glass, "Glass", 0.0f, 0.05f},
    {Surface::Light, "Light", 0.0f, 0.4f},
}};
constexpr float k_glassOpacity = 0.55f;

ValueList Numbers(std::initializer_list<float> numbers) {
    ValueList list;
    for (const float n : numbers) {
        list.emplace_back(n);
    }
    return list;
}

// Gathers the parts of one model. The lists only grow while meshes are written, which keeps the
// indices already handed out valid. Finish moves the lists out, so a writer serves for one file.
class Writer {
public:
    int Material(const Primitive& primitive) {
        const std::string key = fmt::format("{}{}{}{}", static_cast<int>(primitive.surface), primitive.emissive.r,
                                            primitive.emissive.g, primitive.emissive.b);
        if (const auto found = m_materialIndex.find(key); found != m_materialIndex.end()) {
            return found->second;
        }
        const SurfaceLook& look = k_looks[static_cast<std::size_t>(primitive.surface)];
        const bool glass = primitive.surface == Surface::Glass;
        ValueMap material{{"name", std::string(look.name)},
                          {"pbrMetallicRoughness",
                           ValueMap{{"baseColorFactor", Numbers({1.0f, 1.0f, 1.0f, glass ? k_glassOpacity : 1.0f})},
                                    {"metallicFactor", look.metallic},
                                    {"roughnessFactor", look.roughness}}}};
        if (primitive.surface == Surface::Light) {
            material["emissiveFactor"] = Numbers({primitive.emissive.r, primitive.emissive.g, primitive.emissive.b});
        }
        // The default alpha mode is opaque and ignores alpha, so the glass opacity would have no
        // effect without this.
        if (glass) {
            material["alphaMode"] = "BLEND";
        }
        m_materials.emplace_back(std::move(material));
        m_materialIndex[key] = static_cast<int>(m_materials.size()) - 1;
        return static_cast<int>(m_materials.size()) - 1;
    }

    /// Appends the floats as one accessor; glTF asks for the bounds of positions.
    int Accessor(std::span<const float> floats, int components, std::string_view type, bool bounds) {
        const std::size_t offset = m_buffer.size();
        m_buffer.resize(offset + floats.size_bytes());
        std::memcpy(m_buffer.data() + offset, floats.data(), floats.size_bytes());
        ValueMap accessor{{"bufferView", View(offset, floats.size_bytes(), k_arrayBuffer)},
                          {"componentType", k_float},
                          {"count", static_cast<std::int32_t>(floats.size() / static_cast<std::size_t>(components))},
                          {"type", std::string(type)}};
        if (bounds) {
            ValueList least;
            ValueList most;
            for (int c = 0; c < components; ++c) {
                float lo = std::numeric_limits<float>::max();
                // lowest() is the most negative float; min() would be the smallest positive one
                // and give a wrong maximum for a component that is negative throughout.
                float hi = std::numeric_limits<float>::lowest();
                // The components are interleaved, so component c starts at c and steps by
                // `components`. The points (1, 2, 3) and (4, 0, 6) give a min of [1, 0, 3] and a
                // max of [4, 2, 6].
                for (std::size_t i = static_cast<std::size_t>(c); i < floats.size();
                     i += static_cast<std::size_t>(components)) {
                    lo = std::min(lo, floats[i]);
                    hi = std::max(hi, floats[i]);
                }
                least.emplace_back(lo);
                most.emplace_back(hi);
            }
            accessor["min"] = std::move(least);
            accessor["max"] = std::move(most);
        }
        m_accessors.emplace_back(std::move(accessor));
        return static_cast<int>(m_accessors.size()) - 1;
    }

    int Indices(std::span<const std::uint32_t> indices) {
        const std::size_t offset = m_buffer.size();
        m_buffer.resize(offset + indices.size_bytes());
        std::memcpy(m_buffer.data() + offset, indices.data(), indices.size_bytes());
        m_accessors.emplace_back(ValueMap{{"bufferView", View(offset, indices.size_bytes(), k_elementBuffer)},
                                          {"componentType", k_unsignedInt},
                                          {"count", static_cast<std::int32_t>(indices.size())},
                                          {"type", "SCALAR"}});
        return static_cast<int>(m_accessors.size()) - 1;
    }

    // Writes every primitive of the node into one mesh and returns its index. Normals are read at
    // the index of each position, and glTF wants the same count for all attributes of a primitive,
    // so the normals, uvs and colours must be as long as the positions.
    int Mesh(const Node& node) {
        ValueList primitives;
        for (const Primitive& primitive : node.primitives) {
            // glTF's axes are right-handed: z turns over, which also turns the winding into glTF's.
            std::vector<float> positions;
            std::vector<float> normals;
            for (std::size_t i = 0; i < primitive.positions.size(); ++i) {
                const Vec3 p = primitive.positions[i];
                const Vec3 n = primitive.normals[i];
                positions.insert(positions.end(), {p.x, p.y, -p.z});
                normals.insert(normals.end(), {n.x, n.y, -n.z});
            }
            std::vector<float> uvs;
            for (const Vec2& uv : primitive.uvs) {
                uvs.insert(uvs.end(), {uv.x, uv.y});
            }
            std::vector<float> colours;
            for (const Colour& c : primitive.colours) {
                colours.insert(colours.end(), {c.r, c.g, c.b, c.a});
            }
            ValueMap attributes{{"POSITION", Accessor(positions, 3, "VEC3", true)},
                                {"NORMAL", Accessor(normals, 3, "VEC3", false)},
                                {"TEXCOORD_0", Accessor(uvs, 2, "VEC2", false)},
                                {"COLOR_0", Accessor(colours, 4, "VEC4", false)}};
            ValueMap written{{"attributes", std::move(attributes)},
                             {"indices", Indices(primitive.indices)},
                             {"material", Material(primitive)}};
            // glTF wants the same number of morph targets in every primitive of a mesh, so each
            // primitive must hold as many shapes as the node names, in the same order.
            if (!node.shapes.empty()) {
                written["targets"] = Targets(primitive);
            }
            primitives.emplace_back(std::move(written));
        }
        ValueMap mesh{{"name", node.name}, {"primitives", std::move(primitives)}};
        if (!node.shapes.empty()) {
            ValueList names;
            ValueList weights;
            for (const std::string& name : node.shapes) {
                names.emplace_back(name);
                // Zero weights make the mesh appear in its base shape until something drives it.
                weights.emplace_back(0.0f);
            }
            mesh["weights"] = std::move(weights);
            // glTF has no field of its own for the names of morph targets; "targetNames" in the
            // extras is the common convention that importers look for.
            mesh["extras"] = ValueMap{{"targetNames", std::move(names)}};
        }
        m_meshes.emplace_back(std::move(mesh));
        return static_cast<int>(m_meshes.size()) - 1;
    }

    /// The morph targets of one primitive: the offsets of its positions and normals for each blend shape.
    ValueList Targets(const Primitive& primitive) {
        ValueList targets;
        for (std::size_t s = 0; s < primitive.shapePositions.size(); ++s) {
            std::vector<float> positions;
            std::vector<float> normals;
            for (std::size_t i = 0; i < primitive.positions.size(); ++i) {
                const Vec3 p = primitive.shapePositions[s][i];
                const Vec3 n = primitive.shapeNormals[s][i];
                // Offsets are mirrored like the positions they are added to: z 2 with an offset of
                // 0.5 is written as -2 and -0.5, whose sum -2.5 is the mirror of 2.5.
                positions.insert(positions.end(), {p.x, p.y, -p.z});
                normals.insert(normals.end(), {n.x, n.y, -n.z});
            }
            targets.emplace_back(ValueMap{{"POSITION", Accessor(positions, 3, "VEC3", true)},
                                          {"NORMAL", Accessor(normals, 3, "VEC3", false)}});
        }
        return targets;
    }

    // Writes the meshes first, since they fill the buffer and the lists that the document then
    // takes over. Node indices in the file equal those in the model, so parent links carry over
    // unchanged.
    Bytes Finish(const Model& model) {
        std::vector<ValueList> children(model.nodes.size());
        std::vector<ValueMap> nodes(model.nodes.size());
        for (std::size_t i = 0; i < model.nodes.size(); ++i) {
            const Node& node = model.nodes[i];
            nodes[i] = ValueMap{{"name", node.name}};
            // A missing translation means zero in glTF. The origin is mirrored in z like the
            // vertices, or the parts would be placed on the wrong side.
            if (node.origin != Vec3(0.0f)) {
                nodes[i]["translation"] = Numbers({node.origin.x, node.origin.y, -node.origin.z});
            }
            // A node whose primitives hold no indices, or that has no primitives, is written
            // without a mesh and serves as a plain transform.
            bool empty = true;
            for (const Primitive& primitive : node.primitives) {
                empty = empty && primitive.indices.empty();
            }
            if (!empty) {
                nodes[i]["mesh"] = Mesh(node);
            }
            if (node.parent >= 0) {
                children[static_cast<std::size_t>(node.parent)].emplace_back(static_cast<std::int32_t>(i));
            }
        }
        ValueList nodeList;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Children are attached after all nodes have been visited, so a child may come before
            // its parent in the model. An empty list is left out because glTF does not allow empty
            // arrays here.
            if (!children[i].empty()) {
                nodes[i]["children"] = std::move(children[i]);
            }
            nodeList.emplace_back(std::move(nodes[i]));
        }
        // Chunks must end on a four-byte boundary. This comes before the document is built, so
        // that byteLength and the chunk header state the same size.
        while (m_buffer.size() % 4 != 0) {
            m_buffer.push_back(0);
        }
        const ValueMap document{
            {"asset", ValueMap{{"version", "2.0"}, {"generator", "axlebreak-bake"}}},
            {"scene", 0},
            {"scenes", ValueList{ValueMap{{"nodes", ValueList{0}}}}},
            {"nodes", std::move(nodeList)},
            {"meshes", std::move(m_meshes)},
            {"materials", std::move(m_materials)},
            {"accessors", std::move(m_accessors)},
            {"bufferViews", std::move(m_views)},
            {"buffers", ValueList{ValueMap{{"byteLength", static_cast<std::int64_t>(m_buffer.size())}}}},
        };
        std::string json = Json::Write(document);
        // The JSON chunk is padded with spaces, which a parser skips, where zero bytes would be
        // invalid: 1001 bytes become 1004.
        while (json.size() % 4 != 0) {
            json.push_back(' ');
        }
        Bytes glb;
        // Writes the low byte first whatever the host's byte order, as the container requires:
        // 0x46546c67 comes out as 67 6c 54 46, which reads "glTF".
        const auto word = [&glb](std::uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8) {
                glb.push_back(static_cast<std::uint8_t>(value >> shift));
            }
        };
        word(k_magic);
        word(2);
        // The total counts the 12-byte file header and an 8-byte header for each chunk: 1004 bytes
        // of JSON and 200 of data give 12 + 8 + 1004 + 8 + 200 = 1232. Both sizes must already
        // include their padding.
        word(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + m_buffer.size()));
        word(static_cast<std::uint32_t>(json.size()));
        word(k_jsonChunk);
        glb.insert(glb.end(), json.begin(), json.end());
        word(static_cast<std::uint32_t>(m_buffer.size()));
        word(k_binaryChunk);
        glb.insert(glb.end(), m_buffer.begin(), m_buffer.end());
        return glb;
    }

private:
    // Describes a range of the single buffer, which is why the buffer index is 0. The target tells
    // a loader whether the range holds vertex data or indices.
    int View(std::size_t offset, std::size_t length, int target) {
        m_views.emplace_back(ValueMap{{"buffer", 0},
                                      {"byteOffset", static_cast<std::int64_t>(offset)},
                                      {"byteLength", static_cast<std::int64_t>(length)},
                                      {"target", target}});
        return static_cast<int>(m_views.size()) - 1;
    }

    Bytes m_buffer;
    ValueList m_views;
    ValueList m_accessors;
    ValueList m_meshes;
    ValueList m_materials;
    // Maps a material's key to its place in m_materials, so that primitives across all meshes can
    // share an entry.
    std::map<std::string, int> m_materialIndex;
};

} // namespace

// A fresh writer for each call keeps buffers and indices of one model out of the next.
Bytes EncodeGlb(const Model& model) {
    return Writer().Finish(model);
}

} // namespace Axle::Baker
