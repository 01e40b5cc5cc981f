#include "Engine/Base/Utf8.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"

namespace Axle::UI {

AXLE_REGISTER(Text, Graphic);

Vec2 AlignmentFactors(TextAlignment alignment) {
    // The alignments run along the rows of a three-by-three grid.
    const int index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

namespace {

/// The eight directions of an outline drawn as offset copies.
constexpr std::array<Vec2, 8> k_outlineDirections{Vec2{1, 0},        Vec2{-1, 0},       Vec2{0, 1},
                                                  Vec2{0, -1},       Vec2{0.7f, 0.7f},  Vec2{-0.7f, 0.7f},
                                                  Vec2{0.7f, -0.7f}, Vec2{-0.7f, -0.7f}};

/// Best fit steps down by this fraction of the size until the text fits.
constexpr float k_bestFitStep = 0.92f;

} // namespace

void Text::SetText(std::string text) {
    if (text != m_text) {
        m_text = std::move(text);
        MarkDirty(true);
    }
}

void Text::SetFont(std::string font) {
    if (font != m_font) {
        m_font = std::move(font);
        MarkDirty(true);
    }
}

void Text::SetFontSize(float size) {
    if (size != m_fontSize) {
        m_fontSize = size;
        MarkDirty(true);
    }
}

void Text::SetBestFit(bool bestFit) {
    if (bestFit != m_bestFit) {
        m_bestFit = bestFit;
        MarkDirty(true);
    }
}

ShapedText Text::ShapeAt(float size, float scale, float width) const {
    TextStyle style;
    style.font = m_font;
    style.pixelSize = size * scale;
    style.wrap = m_wrap && width > 0.0f;
    style.maxWidth = width;
    style.lineSpacing = m_lineSpacing;
    style.colour = k_white;
    return Fonts::Shape(m_upperCase ? Utf8::ToUpperLatin(m_text) : m_text, style);
}

std::u32string Text::MissingGlyphs() {
    return ShapeAt(m_fontSize, 1.0f, 0.0f).missing;
}

std::vector<std::string> Text::Pictures() const {
    std::vector<std::string> pictures;
    for (const PlacedGlyph& glyph : ShapeAt(m_fontSize, 1.0f, 0.0f).glyphs) {
        if (!glyph.picture.empty() && std::ranges::find(pictures, glyph.picture) == pictures.end()) {
            pictures.push_back(glyph.picture);
        }
    }
    return pictures;
}

std::optional<Vec2> Text::PreferredSize(float width) {
    const Ref<Canvas> canvas = Owner().FindInParents<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const ShapedText shaped = ShapeAt(m_fontSize, scale, width > 0.0f ? width * scale : 0.0f);
    return shaped.size / scale;
}

void Text::PaintLayer(UiPainter& painter, const ShapedText& shaped, Vec2 origin, float scale, Vec2 offset,
                      std::optional<Colour> colour) const {
    const Colour base = TintedColour();
    for (const PlacedGlyph& glyph : shaped.glyphs) {
        const Rect& at = glyph.position;
        const Rect rect{origin.x + at.x + offset.x * scale, origin.y - at.y - at.height + offset.y * scale, at.width,
                        at.height};
        if (!glyph.picture.empty()) {
            // A picture keeps its own colours: only the control's state and the fades reach it, while a shadow or
            // an outline draws its shape in their colour.
            const Colour tint = StateTint().WithAlpha(base.a);
            painter.Textured(glyph.picture, rect, glyph.uv,
                             colour ? *colour * Colour{1, 1, 1, base.a} : tint * Colour{1, 1, 1, glyph.colour.a});
            continue;
        }
        painter.Glyph(shaped.atlas, rect, glyph.uv, colour ? *colour * Colour{1, 1, 1, base.a} : glyph.colour * base);
    }
}

void Text::Paint(UiPainter& painter, Rect rect) {
    const float scale = painter.Scale();
    if (scale <= 0.0f) {
        m_overflows = false;
        return;
    }
    float size = m_fontSize;
    ShapedText shaped = ShapeAt(size, scale, rect.width);
    // Best fit shrinks a text until it fits without a word broken in two, as a reader would set it.
    const auto fits = [&] {
        return shaped.size.x <= rect.width + 0.5f && shaped.size.y <= rect.height + 0.5f &&
               !(m_bestFit && shaped.splitWord);
    };
    while (m_bestFit && !fits() && size * k_bestFitStep >= m_minSize) {
        size *= k_bestFitStep;
        shaped = ShapeAt(size, scale, rect.width);
    }
    m_shownSize = size;
    m_overflows = !fits();
    if (shaped.glyphs.empty()) {
        return;
    }
    const Vec2 align = AlignmentFactors(m_alignment);
    const float top = rect.y + rect.height - (rect.height - shaped.size.y) * align.y;
    // Each line sits on its own horizontal place; the glyphs carry their line.
    ShapedText aligned = shaped;
    for (PlacedGlyph& glyph : aligned.glyphs) {
        glyph.position.x += (rect.width - shaped.lines[glyph.line].width) * align.x;
        glyph.position.x = std::round(glyph.position.x);
    }
    const Vec2 origin{rect.x, std::round(top)};
    if (m_shadowColour.a > 0.0f) {
        PaintLayer(painter, aligned, origin, scale, m_shadowOffset, m_shadowColour);
    }
    if (m_outlineColour.a > 0.0f && m_outlineWidth > 0.0f) {
        for (const Vec2 direction : k_outlineDirections) {
            PaintLayer(painter, aligned, origin, scale, direction * m_outlineWidth, m_outlineColour);
        }
    }
    PaintLayer(painter, aligned, origin, scale, Vec2(0.0f), std::nullopt);
}

} // namespace Axle::UI
