#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Fonts.h"

#include <memory>

namespace Axle::UI {

class UiPainter;
struct UiBitmap;

/// Something a canvas draws in its object's rectangle. It is hit by the pointer when `raycastTarget` is set.
class Graphic : public Component {
public:
    AXLE_FIELDS(m_colour, m_raycastTarget)
    AXLE_METHODS(SetColour)

    Colour GetColour() const { return m_colour; }
    void SetColour(Colour colour);
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    /// The colour's state tint from a control (multiplied in), eased by the control itself.
    void SetStateTint(Colour tint);
    /// The tint that the control's state gives it now: how the control looks, enabled or not.
    Colour StateTint() const { return m_stateTint; }

    /// Draws into the rectangle, in Display pixels.
    virtual void Paint(UiPainter& painter, Rect rect) = 0;
    /// The size it wants in canvas units, for layout groups and fitters; nothing to keep the rectangle's.
    virtual std::optional<Vec2> PreferredSize(float /*width*/) { return std::nullopt; }

    int Order() const override { return k_engineOrder; }

protected:
    Colour TintedColour() const { return m_colour * m_stateTint; }
    void MarkDirty(bool layout = false) const;
    void OnEnable() override { MarkDirty(true); }
    void OnDisable() override { MarkDirty(true); }

private:
    Colour m_colour;
    Colour m_stateTint;
    bool m_raycastTarget = true;
};

/// A picture or a rounded panel. Without a texture it draws a rounded rectangle made at run time, sharp at the
/// screen's real scale; `cornerRadius` 0 gives a plain rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    AXLE_FIELDS(m_texture, m_type, m_cornerRadius, m_borders, m_fillMethod, m_fillAmount, m_fillOrigin, m_gradientTop,
                m_outline, m_material, m_preserveAspect)
    AXLE_METHODS(SetFillAmount)

    /// 0..1 of the rectangle that a Filled image covers.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    const std::string& Texture() const { return m_texture; }
    void SetTexture(std::string texture);
    float CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius);
    /// A material asset by name that the image draws with in place of the UI's own shader; empty for none.
    const std::string& Material() const { return m_material; }
    void SetMaterial(std::string material);

    void Paint(UiPainter& painter, Rect rect) override;

private:
    Rect FilledPart(Rect rect, Rect& uv) const;

    std::string m_texture;
    Type m_type = Type::Sliced;
    float m_cornerRadius = 16.0f;
    /// Nine-slice borders of a texture in its pixels (left, bottom, right, top).
    Vec4 m_borders{0.0f};
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    /// 0 fills from the left or bottom, 1 from the right or top.
    int m_fillOrigin = 0;
    /// With an alpha above 0, the panel fades to this colour towards its top.
    Colour m_gradientTop = k_clear;
    /// With a width above 0, only a band this wide inside the edge.
    float m_outline = 0.0f;
    std::string m_material;
    bool m_preserveAspect = false;
};

/// A texture shown as it is, through a rectangle of its coordinates that may scroll. A picture made at run time
/// (a still of the screen, a downloaded image) is shown in place of the named texture while it is set.
class RawImage : public Graphic {
public:
    AXLE_FIELDS(m_texture, m_uvRect)

    Rect UvRect() const { return m_uvRect; }
    void SetUvRect(Rect uv);
    const std::string& Texture() const { return m_texture; }
    void SetTexture(std::string texture);
    /// Null goes back to the named texture.
    void SetBitmap(std::shared_ptr<const UiBitmap> bitmap);
    const std::shared_ptr<const UiBitmap>& Bitmap() const { return m_bitmap; }
    void Paint(UiPainter& painter, Rect rect) override;

private:
    std::string m_texture;
    std::shared_ptr<const UiBitmap> m_bitmap;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

enum class TextAlignment { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };
/// Where an aligned block sits in its rectangle: 0..1 from the left and from the top.
Vec2 AlignmentFactors(TextAlignment alignment);

/// UTF-8 text in a named font, wrapped in its rectangle, shrunk to fit when `bestFit` is set, with an outline, a
/// shadow and colour and icon markup (see ShapedText). Glyphs are made at the canvas's real pixel size.
class Text : public Graphic {
public:
    AXLE_FIELDS(m_text, m_font, m_fontSize, m_alignment, m_wrap, m_bestFit, m_minSize, m_lineSpacing, m_outlineColour,
                m_outlineWidth, m_shadowColour, m_shadowOffset, m_upperCase)
    AXLE_METHODS(SetText)

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    const std::string& Font() const { return m_font; }
    void SetFont(std::string font);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    /// Shrinks the text, down to its minimum size, until it fits its rectangle.
    void SetBestFit(bool bestFit);
    /// The size that best fit chose at the last paint, in canvas units.
    float ShownSize() const { return m_shownSize; }
    /// Code points of the text that no font has.
    std::u32string MissingGlyphs();
    /// The pictures that the text's markup names, in order, each once.
    std::vector<std::string> Pictures() const;
    /// True when the text, as last painted, did not fit its rectangle.
    bool Overflows() const { return m_overflows; }

    void Paint(UiPainter& painter, Rect rect) override;
    std::optional<Vec2> PreferredSize(float width) override;

private:
    ShapedText ShapeAt(float size, float scale, float width) const;
    void PaintLayer(UiPainter& painter, const ShapedText& shaped, Vec2 origin, float scale, Vec2 offset,
                    std::optional<Colour> colour) const;

    std::string m_text;
    std::string m_font = "Body";
    float m_fontSize = 32.0f;
    TextAlignment m_alignment = TextAlignment::Centre;
    bool m_wrap = true;
    bool m_bestFit = false;
    float m_minSize = 12.0f;
    float m_lineSpacing = 1.0f;
    Colour m_outlineColour = k_clear;
    float m_outlineWidth = 0.0f;
    Colour m_shadowColour = k_clear;
    Vec2 m_shadowOffset{2.0f, -3.0f};
    bool m_upperCase = false;
    float m_shownSize = 0.0f;
    bool m_overflows = false;
};

} // namespace Axle::UI
