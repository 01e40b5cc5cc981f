#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Base/Maths.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace Axle {

class Material;
class RenderTexture;
class Texture;

/// Nine-slice borders in texture pixels: left, bottom, right, top.
struct SliceBorders {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

/// Flat 2D drawing for the UI: tinted quads, nine-slices and glyphs in canvas pixels from the bottom left, clipped
/// by a stack of rectangles. A list is kept while nothing changes and drawn again each frame; the renderer batches
/// consecutive quads into one draw call for up to eight textures and any glyph atlases, so texture changes
/// alone rarely break a batch. A change of material does break it. Clipping is done on the quads themselves and
/// costs no draw call.
class DrawList2D {
public:
    /// One corner of a quad as the GPU sees it.
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        /// Straight-alpha sRGB, premultiplied when drawn.
        std::array<std::uint8_t, 4> colour;
        /// 0 flat colour, 1 texture, 2 glyph coverage.
        std::uint8_t mode;
        /// Which of the batch's textures.
        std::uint8_t slot;
    };
    struct Batch {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::vector<std::shared_ptr<Texture>> textures;
        /// Null draws with the canvas's own shader.
        std::shared_ptr<Material> material;
    };

    void Clear();
    bool IsEmpty() const { return m_indices.empty(); }

    /// Later quads are cut to this rectangle, within the one already in force.
    void PushClip(Rect clip);
    void PopClip();
    /// Later quads draw with this material's first pass and values; null returns to the canvas's own shader.
    /// A UI material's shader receives each vertex as `a_position` (vec2, canvas pixels, location 0), `a_uv`
    /// (vec2, location 1), `a_colour` (vec4, straight-alpha tint, location 2) and `a_modeSlot` (vec2: 0 flat,
    /// 1 texture, 2 glyph; then the texture's slot; location 3), with `u_projection` (canvas pixels to clip
    /// space) and the batch's textures in `sampler2D u_textures[8]`. It writes premultiplied colour, and its pass
    /// states its blending and depth as the canvas's own does: `blend=premultiplied cull=off zwrite=off ztest=always`.
    void SetMaterial(std::shared_ptr<Material> material);

    /// A flat rectangle.
    void AddRect(Rect rect, Colour tint);
    /// A rectangle with a vertical gradient.
    void AddGradient(Rect rect, Colour bottom, Colour top);
    /// A texture's region `uv` (0..1, from the bottom left) over the rectangle. A null texture draws flat.
    void AddQuad(const std::shared_ptr<Texture>& texture, Rect rect, Rect uv, Colour tint);
    /// The texture's corners kept at `scale` times their pixel size and its edges and middle stretched.
    void AddNineSlice(const std::shared_ptr<Texture>& texture, Rect rect, SliceBorders borders, Colour tint,
                      float scale = 1.0f, bool fillCentre = true, Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});
    /// Glyphs from an R8 coverage atlas, each at its rectangle, tinted.
    void AddGlyph(const std::shared_ptr<Texture>& atlas, Rect rect, Rect uv, Colour tint);

    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const std::uint32_t> Indices() const { return m_indices; }
    std::span<const Batch> Batches() const { return m_batches; }
    /// Changes with each change; the renderer uploads the list again only then.
    std::uint32_t Version() const { return m_version; }
    std::uint64_t Serial() const { return m_serial; }

    DrawList2D();

private:
    void AddClipped(const std::shared_ptr<Texture>& texture, std::uint8_t mode, Rect rect, Rect uv,
                    const std::array<std::array<std::uint8_t, 4>, 2>& colours);
    std::uint8_t SlotFor(const std::shared_ptr<Texture>& texture);

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Batch> m_batches;
    std::vector<Rect> m_clips;
    std::shared_ptr<Material> m_material;
    std::uint32_t m_version = 0;
    std::uint64_t m_serial;
};

/// Where a draw list goes and in what order.
struct CanvasTarget {
    /// Lists draw in rising order, after every camera; equal orders keep the order of submission.
    int sortOrder = 0;
    /// Canvas pixels to target pixels; by default one to one.
    Mat4 transform{1.0f};
    /// Null draws on the screen.
    std::shared_ptr<RenderTexture> target;
};

namespace Canvas {

/// Draws the list in this frame's render, over the cameras. The list must live until the frame is drawn.
void Submit(const DrawList2D& list, const CanvasTarget& target = {});

} // namespace Canvas
} // namespace Axle
