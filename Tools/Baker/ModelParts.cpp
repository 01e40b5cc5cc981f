/*
 * Turns the "parts" tree of a recipe into triangles gathered per node and per surface. ReadParts
 * hands each entry to ReadPart, which works out a Placement for every copy, adds a node if the
 * part is named, builds its shape, and then recurses into nested parts and definitions with that
 * Placement. Shapes are built in the model's space and Gather appends them to the node that the
 * Placement names. The node list and m_origins grow together and share their indices, with the
 * root at 0. The origins are not subtracted from the vertices here, so they stay readable through
 * Origins() for the caller.
 */
#include "Tools/Baker/ModelParts.h"

#include "Tools/Baker/Shapes.h"

#include <glm/gtc/matrix_transform.hpp>

// A part is an object with at most one shape and the fields that place and colour it:
//
//     { "name": "WheelFront", "colour": "paint", "material": "rubber",
//       "at": [1.3, 0.6, 0], "rotate": [0, 0, 10], "scale": 1.2,
//       "mirror": "z", "array": { "count": 4, "offset": [0.3, 0, 0], "rotate": [0, 0, 90], "around": [0, 0, 0] },
//       "jitter": { "amount": 0.05, "seed": 3 },
//       "box": [1, 0.5, 1.4], "bevel": 0.08 }
//
// Shapes: "box" (a size), "cylinder", "tyre", "spring", "extrude" (an outline), "lathe" (a profile) and "parts"
// (a group). Docs/Baking.md gives every field.
namespace Axle::Baker::Detail {
namespace {

// The position of a name is cast straight to Surface, so this order has to match the order of that
// enum.
constexpr std::array<std::string_view, 6> k_surfaceNames{"paint", "solid", "metal", "rubber", "glass", "light"};
// A name's position doubles as a vector component and as the axis index that AlongAxis takes, so
// x, y and z must stay 0, 1 and 2.
constexpr std::array<std::string_view, 3> k_axisNames{"x", "y", "z"};
constexpr float k_largest = 1000.0f;
// Bounds both the "count" of an array and the links of a tread. A mirror doubles the copies after
// this check, so one part can reach 512.
constexpr int k_mostCopies = 256;
constexpr int k_deepestUse = 16;
// Gather matches offsets to these names by position, so the order must agree with the order in
// which AddTread builds its shifted meshes.
constexpr std::array<std::string_view, 2> k_treadShapes{"Half", "Full"};

/// The turn that carries a shape built along `natural` to lie along `axis`.
Mat4 AlongAxis(int natural, int axis) {
    // Turning a quarter about from x to carries the first axis onto the second. For natural 0 and
    // axis 2 the cross product is (0, -1, 0), and a quarter turn about it takes +x to +z. Equal
    // axes have to leave early, since their cross product is zero and gives no axis to turn about.
    static const std::array<Vec3, 3> k_axes{Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    if (natural == axis) {
        return Mat4(1.0f);
    }
    const Vec3 from = k_axes[static_cast<std::size_t>(natural)];
    const Vec3 to = k_axes[static_cast<std::size_t>(axis)];
    return glm::rotate(Mat4(1.0f), k_pi * 0.5f, glm::cross(from, to));
}

// Reads [x, y] or [x, y, round] points, with a round of 0 where the third number is left out. The
// path grows with each level, so a bad second number in the first point is reported under "/0/1"
// after the outline's own path.
std::vector<OutlinePoint> ReadOutline(const Value& value, const std::string& path) {
    if (!value.IsList() || value.AsList().size() < 3) {
        Refuse(path, "needs a list of three points or more");
    }
    std::vector<OutlinePoint> outline;
    for (std::size_t i = 0; i < value.AsList().size(); ++i) {
        const Value& point = value.AsList()[i];
        const std::string where = fmt::format("{}/{}", path, i);
        if (!point.IsList() || (point.AsList().size() != 2 && point.AsList().size() != 3)) {
            Refuse(where, "not a point [x, y] or [x, y, round]");
        }
        const ValueList& numbers = point.AsList();
        outline.push_back({{NumberAt(numbers[0], where + "/0", -k_largest, k_largest),
                            NumberAt(numbers[1], where + "/1", -k_largest, k_largest)},
                           numbers.size() == 3 ? NumberAt(numbers[2], where + "/2", 0.0f, k_largest) : 0.0f});
    }
    return outline;
}

std::vector<Vec2> ReadProfile(const Value& value, const std::string& path) {
    if (!value.IsList() || value.AsList().size() < 2) {
        Refuse(path, "needs a list of two points [radius, height] or more");
    }
    std::vector<Vec2> profile;
    for (std::size_t i = 0; i < value.AsList().size(); ++i) {
        const Vec2 point = Vec2At(value.AsList()[i], fmt::format("{}/{}", path, i));
        // The first number is a distance from the axis, so it can't be negative; 0 is allowed and
        // puts the point on the axis itself.
        if (point.x < 0.0f) {
            Refuse(fmt::format("{}/{}/0", path, i), "a radius below 0");
        }
        profile.push_back(point);
    }
    return profile;
}

/// A repeatable shift of up to `amount` in each axis for a point, the same for every vertex at that point so
/// that faces which meet there stay joined.
Vec3 Jitter(Vec3 p, float amount, std::uint32_t seed) {
    // Hashes the position, not the vertex index, which is what makes coinciding vertices agree.
    // Coordinates are rounded to thousandths first, so tiny float differences between two faces
    // usually vanish: 1.2341 and 1.2344 both become 1234. The salt gives x, y and z separate
    // shifts from the same point.
    const auto hash = [seed](Vec3 q, std::uint32_t salt) {
        std::uint32_t h = seed * 0x9e3779b9u + salt;
        for (const float c : {q.x, q.y, q.z}) {
            h ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(c * 1000.0f))) + 0x7f4a7c15u +
                 (h << 6) + (h >> 2);
            h *= 0x85ebca6bu;
            h ^= h >> 13;
        }
        // Keeps 24 bits, which a float holds exactly, and maps them to the range -1 to 1: 0 gives
        // -1 and 0xffffff gives 1. The caller multiplies this by the amount.
        return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu) * 2.0f - 1.0f;
    };
    return p + Vec3(hash(p, 1), hash(p, 2), hash(p, 3)) * amount;
}

/// Appends the builder's triangles to the primitive of the part's surface in `node`.
void Gather(Node& node, Surface surface, Colour colour, const MeshBuilder& builder, bool mirrored,
            std::optional<std::pair<float, std::uint32_t>> jitter, std::span<const std::shared_ptr<Mesh>> shapes = {}) {
    const std::shared_ptr<Mesh> mesh = builder.Build();
    // Only lights carry an emissive colour, so other parts of one surface share a primitive
    // whatever their colours, which live in the vertices. Two lights of different colours get a
    // primitive each.
    const Colour emissive = surface == Surface::Light ? colour : k_black;
    auto found = std::ranges::find_if(
        node.primitives, [&](const Primitive& p) { return p.surface == surface && p.emissive == emissive; });
    if (found == node.primitives.end()) {
        node.primitives.push_back({surface, emissive, {}, {}, {}, {}, {}});
        // Adding to the vector may move its storage, so the iterator is taken afresh.
        found = node.primitives.end() - 1;
    }
    Primitive& primitive = *found;
    // The shapes' offsets line up with the vertices: those gathered before without shapes move by nothing.
    primitive.shapePositions.resize(std::max(primitive.shapePositions.size(), shapes.size()));
    // The larger count is kept above so that a part without shapes can't drop the offsets that an
    // earlier tread left in this primitive.
    primitive.shapeNormals.resize(primitive.shapePositions.size());
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        primitive.shapePositions[s].resize(primitive.positions.size(), Vec3(0.0f));
        primitive.shapeNormals[s].resize(primitive.positions.size(), Vec3(0.0f));
    }
    const auto indices = mesh->Indices();
    // Every triangle gets three vertices of its own, so the new indices simply count upwards and
    // nothing is shared between triangles. That leaves room for a separate normal on each jittered
    // face.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // A mirror turns a triangle's winding over, so the copy's triangles are wound back.
        std::array<std::uint32_t, 3> corners{indices[t], indices[t + 1], indices[t + 2]};
        if (mirrored) {
            std::swap(corners[1], corners[2]);
        }
        std::array<Vec3, 3> points;
        for (std::size_t k = 0; k < 3; ++k) {
            points[k] = mesh->Positions()[corners[k]];
            if (jitter) {
                // Positions are already in the model's space here, so the amount isn't scaled with
                // the part, copies in different places get different shifts, and parts with the
                // same seed and amount stay joined where their corners meet.
                points[k] = Jitter(points[k], jitter->first, jitter->second);
            }
        }
        // Jittered faces are no longer flat, so each triangle takes a normal of its own; the builder's winding
        // puts it on the side where -cross(b - a, c - a) points.
        const Vec3 cross = glm::cross(points[1] - points[0], points[2] - points[0]);
        for (std::size_t k = 0; k < 3; ++k) {
            primitive.indices.push_back(static_cast<std::uint32_t>(primitive.positions.size()));
            primitive.positions.push_back(points[k]);
            // The corners were swapped before the cross product was taken, so this also holds for
            // mirrored copies. A triangle with next to no area has no usable direction and keeps
            // the builder's normal, as does everything without jitter.
            primitive.normals.push_back(jitter && glm::length(cross) > 1e-9f ? -glm::normalize(cross)
                                                                             : mesh->Normals()[corners[k]]);
            primitive.uvs.push_back(mesh->Uvs()[corners[k]]);
            primitive.colours.push_back(mesh->Colours()[corners[k]]);
            for (std::size_t s = 0; s < shapes.size(); ++s) {
                // Offsets are differences from the rest mesh at the same vertex index, so each
                // shape must have the same vertices in the same order as `builder`. Jitter must be
                // off when shapes are given, or the normals' offsets would be measured from a
                // different base than the one stored.
                primitive.shapePositions[s].push_back(shapes[s]->Positions()[corners[k]] -
                                                      mesh->Positions()[corners[k]]);
                primitive.shapeNormals[s].push_back(shapes[s]->Normals()[corners[k]] - mesh->Normals()[corners[k]]);
            }
        }
    }
}

} // namespace

PartReader::PartReader(Model& model, std::map<std::string, Colour, std::less<>> palette)
    : m_model(model), m_palette(std::move(palette)) {
    // The nodes already in the model, including the root that a default Placement points to, start
    // at the model's origin. The model is held by reference and must outlive the reader.
    m_origins.assign(m_model.nodes.size(), Vec3(0.0f));
}

void PartReader::ReadParts(const Value& parts, const std::string& path, const Placement& placement) {
    if (!parts.IsList()) {
        Refuse(path, "not a list of parts");
    }
    for (std::size_t i = 0; i < parts.AsList().size(); ++i) {
        ReadPart(Fields(parts.AsList()[i], fmt::format("{}/{}", path, i)), placement);
    }
}

Colour PartReader::ReadColour(const Value& value, const std::string& path) const {
    if (value.IsText()) {
        // The palette is tried first, so a palette name wins over any other reading of the same
        // text. Text that isn't in the palette goes on to ColourAt.
        if (const auto named = m_palette.find(value.AsText()); named != m_palette.end()) {
            return named->second;
        }
    }
    return ColourAt(value, path);
}

// Starts from a single identity, so a part with neither field is placed once. ReadPart applies
// these outside the part's own "at", "rotate" and "scale", so offsets and mirror planes follow the
// parent's axes.
std::vector<Mat4> PartReader::Copies(const Fields& part) const {
    std::vector<Mat4> copies{Mat4(1.0f)};
    if (part.Has("array")) {
        const Fields array = part.Object("array");
        array.AllowOnly({"count", "offset", "rotate", "around"});
        const int count = array.Whole("count", 1, 1, k_mostCopies);
        const Vec3 offset = array.Vector3("offset", Vec3(0.0f));
        const Vec3 turn = array.Vector3("rotate", Vec3(0.0f));
        const Vec3 around = array.Vector3("around", Vec3(0.0f));
        copies.clear();
        for (int i = 0; i < count; ++i) {
            const float k = static_cast<float>(i);
            // Moves `around` to the origin, turns, moves back and then shifts, so the offset
            // itself isn't turned. Copy 0 stays in place. With a count of 4 and a "rotate" of [0,
            // 0, 90], the copies are turned by 0, 90, 180 and 270. The angles are multiplied
            // rather than the turn repeated, which differs once more than one axis turns.
            copies.push_back(glm::translate(Mat4(1.0f), offset * k + around) * glm::mat4_cast(FromEuler(turn * k)) *
                             glm::translate(Mat4(1.0f), -around));
        }
    }
    if (part.Has("mirror")) {
        const int axis = part.Choice("mirror", 2, k_axisNames);
        Vec3 flip{1.0f};
        flip[axis] = -1.0f;
        // The count is fixed before the loop because the list grows inside it. Mirroring comes
        // after the array, so an array of 4 becomes 8, with the plain copies first and their
        // reflections after them.
        const std::size_t kept = copies.size();
        for (std::size_t i = 0; i < kept; ++i) {
            copies.push_back(glm::scale(Mat4(1.0f), flip) * copies[i]);
        }
    }
    return copies;
}

int PartReader::AddNode(const std::string& name, const Placement& placement, const Mat4& transform) {
    // A name stands for one mesh, so the copies of a named part are told apart as "Name", "Name#2", ...
    const int count = ++m_nameCounts[name];
    Node node;
    node.name = count == 1 ? name : fmt::format("{}#{}", name, count);
    const Vec3 origin = Vec3(transform * Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Nodes store only an offset from the parent's origin; turns and scales go into the vertices
    // instead. A part at (3, 2, 0) under a node at (1, 0, 0) gets the origin (2, 2, 0).
    node.origin = origin - m_origins[static_cast<std::size_t>(placement.node)];
    node.parent = placement.node;
    m_model.nodes.push_back(std::move(node));
    // Pushed together with the node so that both lists keep the same indices. A Placement holds an
    // index because adding a node may move the others in memory.
    m_origins.push_back(origin);
    return static_cast<int>(m_model.nodes.size()) - 1;
}

void PartReader::ReadPart(const Fields& part, const Placement& placement) {
    part.AllowOnly({"name",   "colour", "material", "at",   "rotate", "scale",   "mirror", "array",
                    "jitter", "box",    "cylinder", "tyre", "spring", "extrude", "lathe",  "parts",
                    "bevel",  "depth",  "sides",    "axis", "use",    "tread"});
    // Colour and surface are inherited unless the part sets them, and the result passes on to
    // nested parts and used definitions.
    Placement inner = placement;
    if (const Value* colour = part.Find("colour")) {
        inner.colour = ReadColour(*colour, part.PathOf("colour"));
    }
    inner.surface = static_cast<Surface>(part.Choice("material", static_cast<int>(placement.surface), k_surfaceNames));
    Vec3 scale{1.0f};
    if (const Value* value = part.Find("scale")) {
        scale = value->IsNumber() ? Vec3(NumberAt(*value, part.PathOf("scale"), 1e-4f, k_largest))
                                  : part.Vector3("scale", scale);
    }
    // Read from the right: scale, then turn, then move. The copy and the parent's transform follow
    // in the loop.
    const Mat4 local = glm::translate(Mat4(1.0f), part.Vector3("at", Vec3(0.0f))) *
                       glm::mat4_cast(FromEuler(part.Vector3("rotate", Vec3(0.0f)))) * glm::scale(Mat4(1.0f), scale);
    const std::string name = part.Text("name", "");
    for (const Mat4& copy : Copies(part)) {
        Placement here = inner;
        here.transform = placement.transform * copy * local;
        if (!name.empty()) {
            // AddNode gets the outer placement, whose node is the parent. Without a name, `here`
            // keeps that node and the triangles join the parent's mesh.
            here.node = AddNode(name, placement, here.transform);
        }
        AddShape(part, here);
        if (const Value* parts = part.Find("parts")) {
            ReadParts(*parts, part.PathOf("parts"), here);
        }
        if (part.Has("use")) {
            Use(part, here);
        }
    }
}

void PartReader::Use(const Fields& part, const Placement& placement) {
    const std::string name = part.Text("use", "");
    // Both a recipe without "define" and an unknown name end up as null and are refused the same
    // way.
    const Value* definition = m_definitions ? m_definitions->Find(name) : nullptr;
    if (!definition) {
        Refuse(part.PathOf("use"), fmt::format("nothing in \"define\" is called \"{}\"", name));
    }
    // A definition that uses itself, however indirectly, would never end.
    if (m_depth >= k_deepestUse) {
        Refuse(part.PathOf("use"), "uses nest too deep");
    }
    ++m_depth;
    // The definition is read as a part inside the using part, so its own fields apply on top of
    // the user's transform, colour and surface. The depth counts uses that are still open, so 16
    // may nest and the next is refused.
    ReadPart(Fields(*definition, "define/" + name), placement);
    --m_depth;
}

void PartReader::AddShape(const Fields& part, const Placement& placement) {
    MeshBuilder builder;
    builder.SetColour(placement.colour);
    const float bevel = part.Number("bevel", 0.0f, 0.0f, k_largest);
    const auto axis = [&](int fallback) { return part.Choice("axis", fallback, k_axisNames); };
    if (const Value* box = part.Find("box")) {
        builder.SetTransform(placement.transform);
        builder.AddBox(Vec3(0.0f), Vec3At(*box, part.PathOf("box")), bevel);
    } else if (part.Has("cylinder")) {
        const Fields cylinder = part.Object("cylinder");
        cylinder.AllowOnly({"radius", "length"});
        // The cylinder and tyre builders work along x, hence natural axis 0, and lie along z by
        // default. The turn stands rightmost, so it happens before the part's scale and placement.
        builder.SetTransform(placement.transform * AlongAxis(0, axis(2)));
        builder.AddCylinder(Vec3(0.0f), cylinder.Number("radius", 0.5f, 1e-3f, k_largest),
                            cylinder.Number("length", 1.0f, 1e-3f, k_largest), part.Whole("sides", 12, 3, 128), bevel);
    } else if (part.Has("tyre")) {
        const Fields tyre = part.Object("tyre");
        tyre.AllowOnly({"radius", "width", "treads", "depth"});
        builder.SetTransform(placement.transform * AlongAxis(0, axis(2)));
        builder.AddTyre(Vec3(0.0f), tyre.Number("radius", 0.5f, 1e-2f, k_largest),
                        tyre.Number("width", 0.4f, 1e-2f, k_largest), tyre.Whole("treads", 14, 3, 96),
                        tyre.Number("depth", 0.06f, 0.0f, k_largest));
    } else if (part.Has("spring")) {
        const Fields spring = part.Object("spring");
        spring.AllowOnly({"from", "to", "radius", "wire", "turns"});
        builder.SetTransform(placement.transform);
        builder.AddSpring(spring.Vector3("from", Vec3(0.0f)), spring.Vector3("to", Vec3(0.0f, 1.0f, 0.0f)),
                          spring.Number("radius", 0.1f, 1e-3f, k_largest),
                          spring.Number("wire", 0.04f, 1e-3f, k_largest), spring.Whole("turns", 5, 1, 64));
    } else if (const Value* outline = part.Find("extrude")) {
        builder.SetTransform(placement.transform);
        AddExtrusion(builder, ReadOutline(*outline, part.PathOf("extrude")),
                     part.Number("depth", 1.0f, 1e-3f, k_largest), bevel);
    } else if (const Value* profile = part.Find("lathe")) {
        // A lathe profile is built around y, which is also the default axis, so no turn is made
        // unless "axis" asks for one.
        builder.SetTransform(placement.transform * AlongAxis(1, axis(1)));
        AddLathe(builder, ReadProfile(*profile, part.PathOf("lathe")), part.Whole("sides", 12, 3, 128));
    }
    if (part.Has("tread")) {
        // A tread needs three builds of its links, so AddTread makes its own builders and gathers
        // them itself.
        AddTread(part, placement, bevel);
        return;
    }
    // A group or a bare "use" has no shape of its own; leaving here keeps Gather from adding an
    // empty primitive.
    if (builder.IsEmpty()) {
        return;
    }
    std::optional<std::pair<float, std::uint32_t>> jitter;
    if (part.Has("jitter")) {
        const Fields fields = part.Object("jitter");
        fields.AllowOnly({"amount", "seed"});
        jitter = {fields.Number("amount", 0.05f, 0.0f, k_largest),
                  static_cast<std::uint32_t>(fields.Whole("seed", 1, 0, 1 << 30))};
    }
    // A negative determinant means an odd number of reflections along the whole chain of parents,
    // so a mirror inside a mirrored group cancels out. The axis turn can be left out because a
    // rotation never changes the sign.
    const bool mirrored = glm::determinant(placement.transform) < 0.0f;
    Gather(m_model.nodes[static_cast<std::size_t>(placement.node)], placement.surface, placement.colour, builder,
           mirrored, jitter);
}

void PartReader::AddTread(const Fields& part, const Placement& placement, float bevel) {
    const Fields fields = part.Object("tread");
    fields.AllowOnly({"rear", "front", "radius", "links", "link"});
    Tread tread;
    tread.rear = fields.Vector2("rear", Vec2(-1.0f, 0.0f));
    tread.front = fields.Vector2("front", Vec2(1.0f, 0.0f));
    tread.radius = fields.Number("radius", tread.radius, 1e-2f, k_largest);
    tread.links = fields.Whole("links", tread.links, 3, k_mostCopies);
    tread.link = fields.Vector3("link", tread.link);
    Node& node = m_model.nodes[static_cast<std::size_t>(placement.node)];
    // Index 0 is the root, where parts land when neither they nor a part around them has a name.
    if (placement.node == 0) {
        Refuse(part.PathOf("tread"), "needs a named part of its own, whose mesh takes its blend shapes");
    }
    // Replaces the list rather than adding to it, so several treads in one node share the same two
    // shapes.
    node.shapes.assign(k_treadShapes.begin(), k_treadShapes.end());
    const auto build = [&](float shift) {
        MeshBuilder builder;
        builder.SetColour(placement.colour);
        Detail::AddTread(builder, placement.transform, tread, shift, bevel);
        return builder;
    };
    // The track scrolls by blending from rest to half a link on, and from there to a whole link on, where it looks
    // as it did at rest.
    const std::array<std::shared_ptr<Mesh>, 2> shapes{build(0.5f).Build(), build(1.0f).Build()};
    Gather(node, placement.surface, placement.colour, build(0.0f), glm::determinant(placement.transform) < 0.0f,
           std::nullopt, shapes);
}

} // namespace Axle::Baker::Detail
