/*
 * Checks the 2D draw list first as data, through the vertices and batches it builds, and then on
 * the screen, by submitting it and reading pixels back. A batch gathers quads of one material with
 * up to eight textures, yet may still take several draw calls, so the two counts are checked
 * separately. In the screen tests the list is submitted, a frame is finished, the canvases are
 * drawn, and another frame is finished before the counts and pixels are read. The quads there are
 * laid out for a screen of 320 by 180.
 */
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Canvas2D.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Frame.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/Texture.h"
#include "GlFixture.h"

namespace Axle {
namespace {

TEST(DrawListTest, ClipsQuadsWithTheirUvs) {
    DrawList2D list;
    const auto texture = Texture::Create(4, 4);
    list.PushClip({0.0f, 0.0f, 50.0f, 100.0f});
    list.AddQuad(texture, {0.0f, 0.0f, 100.0f, 100.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, k_white);
    list.AddRect({60.0f, 0.0f, 10.0f, 10.0f}, k_white); // wholly outside: dropped
    list.PopClip();
    ASSERT_EQ(list.Vertices().size(), 4u);
    // Vertex 1 is the right end of the quad's top edge. The clip pulls it from x = 100 back to 50,
    // and its u follows in proportion: 50 / 100 = 0.5.
    EXPECT_EQ(list.Vertices()[1].position, Vec2(50.0f, 0.0f));
    EXPECT_FLOAT_EQ(list.Vertices()[1].uv.x, 0.5f) << "half the quad shows half the texture";
}

TEST(DrawListTest, BatchesUpToEightTexturesInOneDrawCall) {
    DrawList2D list;
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 9; ++i) {
        // A new texture on each turn, since one already in the batch would need no further place
        // in it.
        textures.push_back(Texture::Create(2, 2));
        list.AddQuad(textures.back(), {0.0f, 0.0f, 4.0f, 4.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, k_white);
        list.AddRect({0.0f, 0.0f, 1.0f, 1.0f}, k_black); // flat quads between them break nothing
    }
    // The ninth texture finds the first batch full and opens a second, which holds it alone.
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[0].textures.size(), 8u);
    EXPECT_EQ(list.Batches()[1].textures.size(), 1u);
}

TEST(DrawListTest, AChangeOfMaterialStartsABatchAndNoMaterialKeepsOne) {
    DrawList2D list;
    const auto material = std::make_shared<Material>();
    const auto texture = Texture::Create(2, 2);
    list.AddRect({0.0f, 0.0f, 4.0f, 4.0f}, k_white);
    list.SetMaterial(material);
    list.AddQuad(texture, {0.0f, 0.0f, 4.0f, 4.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, k_white);
    list.AddRect({0.0f, 0.0f, 4.0f, 4.0f}, k_white); // the same material: the same batch
    // Going back to no material opens a third batch rather than extending the first, whose quads
    // were recorded before those of the material.
    list.SetMaterial(nullptr);
    list.AddRect({0.0f, 0.0f, 4.0f, 4.0f}, k_white);
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[0].material, nullptr);
    EXPECT_EQ(list.Batches()[1].material, material);
    // Two quads of two triangles each: 2 * 6 = 12 indices.
    EXPECT_EQ(list.Batches()[1].indexCount, 12u);
    EXPECT_EQ(list.Batches()[1].textures.size(), 1u) << "a material batch keeps its own textures";
    EXPECT_EQ(list.Batches()[2].material, nullptr);
}

TEST(DrawListTest, NineSliceKeepsCornersAndShrinksThemToFit) {
    DrawList2D list;
    const auto texture = Texture::Create(32, 32);
    list.AddNineSlice(texture, {0.0f, 0.0f, 200.0f, 20.0f}, {8.0f, 8.0f, 8.0f, 8.0f}, k_white, 2.0f);
    // The 16-pixel corners are squeezed to 10 to fit the 20-pixel height, which leaves no middle row: six pieces.
    ASSERT_EQ(list.Vertices().size(), 24u);
    // Vertex 2 is the far corner of the first piece. At scale 2 an 8-pixel border becomes 16: two
    // of them fit the width of 200, so x stays 16, but they would need 32 of the 20 pixels of
    // height, so y shrinks to 10. Three columns by two rows of four vertices make the 24.
    EXPECT_FLOAT_EQ(list.Vertices()[2].position.x, 16.0f);
    EXPECT_FLOAT_EQ(list.Vertices()[2].position.y, 10.0f);
}

class CanvasDrawTest : public GlTest {};

TEST_F(CanvasDrawTest, DrawsTintedQuadsAndGlyphsInOneCallOverTheScreen) {
    Pipeline::Clear(true, true, k_black);
    DrawList2D list;
    const auto atlas = Texture::Create(2, 2, TextureFormat::R8);
    // One byte a texel in this format, so four bytes fill the 2 by 2 atlas. Full coverage makes
    // the glyph a solid block of its tint.
    const std::array<std::uint8_t, 4> coverage{255, 255, 255, 255};
    atlas->SetPixels(coverage);
    list.AddRect({0.0f, 0.0f, 160.0f, 180.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    list.AddGlyph(atlas, {160.0f, 0.0f, 160.0f, 180.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    Canvas::Submit(list);
    Device::FinishFrame();
    Frame::DrawCanvases(Device::ScreenFramebuffer(), k_width, k_height, 1.0f, false);
    Device::FinishFrame();
    // The flat rectangle and the glyph share one call although only the glyph has a texture.
    EXPECT_EQ(Graphics::LastFrame().canvasDrawCalls, 1);
    const Image picture = ReadScreen();
    EXPECT_EQ(picture.At(40, 90), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(picture.At(280, 90), (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(CanvasDrawTest, QuadsOfSeveralTexturesInOneBatchEachShowTheirOwn) {
    Pipeline::Clear(true, true, k_black);
    const auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const auto texture = Texture::Create(2, 2);
        std::array<std::uint8_t, 16> texels{};
        // Steps from texel to texel, four bytes at a time; the alpha stays 255 so that a quad
        // hides what is under it.
        for (std::size_t texel = 0; texel < texels.size(); texel += 4) {
            texels[texel] = r;
            texels[texel + 1] = g;
            texels[texel + 2] = b;
            texels[texel + 3] = 255;
        }
        texture->SetPixels(texels);
        return texture;
    };
    const auto red = solid(255, 0, 0);
    const auto blue = solid(0, 0, 255);
    const Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    DrawList2D list;
    // A flat fill first, then the textures alternating side by side: the fill rides with the first texture's
    // quads, and the second red quad, overlapping no blue one, joins the first.
    list.AddRect({0.0f, 0.0f, 80.0f, 180.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    list.AddQuad(red, {80.0f, 0.0f, 80.0f, 180.0f}, uv, k_white);
    list.AddQuad(blue, {160.0f, 0.0f, 80.0f, 180.0f}, uv, k_white);
    list.AddQuad(red, {240.0f, 0.0f, 80.0f, 180.0f}, uv, k_white);
    ASSERT_EQ(list.Batches().size(), 1u);
    Canvas::Submit(list);
    Device::FinishFrame();
    Frame::DrawCanvases(Device::ScreenFramebuffer(), k_width, k_height, 1.0f, false);
    Device::FinishFrame();
    // One batch but two calls: the green fill goes with both red quads, the blue quad by itself.
    EXPECT_EQ(Graphics::LastFrame().canvasDrawCalls, 2);
    const Image picture = ReadScreen();
    // The four probes stand in the middles of the four columns, each 80 pixels wide.
    EXPECT_EQ(picture.At(40, 90), (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(picture.At(120, 90), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(picture.At(200, 90), (Colour{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(picture.At(280, 90), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(CanvasDrawTest, AQuadOverAnotherTextureKeepsItsPlaceInTheOrder) {
    Pipeline::Clear(true, true, k_black);
    const auto solid = [](std::uint8_t r, std::uint8_t b) {
        const auto texture = Texture::Create(1, 1);
        texture->SetPixels(std::array<std::uint8_t, 4>{r, 0, b, 255});
        return texture;
    };
    const auto red = solid(255, 0);
    const auto blue = solid(0, 255);
    const Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    DrawList2D list;
    // Red, blue over its right half, red again over the blue: the last red must stay on top.
    list.AddQuad(red, {0.0f, 0.0f, 160.0f, 180.0f}, uv, k_white);
    list.AddQuad(blue, {80.0f, 0.0f, 160.0f, 180.0f}, uv, k_white);
    // Covers x from 200 to 280, while the blue quad runs from 80 to 240. Because they overlap by
    // 40 pixels, this quad cannot join the first red one: the blue would then be drawn over it.
    list.AddQuad(red, {200.0f, 0.0f, 80.0f, 180.0f}, uv, k_white);
    Canvas::Submit(list);
    Device::FinishFrame();
    Frame::DrawCanvases(Device::ScreenFramebuffer(), k_width, k_height, 1.0f, false);
    Device::FinishFrame();
    EXPECT_EQ(Graphics::LastFrame().canvasDrawCalls, 3);
    const Image picture = ReadScreen();
    EXPECT_EQ(picture.At(40, 90), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(picture.At(120, 90), (Colour{0.0f, 0.0f, 1.0f, 1.0f}));
    // x = 220 lies in both the blue quad and the last red one, so this pixel shows which was drawn
    // later.
    EXPECT_EQ(picture.At(220, 90), (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
}

} // namespace
} // namespace Axle
