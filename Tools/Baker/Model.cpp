#include "Tools/Baker/ModelParts.h"

// A model recipe:
//
//     { "palette": { "paint": "#e84a2c" },
//       "define": { "wheel": { ...a part... } },
//       "occlusion": { "ground": 0, "reach": 0.6, "strength": 0.45, "concavity": 0.5, "radius": 0.35 },
//       "parts": [ ... ] }
//
// The parts are read in ModelParts.cpp. Occlusion is baked over the whole model before each named node's mesh
// is moved to lie around that node's origin.
namespace Axle::Baker {
namespace {

constexpr float k_largest = 1000.0f;

std::map<std::string, Colour, std::less<>> ReadPalette(const Detail::Fields& recipe) {
    std::map<std::string, Colour, std::less<>> palette;
    if (recipe.Has("palette")) {
        const Detail::Fields fields = recipe.Object("palette");
        for (const auto& [name, value] : recipe.Required("palette").AsMap()) {
            palette[name] = fields.ColourOf(name, k_white);
        }
    }
    return palette;
}

Detail::OcclusionSettings ReadOcclusion(const Detail::Fields& recipe) {
    Detail::OcclusionSettings settings;
    if (!recipe.Has("occlusion")) {
        return settings;
    }
    const Detail::Fields fields = recipe.Object("occlusion");
    fields.AllowOnly({"ground", "reach", "strength", "concavity", "radius"});
    if (fields.Has("ground")) {
        settings.ground = fields.Number("ground", 0.0f, -k_largest, k_largest);
    }
    settings.reach = fields.Number("reach", settings.reach, 0.0f, k_largest);
    settings.strength = fields.Number("strength", settings.strength, 0.0f, 1.0f);
    settings.concavity = fields.Number("concavity", settings.concavity, 0.0f, 1.0f);
    settings.radius = fields.Number("radius", settings.radius, 0.01f, k_largest);
    return settings;
}

} // namespace

int Model::TriangleCount() const {
    std::size_t indices = 0;
    for (const Node& node : nodes) {
        for (const Primitive& primitive : node.primitives) {
            indices += primitive.indices.size();
        }
    }
    return static_cast<int>(indices / 3);
}

const Node* Model::Find(std::string_view name) const {
    const auto found = std::ranges::find(nodes, name, &Node::name);
    return found == nodes.end() ? nullptr : &*found;
}

Model BakeModel(const Value& recipe, std::string name) {
    const Detail::Fields fields(recipe, "");
    fields.AllowOnly({"palette", "define", "occlusion", "parts"});
    Model model;
    model.nodes.push_back({std::move(name), Vec3(0.0f), -1, {}});
    Detail::PartReader reader(model, ReadPalette(fields));
    if (fields.Has("define")) {
        // Checked as an object here; each definition is read where a part uses it.
        reader.SetDefinitions(&fields.Object("define").Map());
    }
    reader.ReadParts(fields.Required("parts"), "parts", Detail::Placement{});
    if (model.TriangleCount() == 0) {
        Detail::Refuse("parts", "no shape in any part");
    }
    // Shapes that a node's earlier parts lacked were lined up as they came; those after its last tread move by
    // nothing too.
    for (Node& node : model.nodes) {
        for (Primitive& primitive : node.primitives) {
            primitive.shapePositions.resize(node.shapes.size());
            primitive.shapeNormals.resize(node.shapes.size());
            for (std::size_t s = 0; s < node.shapes.size(); ++s) {
                primitive.shapePositions[s].resize(primitive.positions.size(), Vec3(0.0f));
                primitive.shapeNormals[s].resize(primitive.positions.size(), Vec3(0.0f));
            }
        }
    }
    Detail::BakeOcclusion(model, ReadOcclusion(fields));
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        for (Primitive& primitive : model.nodes[i].primitives) {
            for (Vec3& p : primitive.positions) {
                p -= reader.Origins()[i];
            }
        }
    }
    return model;
}

} // namespace Axle::Baker
