/*
 * Bakes small recipes in memory and checks the geometry that results: winding, nodes and their
 * origins, shading at the vertices, error messages and the blend shapes of a tread. Bake turns
 * recipe text into a Model, whose primitives the tests read directly. Two tests also encode the
 * model as glb and read it back through the renderer's reader, which shows that both sides agree
 * on axes, node names and shapes.
 */
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Render/Private/Gltf.h"
#include "Tools/Baker/Baker.h"

#include <gtest/gtest.h>

#include <set>

namespace Axle::Baker {
namespace {

Model Bake(std::string_view json) {
    // "Thing" becomes the name of the root node, which gathers the parts that have no name.
    return BakeModel(Json::ParseAuthored(json), "Thing");
}

/// Every triangle wound so that the renderer shows it from outside: its stored normal agrees with its winding
/// (in our axes the front is where -cross(b - a, c - a) points) and, for a convex shape, points away from
/// `inside`. Answers the number of triangles that do not.
int FacesTurnedInward(const Primitive& primitive, Vec3 inside) {
    int wrong = 0;
    // Writing the bound as t + 2 keeps the unsigned arithmetic from wrapping on an empty list and
    // passes over an incomplete last triangle.
    for (std::size_t t = 0; t + 2 < primitive.indices.size(); t += 3) {
        const Vec3 a = primitive.positions[primitive.indices[t]];
        const Vec3 b = primitive.positions[primitive.indices[t + 1]];
        const Vec3 c = primitive.positions[primitive.indices[t + 2]];
        // For a = (0, 0, 0), b = (1, 0, 0) and c = (0, 1, 0) the cross product is (0, 0, 1), so
        // this front points along -z.
        const Vec3 front = -glm::cross(b - a, c - a);
        const Vec3 normal = primitive.normals[primitive.indices[t]];
        const Vec3 centre = (a + b + c) / 3.0f;
        // Zero counts as wrong too, so a triangle without area, whose front is the zero vector, is
        // reported as well.
        if (glm::dot(front, normal) <= 0.0f || glm::dot(normal, centre - inside) <= 0.0f) {
            ++wrong;
        }
    }
    return wrong;
}

TEST(ModelBakeTest, EveryShapeFacesOutwardAlsoWhenMirroredOrTurned) {
    // Beside each recipe stands a point inside its shape. The two extrusions run round their
    // outlines in opposite directions, and the last case has a negative scale, which would turn
    // the faces inside out unless the winding were corrected. The point given for the mirrored
    // case goes unused, since that branch works out its own centres.
    const std::array<std::pair<std::string_view, Vec3>, 7> cases{{
        {R"({"parts": [{"box": [1, 2, 3], "bevel": 0.2}]})", Vec3(0.0f)},
        {R"({"parts": [{"extrude": [[0, 0], [2, 0], [2, 1, 0.3], [0, 1]], "depth": 1, "bevel": 0.1}]})",
         Vec3(1.0f, 0.5f, 0.0f)},
        {R"({"parts": [{"extrude": [[0, 1], [2, 1], [2, 0], [0, 0]], "depth": 1, "bevel": 0.1}]})",
         Vec3(1.0f, 0.5f, 0.0f)},
        {R"({"parts": [{"lathe": [[0, 0], [1, 0.2], [1, 1], [0, 1.4]], "sides": 9}]})", Vec3(0.0f, 0.7f, 0.0f)},
        {R"({"parts": [{"lathe": [[0.5, 1], [0.5, 0]], "sides": 6, "axis": "z"}]})", Vec3(0.0f, 0.0f, 0.5f)},
        {R"({"parts": [{"at": [3, 0, 0], "mirror": "x", "rotate": [10, 20, 30], "box": [1, 1, 1], "bevel": 0.1}]})",
         Vec3(0.0f)},
        {R"({"parts": [{"cylinder": {"radius": 0.5, "length": 0.4}, "bevel": 0.05, "scale": [1, 1, -1]}]})",
         Vec3(0.0f)},
    }};
    for (const auto& [recipe, inside] : cases) {
        const Model model = Bake(recipe);
        ASSERT_EQ(model.nodes.size(), 1u);
        ASSERT_GT(model.TriangleCount(), 0) << recipe;
        const Primitive& primitive = model.nodes[0].primitives.at(0);
        if (std::string_view(recipe).find("mirror") != std::string_view::npos) {
            // Two boxes, either side of the mirror: each faces away from its own centre.
            int wrong = 0;
            Primitive half = primitive;
            // The value serves both as the centre of one box and as the sign that picks its
            // triangles. A unit box, however turned, stays within 0.87 of its centre, so none of
            // its triangles reaches x = 0 and the first corner decides for all three.
            for (const float side : {-3.0f, 3.0f}) {
                Primitive one;
                for (std::size_t t = 0; t + 2 < half.indices.size(); t += 3) {
                    if (half.positions[half.indices[t]].x * side > 0.0f) {
                        for (std::size_t k = 0; k < 3; ++k) {
                            // The index goes in before its position, so the current size is the
                            // index of the vertex about to be added.
                            one.indices.push_back(static_cast<std::uint32_t>(one.positions.size()));
                            one.positions.push_back(half.positions[half.indices[t + k]]);
                            one.normals.push_back(half.normals[half.indices[t + k]]);
                        }
                    }
                }
                wrong += FacesTurnedInward(one, Vec3(side, 0.0f, 0.0f));
            }
            EXPECT_EQ(wrong, 0) << recipe;
        } else {
            EXPECT_EQ(FacesTurnedInward(primitive, inside), 0) << recipe;
        }
    }
}

TEST(ModelBakeTest, NamedPartsBecomeNodesAroundTheirOrigins) {
    const Model model = Bake(R"({"parts": [
        {"box": [2, 1, 1]},
        {"name": "Wheel", "at": [1, 0.5, 0.8], "mirror": "z", "material": "rubber",
         "tyre": {"radius": 0.5, "width": 0.3}},
        {"name": "Mascot", "at": [0, 2, 0]}]})");
    // The root, two wheels from the mirrored part, and the mascot.
    ASSERT_EQ(model.nodes.size(), 4u);
    EXPECT_EQ(model.nodes[0].name, "Thing");
    const Node* near = model.Find("Wheel");
    const Node* far = model.Find("Wheel#2");
    ASSERT_TRUE(near && far) << "copies of a named part are told apart";
    EXPECT_EQ(near->origin, Vec3(1.0f, 0.5f, 0.8f));
    // Mirroring across z negates that coordinate of the origin and leaves the other two alone.
    EXPECT_EQ(far->origin, Vec3(1.0f, 0.5f, -0.8f));
    EXPECT_EQ(near->primitives.at(0).surface, Surface::Rubber);
    for (const Vec3& p : near->primitives[0].positions) {
        // The tyre's farthest point is about 0.52 from its centre, from a radius of 0.5 and half a
        // width of 0.15. With the origin, which is 1.37 long, left in the positions, the limit
        // would be broken.
        ASSERT_LE(glm::length(p), 0.75f) << "the wheel's mesh lies around its own origin";
    }
    const Node* mascot = model.Find("Mascot");
    ASSERT_TRUE(mascot);
    EXPECT_TRUE(mascot->primitives.empty()) << "a name without a shape is a marker";
}

TEST(ModelBakeTest, GlbReadsBackThroughTheRendererByNode) {
    // Strength and concavity of 0 switch the darkening off, so the colours read back are the
    // recipe's own.
    const Model model = Bake(R"({"palette": {"red": "#ff0000"}, "occlusion": {"strength": 0, "concavity": 0},
        "parts": [{"colour": "red", "at": [0, 0, 2], "box": [1, 1, 1]},
                  {"name": "Lamp", "at": [0, 0, -3], "colour": "#ffff00", "material": "light", "box": [0.2, 0.2, 0.2]}]})");
    const Bytes glb = EncodeGlb(model);
    const auto body = Detail::ReadGltfMesh("Thing.glb", glb, "");
    // An axis flipped on writing but not on reading would give -2 here.
    EXPECT_NEAR(body->GetBounds().Centre().z, 2.0f, 1e-5f) << "z comes back in our axes";
    EXPECT_EQ(body->Indices().size(), model.nodes[0].primitives[0].indices.size());
    EXPECT_GT(body->Colours()[0].r, 0.5f);
    EXPECT_EQ(body->Colours()[0].g, 0.0f);
    const auto lamp = Detail::ReadGltfMesh("Thing.glb", glb, "Lamp");
    EXPECT_NEAR(lamp->GetBounds().Size().x, 0.2f, 1e-5f);
    // The lamp's place at z = -3 belongs to its node, so the mesh read by name is centred on zero.
    EXPECT_NEAR(glm::length(lamp->GetBounds().Centre()), 0.0f, 1e-5f);
    EXPECT_THROW(Detail::ReadGltfMesh("Thing.glb", glb, "Antenna"), SetupError);
}

TEST(ModelBakeTest, OcclusionDarkensNearTheGroundAndInCorners) {
    // A floor with a wall standing on it: the floor's corner against the wall is darker than its open edge.
    const Model model = Bake(R"({"occlusion": {"ground": -1, "reach": 0.5, "concavity": 0.8, "radius": 0.6},
        "parts": [{"box": [2, 0.2, 2], "at": [-1, -0.9, 0]}, {"box": [0.2, 2, 2], "at": [0.1, 0.1, 0]},
                  {"box": [0.5, 0.5, 0.5], "at": [5, 3, 0]}]})");
    const Primitive& p = model.nodes[0].primitives[0];
    // The start values are the opposite of what is expected: should no vertex match, corner stays
    // 1 and open stays 0, and the first comparison fails instead of passing on nothing.
    float corner = 1.0f;
    float open = 0.0f;
    float high = 0.0f;
    for (std::size_t i = 0; i < p.positions.size(); ++i) {
        const Vec3 at = p.positions[i];
        // The floor is 0.2 thick around y = -0.9, so its top lies at -0.8. Vertices there are
        // sorted by x: the wall stands at 0 and the open edge is at -2.
        if (p.normals[i].y > 0.9f && std::abs(at.y + 0.8f) < 1e-3f) {
            if (std::abs(at.x) < 0.01f) {
                corner = std::min(corner, p.colours[i].r);
            }
            if (at.x < -1.99f) {
                open = std::max(open, p.colours[i].r);
            }
        }
        // The small box at x = 5 has its top at 3.25, far above the ground at -1 and its reach of
        // 0.5, so it shows the undarkened level.
        if (at.x > 4.0f && p.normals[i].y > 0.9f) {
            high = std::max(high, p.colours[i].r);
        }
    }
    // The darkest vertex at the wall is set against the brightest at the open edge, with a margin
    // so that a trace of shading is not enough.
    EXPECT_LT(corner, open - 0.15f);
    EXPECT_LT(open, high) << "the floor lies near the ground";
    EXPECT_GT(high, 0.95f);
}

TEST(ModelBakeTest, DamagedRecipesNameTheirField) {
    // Each expected text gives the path to the faulty field, with list positions counted from 0,
    // so a fault in a nested part reads parts/0/parts/0. Some entries stop early and leave the
    // rest of the message open.
    const std::array<std::pair<std::string_view, std::string_view>, 10> cases{{
        {R"({"parts": [{"tread": {"links": 8}}]})", "parts/0/tread: needs a named part"},
        {R"({"parts": [{"box": [1, 1]}]})", "parts/0/box: not a list of 3 numbers"},
        {R"({"parts": [{"box": [1, 1, 1], "colur": "#fff"}]})", "parts/0/colur: no such field"},
        {R"({"parts": [{"box": [1, 1, 1], "colour": "blurple"}]})", "parts/0/colour: not a colour"},
        {R"({"parts": [{"parts": [{"extrude": [[0, 0], [1, 1]]}]}]})", "parts/0/parts/0/extrude: needs"},
        {R"({"parts": [{"lathe": [[-1, 0], [1, 1]]}]})", "parts/0/lathe/0/0: a radius below 0"},
        {R"({"parts": [{"box": [1, 1, 1], "material": "wood"}]})", "parts/0/material: not one of"},
        {R"({"parts": [{"box": [1, 1, 1], "array": {"count": 100000}}]})", "parts/0/array/count: 100000 is outside"},
        {R"({"parts": [{"name": "Empty"}]})", "parts: no shape"},
        {R"({"parts": {}})", "parts: not a list"},
    }};
    for (const auto& [recipe, expected] : cases) {
        try {
            Bake(recipe);
            ADD_FAILURE() << "accepted " << recipe;
        } catch (const ValueError& error) {
            EXPECT_NE(std::string_view(error.what()).find(expected), std::string_view::npos) << error.what();
        }
    }
}

/// Rounded so that points which coincide compare equal.
std::multiset<std::tuple<int, int, int>> PointSet(std::span<const Vec3> points, std::span<const Vec3> offsets) {
    // A multiset keeps count of vertices that share a place, so losing one of several would show.
    std::multiset<std::tuple<int, int, int>> set;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Positions become whole thousandths of a unit: 0.4004 and 0.3996 both round to 400. The
        // offsets are read by the same index, so there must be at least as many as points.
        const Vec3 p = (points[i] + offsets[i]) * 1000.0f;
        set.emplace(std::lround(p.x), std::lround(p.y), std::lround(p.z));
    }
    return set;
}

// The tread sits inside a named part because it is refused elsewhere. The box has another
// material, which gives the node a second primitive that has no reason to move.
constexpr std::string_view k_trackRecipe = R"({"parts": [{"name": "Track", "at": [0, 0, 0.75], "parts": [
    {"material": "solid", "tread": {"rear": [-1, 0], "front": [1, 0], "radius": 0.4, "links": 20, "link": [0.2, 0.06, 0.4]}},
    {"material": "metal", "box": [0.2, 0.2, 0.2]}]}]})";

TEST(ModelBakeTest, TreadScrollsByItsBlendShapesUntilEachLinkStandsWhereTheNextOneDid) {
    const Model model = Bake(k_trackRecipe);
    const Node* track = model.Find("Track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->shapes, (std::vector<std::string>{"Half", "Full"}));
    ASSERT_EQ(track->primitives.size(), 2u);
    const Primitive& links = track->primitives[0];
    const Primitive& box = track->primitives[1];
    ASSERT_EQ(links.shapePositions.size(), 2u);
    ASSERT_EQ(links.shapePositions[1].size(), links.positions.size());
    // The box still carries a full list of offsets, one zero for each vertex.
    EXPECT_EQ(box.shapePositions.at(1), std::vector<Vec3>(box.positions.size(), Vec3(0.0f)))
        << "what else the node holds stays put";

    const std::vector<Vec3> none(links.positions.size(), Vec3(0.0f));
    // At Full each link has moved by one pitch onto the place of its neighbour, so the set of
    // points is the same as at rest although each vertex has moved. Half leaves the links between
    // those places, so the sets must differ.
    EXPECT_EQ(PointSet(links.positions, links.shapePositions[1]), PointSet(links.positions, none));
    EXPECT_NE(PointSet(links.positions, links.shapePositions[0]), PointSet(links.positions, none));
    // Half a link on, the top run has gone forward and the bottom one back, as a track turns on rolling wheels.
    const float halfPitch = 2.0f * (2.0f + k_pi * 0.4f) / 20.0f / 2.0f;
    for (std::size_t i = 0; i < links.positions.size(); ++i) {
        const Vec3 p = links.positions[i];
        // Stays on the straight runs, well away from the wheels at x = -1 and 1, where links turn
        // and the offset is no longer purely along x. The sign of y then tells top from bottom.
        if (std::abs(p.x) < 0.5f) {
            EXPECT_NEAR(links.shapePositions[0][i].x, p.y > 0.0f ? halfPitch : -halfPitch, 1e-4f) << i;
            EXPECT_NEAR(links.shapePositions[0][i].y, 0.0f, 1e-4f) << i;
        }
    }

    const Bytes glb = EncodeGlb(model);
    const auto mesh = Detail::ReadGltfMesh("Tank.glb", glb, "Track");
    ASSERT_EQ(mesh->BlendShapes().size(), 2u);
    EXPECT_EQ(mesh->FindBlendShape("Full"), 1);
    const BlendShape& full = mesh->BlendShapes()[1];
    ASSERT_EQ(full.positions.size(), static_cast<std::size_t>(mesh->VertexCount()));
    // Offsets left in the file's axes while the positions were converted would carry the links off
    // their places, and the two sets would no longer match.
    EXPECT_EQ(PointSet(mesh->Positions(), full.positions),
              PointSet(mesh->Positions(), std::vector<Vec3>(full.positions.size(), Vec3(0.0f))))
        << "the shapes come back in the renderer's axes with the positions";
}

} // namespace
} // namespace Axle::Baker
