#pragma once

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"

#include <functional>

namespace Axle {

/// One glyph laid out: where it goes, in units of the font size from the text's origin (y up), and where it lies
/// in the atlas (0..1).
struct GlyphQuad {
    Rect position;
    Rect uv;
};

/// A text laid out in one font: its glyphs, their atlas (R8 coverage) and the size of the whole.
struct TextGeometry {
    std::vector<GlyphQuad> glyphs;
    std::shared_ptr<Texture> atlas;
    Vec2 size{0.0f};
};

/// Lays out text in a font at a size in pixels; nothing when the font is unknown. The UI's text engine provides it.
using TextLayoutFunction = std::function<std::optional<TextGeometry>(std::string_view text, std::string_view font)>;

/// Teaches 3D text to lay out glyphs. Until one is given, TextMesh draws nothing.
void SetTextLayout(TextLayoutFunction layout);

enum class TextAnchor { BottomLeft, Bottom, BottomRight, Left, Centre, Right, TopLeft, Top, TopRight };

/// Text standing in the scene, on its object's xy plane, a line `characterSize` metres tall.
class TextMesh : public Renderer {
public:
    AXLE_FIELDS(m_text, m_font, m_colour, m_characterSize, m_anchor)

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    Colour GetColour() const { return m_colour; }
    void SetColour(Colour colour);

    Bounds WorldBounds() const override;
    void CollectDraws(std::vector<DrawItem>& sink) override;

private:
    void Rebuild();

    std::string m_text;
    std::string m_font = "Display";
    Colour m_colour = k_white;
    float m_characterSize = 1.0f;
    TextAnchor m_anchor = TextAnchor::Centre;
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    std::string m_builtText;
    bool m_built = false;
};

} // namespace Axle
