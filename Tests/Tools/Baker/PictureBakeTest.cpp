/*
 * Bakes small recipes and SVG documents held in the tests themselves and checks single pixels of
 * the images that come back. Recipes go through Paint, which parses the text and hands it to
 * BakeTexture, while SVG text goes straight to RenderSvg. Faulty input has to end in a ValueError,
 * and for recipes its message must lead to the field.
 */
#include "Engine/Base/Json.h"
#include "Tools/Baker/Baker.h"

#include <gtest/gtest.h>

namespace Axle::Baker {
namespace {

Image Paint(std::string_view json) {
    return BakeTexture(Json::ParseAuthored(json));
}

// Sums the distance over the four channels, so equal colours give 0 and opaque white against
// opaque black gives 3.
float Difference(Colour a, Colour b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

TEST(PictureBakeTest, PanelHasClearCornersABorderAndItsFill) {
    const Image panel = Paint(R"({"size": [64, 32], "layers": [
        {"panel": {"colour": "#ff0000", "radius": 10, "border": 3, "borderColour": "#ffffff"}}]})");
    ASSERT_EQ(panel.width, 64);
    ASSERT_EQ(panel.height, 32);
    EXPECT_EQ(panel.At(0, 0).a, 0.0f) << "the rounded corner is clear";
    EXPECT_EQ(panel.At(32, 16), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(panel.At(32, 1), k_white) << "the border runs along the edge";
    // Counts the partly clear pixels in the square around one corner. A hard-edged curve would
    // leave every alpha at 0 or 1 and the count at 0.
    int smoothed = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            smoothed += panel.At(x, y).a > 0.0f && panel.At(x, y).a < 1.0f ? 1 : 0;
        }
    }
    EXPECT_GE(smoothed, 8) << "the curved edge is smoothed";
}

TEST(PictureBakeTest, LayersPaintOverOneAnotherAndNoiseTiles) {
    const Image picture = Paint(R"({"size": [64, 64], "layers": [
        {"gradient": {"from": "#000000", "to": "#ffffff", "angle": 0}},
        {"fill": "#ff0000", "opacity": 0.5}]})");
    // Angle 0 runs from left to right, so column 0 is black and column 63 white. The half-opaque
    // red halves what lies below: green ends near 0 on the left and near 0.5 on the right.
    EXPECT_LT(picture.At(0, 10).g, 0.05f);
    EXPECT_GT(picture.At(63, 10).g, 0.4f);
    EXPECT_NEAR(picture.At(0, 10).r, 0.5f, 0.02f) << "half of the red over black";

    const Image noise = Paint(R"({"size": [48, 48], "layers": [{"fill": "#ffffff"},
        {"noise": {"colour": "#000000", "scale": 4, "octaves": 3, "seed": 5}}]})");
    // Noise varies by itself, so the step from column 47 back to column 0 is held against a step
    // between two middle columns, taking the largest over all rows.
    float seam = 0.0f;
    float inside = 0.0f;
    for (int y = 0; y < 48; ++y) {
        seam = std::max(seam, Difference(noise.At(47, y), noise.At(0, y)));
        inside = std::max(inside, Difference(noise.At(23, y), noise.At(24, y)));
    }
    EXPECT_LE(seam, inside + 0.05f) << "across the edge it changes no more than between neighbours inside";
    // Flat noise would pass the seam check with 0 on both sides, so two distant pixels must
    // differ.
    EXPECT_GT(Difference(noise.At(5, 5), noise.At(30, 20)), 0.0f);
}

TEST(PictureBakeTest, SvgDrawsAtItsOwnSizeOrTheOneAsked) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
        <rect x="0" y="0" width="10" height="10" fill="#0000ff"/></svg>)";
    const Image own = RenderSvg(AsBytes(svg), std::nullopt);
    EXPECT_EQ(own.width, 20);
    EXPECT_EQ(own.height, 10);
    EXPECT_EQ(own.At(2, 5), (Colour{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(own.At(15, 5).a, 0.0f);
    const Image large = RenderSvg(AsBytes(svg), std::pair(80, 40));
    EXPECT_EQ(large.width, 80);
    // The drawing is scaled by 4, so column 30 stands for 7.5 in the SVG, inside the blue
    // rectangle that now reaches to column 40.
    EXPECT_EQ(large.At(30, 20), (Colour{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST(PictureBakeTest, DamagedSourcesNameTheirField) {
    const std::array<std::pair<std::string_view, std::string_view>, 5> cases{{
        {R"({"size": [0, 4], "layers": []})", "size: needs whole sides"},
        {R"({"size": [4, 4], "layers": [{"fill": "#zz0000"}]})", "layers/0/fill: not a colour"},
        {R"({"size": [4, 4], "layers": [{"opacity": 0.5}]})", "layers/0: needs one of"},
        {R"({"size": [4, 4], "layers": [{"noise": {"scale": 0}}]})", "layers/0/noise/scale: 0 is outside"},
        {R"({"size": [4, 4], "layers": [{"panel": {"radius": 2, "corner": 1}}]})", "layers/0/panel/corner: no such"},
    }};
    // The expected text is searched for within the message, so its remaining words may change
    // without breaking a case. ADD_FAILURE doesn't stop the loop, so later cases still run.
    for (const auto& [recipe, expected] : cases) {
        try {
            Paint(recipe);
            ADD_FAILURE() << "accepted " << recipe;
        } catch (const ValueError& error) {
            EXPECT_NE(std::string_view(error.what()).find(expected), std::string_view::npos) << error.what();
        }
    }
    EXPECT_THROW(RenderSvg(AsBytes("<svg"), std::nullopt), ValueError);
    // This document is well formed and has a size of its own, which leaves the requested width of
    // 0 as the reason to throw.
    EXPECT_THROW(
        RenderSvg(AsBytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)"), std::pair(0, 5)),
        ValueError);
}

} // namespace
} // namespace Axle::Baker
