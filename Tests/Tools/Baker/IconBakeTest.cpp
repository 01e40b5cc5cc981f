/*
 * Renders icons from one small in-memory model and checks single pixels for paint, outline,
 * silhouette, badge and placement. Draw bakes the model and renders a recipe over it without
 * touching the disk; the last test goes through the command with real files instead. Views of [0,
 * 0] keep the slab square to the picture, so that widths in metres turn into pixel counts.
 */
#include "Engine/Base/Json.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/Baker/Baker.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Axle::Baker {
namespace {

// A white slab, which the icon paints, with a dark wheel laid out beside it as truck models keep theirs.
constexpr std::string_view k_model = R"({
  "palette": { "paint": "#ffffff", "tyre": "#202020" },
  "parts": [
    { "colour": "paint", "material": "paint", "box": [2, 1, 1] },
    { "name": "Wheel", "colour": "tyre", "material": "rubber", "at": [10, 0, 0],
      "cylinder": { "radius": 0.5, "length": 0.4 } },
    { "name": "Marker", "at": [0, 2, 0] } ] })";

Image Draw(std::string_view icon) {
    return RenderIcon(BakeModel(Json::ParseAuthored(k_model), "Slab"), Json::ParseAuthored(icon));
}

// Leaves a little room for rounding while still refusing the half-covered pixels of an edge.
bool Opaque(Colour c) {
    return c.a > 0.99f;
}

TEST(IconBakeTest, PaintsTheModelOnAClearGroundWithinADarkOutline) {
    const Image icon = Draw(R"({"size": [96, 64], "paint": "#ff2020", "view": [0, 0],
                                "outline": {"width": 3, "colour": "#000000"}})");
    ASSERT_EQ(icon.width, 96);
    ASSERT_EQ(icon.height, 64);
    EXPECT_EQ(icon.At(0, 0).a, 0.0f);
    EXPECT_EQ(icon.At(95, 63).a, 0.0f);
    const Colour middle = icon.At(48, 32);
    EXPECT_TRUE(Opaque(middle));
    EXPECT_GT(middle.r, 0.4f);
    EXPECT_LT(middle.g, middle.r * 0.5f) << "the white paint takes the icon's colour";
    // From the left edge inwards along the middle row: clear, then the outline, then the painted slab.
    int x = 0;
    // The bound at the middle column ends the search even if the row is clear throughout; the
    // checks below then fail rather than loop for ever.
    while (x < 48 && icon.At(x, 32).a < 0.5f) {
        ++x;
    }
    // The outline is 3 pixels wide, so one pixel in from its edge is still outline and six pixels
    // in is already slab.
    EXPECT_LT(icon.At(x + 1, 32).r, 0.1f) << "the outline comes first, at " << x;
    EXPECT_GT(icon.At(x + 6, 32).r, 0.4f);
}

TEST(IconBakeTest, PlacesNamedNodesAndDrawsASilhouetteInOneColour) {
    // Without margin or outline the slab itself reaches the picture's edges, which makes its pixel
    // width a measure of scale.
    const Image slab = Draw(R"({"size": [120, 120], "margin": 0, "outline": {"width": 0}, "view": [0, 0]})");
    const Image both = Draw(R"({"size": [120, 120], "margin": 0, "outline": {"width": 0}, "view": [0, 0],
                                "silhouette": "#3366cc", "nodes": [["", [0, 0, 0]], ["Wheel", [2.5, 0, 0]]]})");
    // Opaque pixels are counted along row 60, the middle of the 120, which crosses both slab and
    // wheel.
    int slabWidth = 0;
    int bothWidth = 0;
    for (int x = 0; x < 120; ++x) {
        slabWidth += Opaque(slab.At(x, 60)) ? 1 : 0;
        bothWidth += Opaque(both.At(x, 60)) ? 1 : 0;
        const Colour c = both.At(x, 60);
        if (Opaque(c)) {
            // In #3366cc red is 0x33, 51 of 255 or 0.2, and blue is 0xcc, 204 of 255 or 0.8. A
            // flat silhouette shows these values without shading.
            EXPECT_NEAR(c.r, 0.2f, 0.01f);
            EXPECT_NEAR(c.b, 0.8f, 0.01f);
        }
    }
    // The slab alone fills the width; with the wheel half a metre past its end, the two take 3 of the 4 metres.
    EXPECT_GT(slabWidth, 116);
    // The slab spans -1 to 1 and the wheel, placed at 2.5 with radius 0.5, spans 2 to 3. Four
    // metres over 120 pixels are 30 pixels a metre, so 3 covered metres give 90. The wheel's own
    // place at 10 in the model must not count.
    EXPECT_NEAR(bothWidth, 90, 3);
}

TEST(IconBakeTest, ABadgeFillsADiscBehindTheModel) {
    const Image icon = Draw(R"({"size": [64, 64], "margin": 16, "view": [30, 10],
                                "badge": {"colour": "#000080", "top": "#0000ff", "rim": "#ffffff"}})");
    EXPECT_EQ(icon.At(0, 0).a, 0.0f) << "outside the disc";
    EXPECT_TRUE(Opaque(icon.At(32, 4)));
    // Green tells the rim apart: white has it in full, while both blues of the badge have none.
    EXPECT_GT(icon.At(32, 1).g, 0.8f) << "the rim";
    // Rows 8 and 56 lie equally far from the centre at 32, so only the gradient from top to bottom
    // separates them.
    EXPECT_GT(icon.At(32, 8).b, icon.At(32, 56).b) << "lighter at the top";
}

TEST(IconBakeTest, DamagedRecipesNameTheirField) {
    // The expected text is a prefix that begins with the path of the field. Marker differs from
    // Mudguard in that the node exists but has no shape, so its fault falls on the list as a
    // whole.
    const std::array<std::pair<std::string_view, std::string_view>, 5> cases{{
        {R"({"size": [64]})", "size: needs [width, height] in whole pixels"},
        {R"({"size": [64, 64], "nodes": [["Mudguard", [0, 0, 0]]]})", "nodes/0: the model has no node Mudguard"},
        {R"({"size": [64, 64], "nodes": [["Wheel"]]})", "nodes/0: needs [node, [x, y, z]]"},
        {R"({"size": [64, 64], "paint": "red-ish"})", "paint: not a colour"},
        {R"({"size": [64, 64], "nodes": [["Marker", [0, 0, 0]]]})", "nodes: none of them has a shape to draw"},
    }};
    for (const auto& [recipe, fault] : cases) {
        try {
            Draw(recipe);
            // Reached only when Draw accepted the recipe. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << recipe;
        } catch (const ValueError& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(fault)) << error.what();
        }
    }
}

TEST(IconBakeTest, TheCommandFindsTheModelInTheContentFolderAndLaysARecipeOverTheOneItExtends) {
    const TemporaryFolder folder;
    const Path content = folder.Get() / "Content";
    std::filesystem::create_directories(content / "Models");
    std::filesystem::create_directories(content / "UI" / "Icons");
    std::ofstream(content / "Models" / "Slab.model.json") << k_model;
    std::ofstream(content / "UI" / "Icons" / "_Slab.icon.json")
        << R"({"model": "Models/Slab.model.json", "size": [8, 8]})";
    const Path icon = content / "UI" / "Icons" / "Slab.icon.json";
    // The base is named relative to the recipe's own folder, whereas the model path it hands down
    // starts at Content. This recipe has no model of its own, so a successful bake shows that the
    // base was read.
    std::ofstream(icon) << R"({"extends": "_Slab.icon.json", "size": [48, 32]})";
    const Path output = content.parent_path() / "Slab.png";
    std::string a = "axlebreak-bake";
    std::string b = icon.string();
    std::string c = output.string();
    std::array<char*, 3> argv{a.data(), b.data(), c.data()};
    EXPECT_EQ(Main(static_cast<int>(argv.size()), argv.data()), 0);
    const std::optional<Bytes> png = Files::ReadBytes(output);
    ASSERT_TRUE(png);
    const std::optional<Image> decoded = DecodeImage(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 48) << "the recipe's own size over the one it extends";
    EXPECT_TRUE(Opaque(decoded->At(24, 16)));
    std::filesystem::remove_all(content.parent_path());
}

} // namespace
} // namespace Axle::Baker
