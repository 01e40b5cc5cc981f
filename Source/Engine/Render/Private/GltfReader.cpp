/*
 * Parses a glTF or GLB model from memory and flattens one of its meshes into a single set of
 * vertex arrays. Each triangle primitive appends its vertices, morph offsets and indices to arrays
 * that all primitives share, and becomes one sub-mesh. The vertex arrays must stay equally long
 * throughout, so an attribute that a primitive lacks is filled with a default. Numbers taken from
 * the file are tested before they are used as offsets or indices, and a failed test ends the read
 * through Damaged.
 */
#include "Engine/Base/Settings.h"
#include "Engine/Render/Private/Gltf.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace Axle::Detail {
namespace {

// Never returns, so callers can go on after a failed test without a branch for the bad case.
[[noreturn]] void Damaged(const Path& file, std::string_view why) {
    throw SetupError(fmt::format("{}: {}", file.string(), why));
}

/// Reads accessor element `index` as floats, widening normalised integers to 0..1.
void ReadElement(const tinygltf::Model& model, const tinygltf::Accessor& accessor, std::size_t index, float* out,
                 int components, const Path& file) {
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
    const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    const int count = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    if (size <= 0 || count <= 0) {
        Damaged(file, "an accessor of unknown type");
    }
    // A view without a stride is tightly packed. Three floats then take 4 * 3 = 12 bytes, so
    // element 5 starts 60 bytes past the two offsets and needs the buffer to reach byte 72.
    const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size * count);
    const std::size_t at = view.byteOffset + accessor.byteOffset + stride * index;
    // Every read is checked against the buffer, which the file's own numbers could otherwise overrun.
    if (at + static_cast<std::size_t>(size * count) > buffer.data.size()) {
        Damaged(file, "an accessor reaches past its buffer");
    }
    const std::uint8_t* data = buffer.data.data() + at;
    for (int c = 0; c < components; ++c) {
        if (c >= count) {
            // Components that the file leaves out read as 0, except the fourth, which reads as 1:
            // a colour stored as RGB therefore comes out opaque.
            out[c] = c == 3 ? 1.0f : 0.0f;
            continue;
        }
        const std::uint8_t* item = data + c * size;
        switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&out[c], item, sizeof(float)); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[c] = *item / 255.0f; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value;
            // Copied rather than read through a cast pointer, because the file's offsets need not
            // be aligned for a 16-bit value.
            std::memcpy(&value, item, sizeof value);
            out[c] = value / 65535.0f;
            break;
        }
        default: Damaged(file, "an attribute of an unsupported component type");
        }
    }
}

// Unlike ReadElement this takes indices as tightly packed and ignores any stride: with 2-byte
// indices, number 3 starts 6 bytes past the offsets. The result still counts from the primitive's
// own first vertex, and the caller checks it against the vertex count.
std::uint32_t ReadIndex(const tinygltf::Model& model, const tinygltf::Accessor& accessor, std::size_t index,
                        const Path& file) {
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
    const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    const std::size_t at = view.byteOffset + accessor.byteOffset + static_cast<std::size_t>(size) * index;
    if (size <= 0 || at + static_cast<std::size_t>(size) > buffer.data.size()) {
        Damaged(file, "the indices reach past their buffer");
    }
    std::uint32_t value = 0;
    std::memcpy(&value, buffer.data.data() + at, static_cast<std::size_t>(size));
    return value;
}

/// One blend shape for each morph target of the mesh, named as its "targetNames" extra names them (the common
/// way to name them) or by number.
std::vector<BlendShape> BlendShapeNames(const tinygltf::Mesh& mesh) {
    // The first primitive decides how many shapes there are; ReadTargets then refuses a primitive
    // that disagrees.
    const std::size_t count = mesh.primitives.empty() ? 0 : mesh.primitives.front().targets.size();
    std::vector<BlendShape> shapes(count);
    const tinygltf::Value* names = mesh.extras.Has("targetNames") ? &mesh.extras.Get("targetNames") : nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        // The list of names may be short or hold something other than strings, so each entry is
        // tested by itself. Two targets with the single name "Smile" become "Smile" and "Shape1".
        const bool named =
            names && names->IsArray() && i < names->ArrayLen() && names->Get(static_cast<int>(i)).IsString();
        shapes[i].name = named ? names->Get(static_cast<int>(i)).Get<std::string>() : fmt::format("Shape{}", i);
    }
    return shapes;
}

/// Appends the primitive's morph offsets to each shape, z mirrored as the positions are; a target without normals
/// leaves them as they are.
void ReadTargets(const tinygltf::Model& model, const tinygltf::Primitive& primitive, std::size_t vertices,
                 std::vector<BlendShape>& shapes, const Path& file) {
    // The loop below indexes the targets by shape number, so the two counts have to match first.
    if (primitive.targets.size() != shapes.size()) {
        Damaged(file, "primitives of one mesh with different numbers of morph targets");
    }
    for (std::size_t t = 0; t < shapes.size(); ++t) {
        for (const auto& [attribute, list] :
             {std::pair{"POSITION", &shapes[t].positions}, std::pair{"NORMAL", &shapes[t].normals}}) {
            const auto found = primitive.targets[t].find(attribute);
            const tinygltf::Accessor* accessor = found == primitive.targets[t].end()
                                                     ? nullptr
                                                     : &model.accessors.at(static_cast<std::size_t>(found->second));
            if (accessor && accessor->count != vertices) {
                Damaged(file, "a morph target of another length than its primitive");
            }
            // Runs over every vertex even without an accessor, pushing zero offsets. Each list so
            // grows in step with the positions: primitives of 4 and 6 vertices leave 10 offsets in
            // both lists of every shape.
            for (std::size_t i = 0; i < vertices; ++i) {
                Vec3 offset{0.0f};
                if (accessor) {
                    ReadElement(model, *accessor, i, &offset.x, 3, file);
                }
                list->push_back({offset.x, offset.y, -offset.z});
            }
        }
    }
}

} // namespace

std::shared_ptr<Mesh> ReadGltfMesh(const Path& file, ByteView bytes, std::string_view item) {
    tinygltf::TinyGLTF loader;
    // Pictures are loaded as textures of their own; the model's mesh is all that is read here.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
                             int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    // A GLB container starts with these four bytes; anything else, including input shorter than
    // that, is given to the JSON parser.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const bool ok =
        binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                             static_cast<unsigned int>(bytes.size()))
               : loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<unsigned int>(bytes.size()), "");
    if (!ok) {
        // The loader may report several lines; only the first goes into the message.
        Damaged(file, error.empty() ? "not a glTF model" : error.substr(0, error.find('\n')));
    }
    int meshIndex = model.meshes.empty() ? -1 : 0;
    if (!item.empty()) {
        // Forget the default first mesh, so that an unknown name is an error instead of quietly
        // giving another mesh. A node without a mesh holds -1 and ends in the same error.
        meshIndex = -1;
        for (const tinygltf::Node& node : model.nodes) {
            if (node.name == item) {
                meshIndex = node.mesh;
            }
        }
        if (meshIndex < 0) {
            Damaged(file, fmt::format("no node \"{}\" with a mesh", item));
        }
    }
    if (meshIndex < 0 || static_cast<std::size_t>(meshIndex) >= model.meshes.size()) {
        Damaged(file, "no mesh");
    }
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Colour> colours;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    const tinygltf::Mesh& source = model.meshes[static_cast<std::size_t>(meshIndex)];
    std::vector<BlendShape> shapes = BlendShapeNames(source);
    for (const tinygltf::Primitive& primitive : source.primitives) {
        // An unset mode is -1 and counts as triangles, which is the glTF default. Points, lines,
        // strips and fans are passed over and get no sub-mesh, so sub-mesh numbers count only the
        // primitives kept.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
            continue;
        }
        const auto attribute = [&](const char* name) -> const tinygltf::Accessor* {
            const auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? nullptr
                                                       : &model.accessors.at(static_cast<std::size_t>(found->second));
        };
        const tinygltf::Accessor* position = attribute("POSITION");
        if (!position) {
            Damaged(file, "a primitive without positions");
        }
        // The file's indices start from 0 in each primitive, while the arrays here are shared.
        // After a first primitive of 24 vertices, index 3 of the second becomes 27.
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (std::size_t i = 0; i < position->count; ++i) {
            // glTF is right-handed; mirroring z makes it ours, and the mirror also turns its winding into ours.
            Vec3 p;
            ReadElement(model, *position, i, &p.x, 3, file);
            positions.push_back({p.x, p.y, -p.z});
            // The defaults are a normal pointing up, a zero uv and white; they keep the arrays in
            // step when an attribute is absent.
            Vec3 n{0.0f, 1.0f, 0.0f};
            if (const auto* normal = attribute("NORMAL")) {
                ReadElement(model, *normal, i, &n.x, 3, file);
            }
            normals.push_back({n.x, n.y, -n.z});
            Vec2 uv{0.0f};
            if (const auto* texcoord = attribute("TEXCOORD_0")) {
                ReadElement(model, *texcoord, i, &uv.x, 2, file);
            }
            uvs.push_back(uv);
            Vec4 colour{1.0f};
            if (const auto* vertexColour = attribute("COLOR_0")) {
                ReadElement(model, *vertexColour, i, &colour.x, 4, file);
            }
            colours.push_back({colour.x, colour.y, colour.z, colour.w});
        }
        ReadTargets(model, primitive, position->count, shapes, file);
        const auto first = static_cast<std::uint32_t>(indices.size());
        if (primitive.indices >= 0) {
            const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(primitive.indices));
            for (std::size_t i = 0; i < accessor.count; ++i) {
                const std::uint32_t index = ReadIndex(model, accessor, i, file);
                // Tested before the base is added; afterwards an index too large could still land
                // on a vertex of another primitive.
                if (index >= position->count) {
                    Damaged(file, "an index past the vertices");
                }
                indices.push_back(base + index);
            }
        } else {
            // Without an index list the vertices form triangles in the order they are stored, so
            // the indices simply count up.
            for (std::uint32_t i = 0; i < position->count; ++i) {
                indices.push_back(base + i);
            }
        }
        // Stored as start and length in the shared index list: 12 indices that follow 36 earlier
        // ones give 36 and 12.
        subMeshes.push_back({first, static_cast<std::uint32_t>(indices.size()) - first});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetColours(std::move(colours));
    mesh->SetIndices(std::move(indices));
    mesh->SetSubMeshes(std::move(subMeshes));
    for (BlendShape& shape : shapes) {
        mesh->AddBlendShape(std::move(shape));
    }
    // Comes after SetPositions, since the bounds are derived from the positions.
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace Axle::Detail
