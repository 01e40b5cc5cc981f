/*
 * Builds small glTF files as text, with their vertex data embedded as base64, and reads them
 * through Detail::ReadGltfMesh. The two model builders lay raw floats into one buffer, and the
 * tests look for those same numbers in the mesh, with z negated. A last test feeds in input that
 * must be refused and checks the message of the SetupError.
 */
#include "Engine/Base/Base64.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Private/Gltf.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Axle {
namespace {

/// One triangle with positions and vertex colours in one buffer, as the baker writes them.
std::string TriangleModel(std::size_t bufferLength = 84) {
    // The layout has to agree with the buffer views below: 9 position floats take bytes 0 to 35,
    // and 12 colour floats take the 48 bytes from offset 36, which makes 84 in all.
    const std::vector<float> floats{0, 0,    0,     1, 0, 0, 0, 1, 1,                    // three positions
                                    1, 0.5f, 0.25f, 1, 1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 1}; // three colours
    Bytes bytes(reinterpret_cast<const std::uint8_t*>(floats.data()),
                reinterpret_cast<const std::uint8_t*>(floats.data()) + floats.size() * sizeof(float));
    // Doubled braces come out of fmt as single ones; the two bare pairs take the buffer length and
    // the base64 text, in that order.
    return fmt::format(R"({{
  "asset": {{"version": "2.0"}},
  "buffers": [{{"byteLength": {}, "uri": "data:application/octet-stream;base64,{}"}}],
  "bufferViews": [{{"buffer": 0, "byteOffset": 0, "byteLength": 36}}, {{"buffer": 0, "byteOffset": 36, "byteLength": 48}}],
  "accessors": [
    {{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,1]}},
    {{"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC4"}}
  ],
  "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0, "COLOR_0": 1}}}}]}}],
  "nodes": [{{"name": "Wheel", "mesh": 0}}]
}})",
                       bufferLength, Base64::Encode(bytes));
}

TEST(GltfTest, ReadsTrianglesAndColoursIntoOurAxes) {
    const std::string model = TriangleModel();
    // The last argument picks the node by name, and the mesh is the one that node refers to.
    const auto mesh = Detail::ReadGltfMesh("Tri.gltf", AsBytes(model), "Wheel");
    ASSERT_EQ(mesh->VertexCount(), 3);
    // The file holds (0, 1, 1) for the third corner. A corner with z at 0 would not show whether
    // the mirroring took place, so this is the one to test.
    EXPECT_EQ(mesh->Positions()[2], Vec3(0.0f, 1.0f, -1.0f)) << "z is mirrored into left-handed axes";
    EXPECT_EQ(mesh->Colours()[0], (Colour{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(mesh->Indices().size(), 3u);
    EXPECT_EQ(mesh->GetBounds().max.y, 1.0f);
}

/// One triangle with a named morph target that lifts its third corner, and optionally one that moves no normal.
std::string MorphingModel(std::string_view targetNames) {
    // Offsets are relative to the base positions: the third corner moves from (0, 1, 1) by (0, 2,
    // 3), while the other two stay where they are. Each half is 9 floats, 36 bytes, as the two
    // buffer views say.
    const std::vector<float> floats{0, 0, 0, 1, 0, 0, 0, 1, 1,  // three positions
                                    0, 0, 0, 0, 0, 0, 0, 2, 3}; // their offsets in the target
    Bytes bytes(reinterpret_cast<const std::uint8_t*>(floats.data()),
                reinterpret_cast<const std::uint8_t*>(floats.data()) + floats.size() * sizeof(float));
    // The names go in as raw JSON for the value of targetNames, so the caller supplies the
    // brackets and quotes itself.
    return fmt::format(R"({{
  "asset": {{"version": "2.0"}},
  "buffers": [{{"byteLength": 72, "uri": "data:application/octet-stream;base64,{}"}}],
  "bufferViews": [{{"buffer": 0, "byteOffset": 0, "byteLength": 36}}, {{"buffer": 0, "byteOffset": 36, "byteLength": 36}}],
  "accessors": [
    {{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,1]}},
    {{"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [0,2,3]}}
  ],
  "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}, "targets": [{{"POSITION": 1}}]}}],
              "extras": {{"targetNames": {}}}}}],
  "nodes": [{{"name": "Tread", "mesh": 0}}]
}})",
                       Base64::Encode(bytes), targetNames);
}

TEST(GltfTest, MorphTargetsBecomeNamedBlendShapesInOurAxes) {
    const std::string named = MorphingModel(R"(["Lift"])");
    const auto mesh = Detail::ReadGltfMesh("Morph.gltf", AsBytes(named), "Tread");
    ASSERT_EQ(mesh->BlendShapes().size(), 1u);
    const BlendShape& lift = mesh->BlendShapes()[0];
    EXPECT_EQ(lift.name, "Lift");
    ASSERT_EQ(lift.positions.size(), 3u);
    EXPECT_EQ(lift.positions[2], Vec3(0.0f, 2.0f, -3.0f)) << "offsets are mirrored in z as the positions are";
    EXPECT_EQ(lift.normals, std::vector<Vec3>(3, Vec3(0.0f))) << "a target without normals leaves them be";
    EXPECT_EQ(mesh->FindBlendShape("Lift"), 0);

    // An empty object is not a list of names, so the shape gets a name made from its index, here
    // Shape0.
    const std::string unnamed = MorphingModel("{}");
    EXPECT_EQ(Detail::ReadGltfMesh("Morph.gltf", AsBytes(unnamed), "Tread")->BlendShapes()[0].name, "Shape0");
}

TEST(GltfTest, DamagedModelsFailNamingTheFile) {
    // Each pair is the text of a model and a part of the message it must cause. The second model
    // is sound and fails only because of the node asked for.
    const std::array<std::pair<std::string, std::string_view>, 3> cases{{
        {"{ not json", "Bad.gltf:"},
        {TriangleModel(), "no node \"Door\""},
        {R"({"asset": {"version": "2.0"}})", "no mesh"},
    }};
    for (const auto& [text, expected] : cases) {
        try {
            // Only the case that expects Door in its message asks for that node; the others pass
            // an empty name.
            Detail::ReadGltfMesh("Bad.gltf", AsBytes(text),
                                 expected.find("Door") != std::string_view::npos ? "Door" : "");
            // Reached only when nothing was thrown. A different kind of exception is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const SetupError& error) {
            EXPECT_NE(std::string_view(error.what()).find(expected), std::string_view::npos) << error.what();
        }
    }
}

} // namespace
} // namespace Axle
