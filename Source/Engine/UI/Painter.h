#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Base/Maths.h"

#include <memory>
#include <string>
#include <vector>

namespace Axle::UI {

/// A picture that the UI makes at run time (rounded panels, rings, the glyph atlas), kept on the CPU. The drawing
/// side uploads it again whenever its version moves.
struct UiBitmap {
    enum class Format { Rgba8, Coverage };
    int width = 0;
    int height = 0;
    Format format = Format::Coverage;
    /// Rows from the top, one byte a pixel for coverage, four for colour.
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 0;
};

/// One step of a canvas's drawing, in Display pixels from the bottom left.
struct UiDrawCommand {
    enum class Kind { Rect, Gradient, Quad, NineSlice, Glyph, PushClip, PopClip };
    Kind kind = Kind::Rect;
    Rect rect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Colour colour;
    /// The gradient's top colour.
    Colour colour2;
    /// A bitmap of the UI's own, or else a texture asset by name; neither draws flat.
    std::shared_ptr<const UiBitmap> bitmap;
    std::string texture;
    /// Nine-slice borders in bitmap pixels (left, bottom, right, top), drawn at `sliceScale` times their size.
    Vec4 borders{0.0f};
    float sliceScale = 1.0f;
    bool fillCentre = true;
    /// A material asset by name to draw with; empty draws as the rest of the UI does.
    std::string material;
};

/// A canvas's drawing, rebuilt only when something in it changed.
struct UiDrawList {
    int sortOrder = 0;
    std::vector<UiDrawCommand> commands;
    std::uint32_t version = 0;
};

/// What the UI's components draw into while a canvas paints: commands, the alpha of the groups above, and the
/// clip in force, against which hits are tested too.
class UiPainter {
public:
    explicit UiPainter(UiDrawList& list, float scale) : m_list(list), m_scale(scale) {}

    /// Display pixels per canvas unit.
    float Scale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    /// The material that later commands draw with, by name; empty for none.
    const std::string& Material() const { return m_material; }
    void SetMaterial(std::string material) { m_material = std::move(material); }

    void Rectangle(Rect rect, Colour colour);
    void Gradient(Rect rect, Colour bottom, Colour top);
    void Quad(std::shared_ptr<const UiBitmap> bitmap, Rect rect, Rect uv, Colour colour);
    void Textured(const std::string& texture, Rect rect, Rect uv, Colour colour);
    void NineSlice(std::shared_ptr<const UiBitmap> bitmap, Rect rect, Vec4 borders, float sliceScale, Colour colour,
                   bool fillCentre = true);
    void TexturedNineSlice(const std::string& texture, Rect rect, Vec4 borders, float sliceScale, Colour colour);
    void Glyph(std::shared_ptr<const UiBitmap> atlas, Rect rect, Rect uv, Colour colour);
    void PushClip(Rect clip);
    void PopClip();

private:
    bool Hidden(Colour colour) const { return colour.a * m_alpha <= 0.0f; }
    Colour Faded(Colour colour) const { return colour.WithAlpha(colour.a * m_alpha); }
    void Push(UiDrawCommand command);

    UiDrawList& m_list;
    float m_scale;
    float m_alpha = 1.0f;
    std::string m_material;
};

/// A rounded rectangle's coverage, `radius` pixels round, anti-aliased from its distance to the edge, for drawing
/// as a nine-slice with borders of `radius`. With a `ring` width only a band inside the edge is covered. Made once
/// for each size and kept.
std::shared_ptr<const UiBitmap> RoundedRectBitmap(int radius, int ring = 0);

} // namespace Axle::UI
