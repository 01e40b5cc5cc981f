/*
 * Draws the sample models from their baked files into an offscreen picture and checks that the
 * truck shows up in it. Recipe bakes the authored source again to learn the nodes, their origins
 * and surfaces, while the geometry comes from the baked glb. Scene pairs the two, gathers draw
 * items and owns what they point to. The picture is also written to a folder that outlasts the
 * run.
 */
#include "Engine/Base/Json.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Gltf.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/SampleModels.h"
#include "Engine/Render/ScreenCapture.h"
#include "Tests/Support/BuildTree.h"
#include "Tests/Support/Offscreen.h"
#include "Tools/Baker/Baker.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace Axle::Baker {
namespace {

std::shared_ptr<Shader> Lit() {
    return Shader::FromFile(BuiltShare() / "Content" / "Shaders" / "Lit.glsl");
}

/// How the preview shows each surface with the scene's one lit shader: shine, and lamps made brighter.
float Gloss(Surface surface) {
    // Surfaces without a case of their own, Light among them, take the default of 0.2.
    switch (surface) {
    case Surface::Paint: return 0.6f;
    case Surface::Metal: return 0.9f;
    case Surface::Glass: return 1.0f;
    case Surface::Rubber: return 0.05f;
    default: return 0.2f;
    }
}

// The items hold raw pointers to meshes and materials, and the two vectors of shared pointers keep
// those alive. A Scene must therefore outlive the drawing of its items.
struct Scene {
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<Pipeline::Item> items;

    void AddPart(std::shared_ptr<Mesh> mesh, int subMesh, Colour colour, float gloss, const Mat4& pose) {
        auto material = std::make_shared<Material>(m_lit);
        material->SetMainColour(colour);
        material->SetFloat("_Gloss", gloss);
        items.push_back(
            {mesh.get(), subMesh, material.get(), pose, mesh->GetBounds().Transformed(pose), 0, 0.0f, true});
        // Moved only after the item has taken its raw pointers and bounds; moving a shared pointer
        // leaves the object where it is.
        materials.push_back(std::move(material));
        meshes.push_back(std::move(mesh));
    }

    /// Every node of the baked file, read through the renderer's own reader and placed where the recipe put it.
    void AddBaked(const Path& glb, const Model& recipe, const Mat4& pose) {
        const std::optional<Bytes> bytes = Files::ReadBytes(glb);
        // A failed ASSERT returns from this function alone, so the caller goes on without this
        // model.
        ASSERT_TRUE(bytes) << glb;
        std::vector<Mat4> placed(recipe.nodes.size(), pose);
        for (std::size_t i = 0; i < recipe.nodes.size(); ++i) {
            const Node& node = recipe.nodes[i];
            // A child reads its parent's finished matrix, so parents must come before their
            // children in the list. A node without a parent, marked by a negative index, starts
            // from the pose of the whole model.
            const Mat4 parent = node.parent >= 0 ? placed[static_cast<std::size_t>(node.parent)] : pose;
            placed[i] = parent * glm::translate(Mat4(1.0f), node.origin);
            // A node without primitives is a marker: it has a place, which its children may build
            // on, but nothing to draw.
            if (node.primitives.empty()) {
                continue;
            }
            // The first node is the model's root, which the reader finds under an empty name; the
            // others go by their own names.
            const auto mesh = Detail::ReadGltfMesh(glb, *bytes, i == 0 ? "" : node.name);
            for (std::size_t p = 0; p < node.primitives.size(); ++p) {
                const Surface surface = node.primitives[p].surface;
                // Submesh p of the baked mesh is taken to be primitive p of the recipe's node, so
                // both must keep the same order. Lamps get a colour above 1 to look lit.
                AddPart(mesh, static_cast<int>(p), surface == Surface::Light ? Colour{2.2f, 2.2f, 2.0f, 1.0f} : k_white,
                        Gloss(surface), placed[i]);
            }
        }
    }

    std::shared_ptr<Shader> m_lit = Lit();
};

Model Recipe(std::string_view name) {
    const std::optional<std::string> text =
        Files::ReadText(BuiltShare() / "Content" / "Models" / "Samples" / (std::string(name) + ".model.json"));
    return BakeModel(Json::ParseAuthored(text.value_or("{}")), std::string(name));
}

class BakedModelDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::optional<std::string> problem = OpenOffscreenOnce(1280, 720)) {
            // A skip in SetUp also keeps the test body from running, so nothing draws without a
            // context.
            GTEST_SKIP() << *problem;
        }
    }
};

TEST_F(BakedModelDrawTest, SampleModelsDrawFromTheirBakedFiles) {
    // The context may already have been opened at another size, in which case OpenOffscreenOnce
    // left that size as it was.
    GraphicsContext::ResizeOffscreen(1280, 720);
    RenderSettings::SetAtmosphere(Atmosphere{});
    RenderSettings::PublishGlobals(glm::normalize(Vec3(-0.55f, 0.75f, -0.25f)), {1.0f, 0.9f, 0.74f, 1.0f}, 0.7f);
    Scene scene;
    for (const ModelPart& part : SampleModels::GroundSlab(26.0f, 7.0f)) {
        scene.AddPart(part.mesh, 0, part.colour, part.gloss, Mat4(1.0f));
    }
    const Path baked = BuiltShare() / "Baked" / "Models" / "Samples";
    const Mat4 truck = glm::rotate(Mat4(1.0f), glm::radians(-24.0f), Vec3(0.0f, 1.0f, 0.0f));
    scene.AddBaked(baked / "SampleTruck.glb", Recipe("SampleTruck"), truck);
    scene.AddBaked(baked / "SampleRock.glb", Recipe("SampleRock"), glm::translate(Mat4(1.0f), {-4.2f, 0.0f, 1.5f}));
    // The first pair spells out its type because the bare braces after it cannot supply one.
    for (const auto& [x, z] : {std::pair(3.8f, 2.2f), {-2.6f, 3.0f}, {6.5f, 2.8f}}) {
        scene.AddBaked(baked / "SampleTree.glb", Recipe("SampleTree"), glm::translate(Mat4(1.0f), {x, 0.0f, z}));
    }
    scene.AddBaked(baked / "SampleFence.glb", Recipe("SampleFence"), glm::translate(Mat4(1.0f), {-1.0f, 0.0f, 1.9f}));
    Device::FinishFrame();
    Pipeline::Draw(ScreenView({5.6f, 2.9f, -8.4f}, {-0.2f, 0.95f, 0.0f}, 34.0f), scene.items);
    Device::FinishFrame();
    const std::optional<Image> picture = ScreenCapture::Read();
    ASSERT_TRUE(picture);
    const Path folder = std::filesystem::temp_directory_path() / "axlebreak-render-tests";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(WritePng(folder / "baked-samples.png", *picture));
    // The truck's red paint fills the middle of the picture, where the sky would show without it.
    int painted = 0;
    // Every fourth pixel of the middle is sampled: 50 rows by 100 columns, 5000 points, of which
    // more than 400 must be red.
    for (int y = 250; y < 450; y += 4) {
        for (int x = 440; x < 840; x += 4) {
            const Colour c = picture->At(x, y);
            // Red must be bright and clearly ahead of both other channels: (0.6, 0.3, 0.2) counts
            // since 0.6 is above 0.54 and 0.36, while (0.6, 0.4, 0.2) does not, as 0.4 asks for
            // 0.72.
            painted += c.r > 0.45f && c.r > c.g * 1.8f && c.r > c.b * 1.8f ? 1 : 0;
        }
    }
    EXPECT_GT(painted, 400);
}

} // namespace
} // namespace Axle::Baker
