/*
 * Draws a string as one mesh with a quad for each glyph. The layout itself comes from a function
 * installed from outside, which returns glyph rectangles and the atlas they lie in. Setters only
 * store values; collecting draws compares the text with the one last built and rebuilds the mesh
 * when they differ. Colour is applied at each collection, apart from the mesh.
 */
#include "Engine/Render/TextMesh.h"

#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(TextMesh, Renderer);

namespace {
WorldLocal<TextLayoutFunction> g_layout;
}

void SetTextLayout(TextLayoutFunction layout) {
    *g_layout = std::move(layout);
}

// The mesh is left as it is here, so several changes before the next CollectDraws cost one layout.
void TextMesh::SetText(std::string text) {
    m_text = std::move(text);
}

void TextMesh::SetColour(Colour colour) {
    m_colour = colour;
}

Bounds TextMesh::WorldBounds() const {
    return m_mesh ? m_mesh->GetBounds().Transformed(GetTransform().LocalToWorld()) : Bounds{};
}

void TextMesh::Rebuild() {
    // Both marks are set before the early returns, so a text that yields no mesh is not laid out
    // again on every collection.
    m_built = true;
    m_builtText = m_text;
    m_mesh.reset();
    if (!*g_layout || m_text.empty()) {
        return;
    }
    const std::optional<TextGeometry> geometry = (*g_layout)(m_text, m_font);
    if (!geometry || geometry->glyphs.empty() || !geometry->atlas) {
        return;
    }
    // Glyphs come in units of the font size; one unit becomes characterSize metres, placed by the anchor.
    const int anchor = static_cast<int>(m_anchor);
    // The enum runs in rows of three from the bottom left, so its order matters here. Right is 5,
    // giving column 2 and row 1: a text 4 wide and 1 high shifts by (-4, -0.5).
    const int column = anchor % 3;
    const int row = anchor / 3;
    const Vec2 shift{-geometry->size.x * 0.5f * static_cast<float>(column),
                     -geometry->size.y * 0.5f * static_cast<float>(row)};
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    for (const GlyphQuad& glyph : geometry->glyphs) {
        const Vec2 low = (glyph.position.Min() + shift) * m_characterSize;
        const Vec2 high = (glyph.position.Max() + shift) * m_characterSize;
        // Indices count from the glyph's own first corner. The third glyph starts at 8 and uses 8,
        // 10, 9 and 8, 11, 10.
        const auto first = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(),
                         {{low.x, low.y, 0.0f}, {high.x, low.y, 0.0f}, {high.x, high.y, 0.0f}, {low.x, high.y, 0.0f}});
        // The glyph's rectangle counts up from the atlas's bottom; an atlas kept with its rows from the top is
        // read upside down, else every glyph samples the empty part of the page.
        const Rect uv = glyph.uv;
        const bool fromTop = geometry->atlas->RowsFromTop();
        // With y 0.25 and height 0.125, an atlas with rows from the top gives bottom 0.75 and top
        // 0.625.
        const float bottom = fromTop ? 1.0f - uv.y : uv.y;
        const float top = fromTop ? 1.0f - uv.y - uv.height : uv.y + uv.height;
        uvs.insert(uvs.end(), {{uv.x, bottom}, {uv.x + uv.width, bottom}, {uv.x + uv.width, top}, {uv.x, top}});
        indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    m_mesh = std::make_shared<Mesh>();
    m_mesh->SetPositions(std::move(positions));
    m_mesh->SetUvs(std::move(uvs));
    m_mesh->SetIndices(std::move(indices));
    m_mesh->RecalculateBounds();
    m_material = std::make_shared<Material>(Pipeline::BuiltinShader(Pipeline::Builtin::Sprite));
    m_material->EnableKeyword("GLYPHS");
    // The material takes the atlas of this layout, since the UVs above are only valid for that
    // page.
    m_material->SetTexture("_MainTex", geometry->atlas);
}

void TextMesh::CollectDraws(std::vector<DrawItem>& sink) {
    // The flag forces the first build; after that only a changed text does.
    if (!m_built || m_builtText != m_text) {
        Rebuild();
    }
    // Rebuild drops the old mesh first, so an empty text or a failed layout adds no draw, even if
    // an earlier material remains.
    if (m_mesh && m_material) {
        m_material->SetMainColour(m_colour);
        sink.push_back({m_mesh.get(), 0, m_material.get(), GetTransform().LocalToWorld()});
    }
}

} // namespace Axle
