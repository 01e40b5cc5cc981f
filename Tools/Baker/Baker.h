#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Value.h"
#include "Engine/Render/Image.h"

#include <optional>
#include <string>
#include <vector>

// Turns the text sources of the game's art into the standard formats that the engine loads: model recipes
// ("Name.model.json") into GLB, procedural textures ("Name.texture.json"), SVG and icons of models ("Name.icon.json")
// into PNG. The recipe language is
// described in Docs/Baking.md.
namespace Axle::Baker {

/// How a primitive is drawn, which becomes its glTF material.
enum class Surface { Paint, Solid, Metal, Rubber, Glass, Light };

/// Triangles of one surface in the space of their node, colours carrying the baked occlusion.
struct Primitive {
    Surface surface = Surface::Solid;
    /// The glow of a light; black for every other surface.
    Colour emissive = k_black;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Colour> colours;
    std::vector<std::uint32_t> indices;
    /// For each of its node's blend shapes, every vertex's offset at full weight; the node's other primitives have
    /// zeros.
    std::vector<std::vector<Vec3>> shapePositions;
    std::vector<std::vector<Vec3>> shapeNormals;
};

/// A named piece of the model that the game can find ("Truck:WheelFront"). Node 0 is the root.
struct Node {
    std::string name;
    /// Where the node's origin lies in its parent's space, in metres; its mesh is around that origin.
    Vec3 origin{0.0f};
    int parent = -1;
    std::vector<Primitive> primitives;
    /// Names of the blend shapes of the node's mesh, which a tread gives it.
    std::vector<std::string> shapes;
};

/// A baked model in the engine's axes (left-handed, y up, metres).
struct Model {
    std::vector<Node> nodes;

    int TriangleCount() const;
    const Node* Find(std::string_view name) const;
};

/// Bakes a model recipe; `name` names the root node. Throws ValueError naming the path of the field at fault
/// ("parts/2/extrude: needs three points or more").
Model BakeModel(const Value& recipe, std::string name);
/// GLB bytes of the model: its z turned into glTF's right-handed axes, one mesh for each node that has triangles.
Bytes EncodeGlb(const Model& model);

/// Paints a procedural texture recipe. Throws ValueError naming the field at fault.
Image BakeTexture(const Value& recipe);

/// Draws the model as an icon recipe poses and lights it (see Icon.cpp), on a clear background. Throws ValueError
/// naming the field at fault, such as a node that the model lacks.
Image RenderIcon(const Model& model, const Value& recipe);

/// Draws an SVG document at this size in pixels, or at the size that it gives itself when `size` is empty.
/// Throws ValueError for a document that cannot be read or has no size.
Image RenderSvg(ByteView svg, std::optional<std::pair<int, int>> size);

/// The command: "axlebreak-bake SOURCE OUTPUT". Answers the exit code; a fault is one line on stderr that names
/// the source and the field.
int Main(int argc, char** argv);

} // namespace Axle::Baker
