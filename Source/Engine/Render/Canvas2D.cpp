/*
 * Builds a list of 2D quads on the CPU: vertices, indices and batches, where a batch is a run of
 * indices sharing one material and at most eight textures. Every Add call ends in AddClipped,
 * which cuts the quad to the top clip, asks SlotFor for a batch and texture slot, then appends
 * four vertices and six indices. The clip stack and current material are state that affects later
 * quads only, so they must be set before the quads they apply to. Quads keep the order they were
 * added in, so later ones lie over earlier ones.
 */
#include "Engine/Render/Canvas2D.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/Texture.h"

namespace Axle {
namespace Detail {
std::uint64_t NextSerial();
}
namespace {

// Equals the length of the `u_textures` array that a UI material's shader declares, so the two
// must change together.
constexpr std::size_t k_texturesPerBatch = 8;
// Written into each vertex for the shader to read, so the numbers are fixed by what Vertex::mode
// and `a_modeSlot` promise.
enum Mode : std::uint8_t { k_flat = 0, k_textured = 1, k_glyph = 2 };

// Channels outside 0..1 are clamped before rounding, since the cast to a byte would otherwise
// wrap; 0.5 becomes 127.5 and rounds to 128.
std::array<std::uint8_t, 4> Pack(Colour colour) {
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

// Rectangles that merely share an edge count as apart, so a returned rectangle has a width and
// height above zero.
std::optional<Rect> Intersect(Rect a, Rect b) {
    const Vec2 low = glm::max(a.Min(), b.Min());
    const Vec2 high = glm::min(a.Max(), b.Max());
    if (high.x <= low.x || high.y <= low.y) {
        return std::nullopt;
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace

DrawList2D::DrawList2D() : m_serial(Detail::NextSerial()) {}

// The version counts on instead of going back to zero, so a cleared and refilled list does not
// repeat a version that was already uploaded.
void DrawList2D::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
    m_clips.clear();
    m_material = nullptr;
    ++m_version;
}

// No batch is opened here: SlotFor compares materials when the next quad arrives, so setting a
// material and putting the old one back with no quad between costs no draw call.
void DrawList2D::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
}

void DrawList2D::PushClip(Rect clip) {
    if (!m_clips.empty()) {
        // A clip wholly outside the current one becomes a rectangle of no size, which intersects
        // nothing. It is still pushed, so quads and nested clips under it stay hidden and each
        // PopClip matches its PushClip.
        clip = Intersect(clip, m_clips.back()).value_or(Rect{clip.x, clip.y, 0.0f, 0.0f});
    }
    m_clips.push_back(clip);
}

void DrawList2D::PopClip() {
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
}

void DrawList2D::AddRect(Rect rect, Colour tint) {
    AddClipped(nullptr, k_flat, rect, {}, {Pack(tint), Pack(tint)});
}

void DrawList2D::AddGradient(Rect rect, Colour bottom, Colour top) {
    AddClipped(nullptr, k_flat, rect, {}, {Pack(bottom), Pack(top)});
}

void DrawList2D::AddQuad(const std::shared_ptr<Texture>& texture, Rect rect, Rect uv, Colour tint) {
    AddClipped(texture, texture ? k_textured : k_flat, rect, uv, {Pack(tint), Pack(tint)});
}

void DrawList2D::AddGlyph(const std::shared_ptr<Texture>& atlas, Rect rect, Rect uv, Colour tint) {
    if (atlas) {
        AddClipped(atlas, k_glyph, rect, uv, {Pack(tint), Pack(tint)});
    }
}

// Cuts the rectangle into a 3 by 3 grid and adds each piece as its own quad. Screen positions use
// the scaled borders, while UVs use the unscaled ones, so the same texels show at any scale.
void DrawList2D::AddNineSlice(const std::shared_ptr<Texture>& texture, Rect rect, SliceBorders borders, Colour tint,
                              float scale, bool fillCentre, Rect uv) {
    if (!texture) {
        AddRect(rect, tint);
        return;
    }
    const Vec2 texels(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Corners keep their pixel size times the scale, shrunk together when the rectangle is smaller than they are.
    float left = borders.left * scale;
    float right = borders.right * scale;
    float bottom = borders.bottom * scale;
    float top = borders.top * scale;
    // With borders of 10 and 10 in a width of 15, the factor is 0.75: both become 7.5 and the
    // middle column vanishes. The test for a sum above zero keeps the division from running on
    // borders of zero.
    const float fitX = left + right > rect.width && left + right > 0.0f ? rect.width / (left + right) : 1.0f;
    const float fitY = bottom + top > rect.height && bottom + top > 0.0f ? rect.height / (bottom + top) : 1.0f;
    left *= fitX;
    right *= fitX;
    bottom *= fitY;
    top *= fitY;
    const std::array<float, 4> xs{rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // Borders are turned from texels into UV units and measured inward from the edges of `uv`: a
    // left border of 16 on a texture 64 wide is 0.25.
    const std::array<float, 4> us{uv.x, uv.x + borders.left / texels.x, uv.x + uv.width - borders.right / texels.x,
                                  uv.x + uv.width};
    const std::array<float, 4> vs{uv.y, uv.y + borders.bottom / texels.y, uv.y + uv.height - borders.top / texels.y,
                                  uv.y + uv.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCentre && row == 1 && column == 1) {
                continue;
            }
            const Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            const Rect pieceUv{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            if (piece.width > 0.0f && piece.height > 0.0f) {
                AddQuad(texture, piece, pieceUv, tint);
            }
        }
    }
}

// Must run before the quad's indices are appended, because a new batch starts at the current index
// count. An untextured quad returns slot 0 without taking it, as flat mode needs no texture. Glyph
// atlases take slots like other textures.
std::uint8_t DrawList2D::SlotFor(const std::shared_ptr<Texture>& texture) {
    if (m_batches.empty() || m_batches.back().material != m_material) {
        m_batches.push_back({static_cast<std::uint32_t>(m_indices.size()), 0, {}, m_material});
    }
    if (!texture) {
        return 0;
    }
    std::vector<std::shared_ptr<Texture>>& textures = m_batches.back().textures;
    for (std::size_t slot = 0; slot < textures.size(); ++slot) {
        if (textures[slot] == texture) {
            return static_cast<std::uint8_t>(slot);
        }
    }
    if (textures.size() == k_texturesPerBatch) {
        // A ninth texture starts the next draw call.
        m_batches.push_back({static_cast<std::uint32_t>(m_indices.size()), 0, {}, m_material});
    }
    m_batches.back().textures.push_back(texture);
    return static_cast<std::uint8_t>(m_batches.back().textures.size() - 1);
}

void DrawList2D::AddClipped(const std::shared_ptr<Texture>& texture, std::uint8_t mode, Rect rect, Rect uv,
                            const std::array<std::array<std::uint8_t, 4>, 2>& colours) {
    Rect shown = rect;
    if (!m_clips.empty()) {
        const std::optional<Rect> inside = Intersect(rect, m_clips.back());
        if (!inside) {
            return;
        }
        shown = *inside;
    }
    // Past this test both `shown` and `rect` have sizes above zero, which the divisions below
    // need.
    if (shown.width <= 0.0f || shown.height <= 0.0f) {
        return;
    }
    // Cutting the rectangle cuts its UVs and its gradient in the same proportion.
    const Vec2 from = (shown.Min() - rect.Min()) / rect.Size();
    const Vec2 to = (shown.Max() - rect.Min()) / rect.Size();
    // If a clip hides the left quarter of a quad whose UVs run 0..1, `from.x` is 0.25 and the cut
    // UVs start at 0.25 with width 0.75.
    Rect cutUv{uv.x + from.x * uv.width, uv.y + from.y * uv.height, (to.x - from.x) * uv.width,
               (to.y - from.y) * uv.height};
    if (texture && texture->RowsFromTop()) {
        // Pictures from memory have v running down; the list speaks of v running up.
        cutUv.y = 1.0f - cutUv.y - cutUv.height;
        // The negative height makes v fall as y rises. A region at y 0.25 of height 0.25 first
        // becomes y 0.5, then starts at 0.75 and runs down to 0.5.
        cutUv = {cutUv.x, cutUv.y + cutUv.height, cutUv.width, -cutUv.height};
    }
    const auto mix = [&](float t) {
        std::array<std::uint8_t, 4> mixed{};
        for (std::size_t c = 0; c < 4; ++c) {
            mixed[c] = static_cast<std::uint8_t>(std::lround(colours[0][c] + (colours[1][c] - colours[0][c]) * t));
        }
        return mixed;
    };
    // Asked for only after the early returns, so a quad that is clipped away neither opens a batch
    // nor takes a slot. It also guarantees that a batch exists for the count below.
    const std::uint8_t slot = SlotFor(texture);
    const auto first = static_cast<std::uint32_t>(m_vertices.size());
    const std::array<std::uint8_t, 4> low = mix(from.y);
    const std::array<std::uint8_t, 4> high = mix(to.y);
    m_vertices.push_back({shown.Min(), cutUv.Min(), low, mode, slot});
    m_vertices.push_back({{shown.x + shown.width, shown.y}, {cutUv.x + cutUv.width, cutUv.y}, low, mode, slot});
    m_vertices.push_back({shown.Max(), cutUv.Max(), high, mode, slot});
    m_vertices.push_back({{shown.x, shown.y + shown.height}, {cutUv.x, cutUv.y + cutUv.height}, high, mode, slot});
    // Corners run bottom left, bottom right, top right, top left, and form two triangles sharing
    // the diagonal 0-2. Indices count from the start of the whole list, not of the batch.
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
        m_indices.push_back(first + corner);
    }
    m_batches.back().indexCount += 6;
    ++m_version;
}

} // namespace Axle
