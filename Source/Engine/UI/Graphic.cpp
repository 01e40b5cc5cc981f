/*
 * Turns the stored look of a graphic into painter calls, and marks the UI dirty when that look
 * changes. The setters store a value and call MarkDirty only if it differs from the old one, so
 * setting the same value every frame costs no redraw. They leave the layout flag off, while
 * enabling and disabling set it. Paint reads the fields afresh each time and multiplies the state
 * tint into the colour.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Scene/Register.h"
#include "Engine/UI/Painter.h"
#include "Engine/UI/RectTransform.h"

namespace Axle::UI {

AXLE_REGISTER(Graphic, Component);
AXLE_REGISTER(Image, Graphic);
AXLE_REGISTER(RawImage, Graphic);

void Graphic::MarkDirty(bool layout) const {
    MarkUiDirty(Owner(), layout);
}

void Graphic::SetColour(Colour colour) {
    if (colour != m_colour) {
        m_colour = colour;
        MarkDirty();
    }
}

void Graphic::SetStateTint(Colour tint) {
    if (tint != m_stateTint) {
        m_stateTint = tint;
        MarkDirty();
    }
}

// Clamps before comparing, so 1.5 on a full image counts as no change.
void Image::SetFillAmount(float amount) {
    amount = Clamp01(amount);
    if (amount != m_fillAmount) {
        m_fillAmount = amount;
        MarkDirty();
    }
}

void Image::SetTexture(std::string texture) {
    if (texture != m_texture) {
        m_texture = std::move(texture);
        MarkDirty();
    }
}

void Image::SetMaterial(std::string material) {
    if (material != m_material) {
        m_material = std::move(material);
        MarkDirty();
    }
}

void Image::SetCornerRadius(float radius) {
    if (radius != m_cornerRadius) {
        m_cornerRadius = radius;
        MarkDirty();
    }
}

// Any origin other than 0 fills from the right or top. With a width of 200, an amount of 0.25 and
// origin 1, the length is 50 and the cut 150, so the part starts at x + 150 and its uv at 0.75.
Rect Image::FilledPart(Rect rect, Rect& uv) const {
    const bool horizontal = m_fillMethod == FillMethod::Horizontal;
    const float length = (horizontal ? rect.width : rect.height) * m_fillAmount;
    const float cut = (horizontal ? rect.width : rect.height) - length;
    const float from = m_fillOrigin == 0 ? 0.0f : cut;
    const float uvFrom = m_fillOrigin == 0 ? 0.0f : 1.0f - m_fillAmount;
    if (horizontal) {
        uv = {uvFrom, 0.0f, m_fillAmount, 1.0f};
        return {rect.x + from, rect.y, length, rect.height};
    }
    uv = {0.0f, uvFrom, 1.0f, m_fillAmount};
    return {rect.x, rect.y + from, rect.width, length};
}

namespace {

/// A rounded panel that fades from `bottom` to `top`: its rounded ends are drawn flat in their colours and the
/// straight part between them as a gradient, which a single tinted nine-slice could not show.
void PaintGradientPanel(UiPainter& painter, Rect rect, const std::shared_ptr<const UiBitmap>& bitmap, Vec4 borders,
                        Colour bottom, Colour top) {
    // Y grows upwards, so the first strip is the top one. With a height of 100 and borders of 17,
    // the strips cover 83 to 100 and 0 to 17, and the gradient the 66 between. The height must
    // exceed both ends together.
    const float end = borders.x;
    painter.PushClip({rect.x, rect.y + rect.height - end, rect.width, end});
    painter.NineSlice(bitmap, rect, borders, 1.0f, top);
    painter.PopClip();
    painter.PushClip({rect.x, rect.y, rect.width, end});
    painter.NineSlice(bitmap, rect, borders, 1.0f, bottom);
    painter.PopClip();
    painter.Gradient({rect.x, rect.y + end, rect.width, rect.height - 2.0f * end}, bottom, top);
}

} // namespace

void Image::Paint(UiPainter& painter, Rect rect) {
    const Colour colour = TintedColour();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Kept so that the graphics painted after this one get back the material that was set before
    // it.
    const std::string outer = painter.Material();
    if (!m_material.empty()) {
        painter.SetMaterial(m_material);
    }
    const bool filled = m_type == Type::Filled;
    if (filled) {
        // A fill is the whole picture cut short, so rounded ends stay round at both sides of the bar.
        painter.PushClip(FilledPart(rect, uv));
    }
    // A texture takes precedence: corner radius, gradient and outline play no part while one is
    // named.
    if (!m_texture.empty()) {
        if (m_type == Type::Sliced && m_borders != Vec4(0.0f)) {
            painter.TexturedNineSlice(m_texture, rect, m_borders, painter.Scale(), colour);
        } else {
            painter.Textured(m_texture, rect, {0.0f, 0.0f, 1.0f, 1.0f}, colour);
        }
    } else {
        // The radius is in canvas units until scaled, and is held to half the shorter side: 16 at
        // scale 2 gives 32, but 20 in a rectangle 40 high.
        const float radius = std::min({m_cornerRadius * painter.Scale(), rect.width * 0.5f, rect.height * 0.5f});
        if (radius < 1.0f && m_outline <= 0.0f) {
            if (m_gradientTop.a > 0.0f) {
                painter.Gradient(rect, colour, m_gradientTop * StateTint());
            } else {
                painter.Rectangle(rect, colour);
            }
        } else {
            // Both have a floor of one pixel, so an outline of 0.3 at scale 1 still shows, and an
            // outlined panel with radius 0 still gets a bitmap.
            const int pixels = std::max(1, static_cast<int>(std::lround(radius)));
            const int ring =
                m_outline > 0.0f ? std::max(1, static_cast<int>(std::lround(m_outline * painter.Scale()))) : 0;
            const auto bitmap = RoundedRectBitmap(pixels, ring);
            const Vec4 borders(static_cast<float>(pixels) + 1.0f);
            // An outlined panel, or one too short for a straight part between its ends, is drawn
            // in the plain colour instead.
            if (m_gradientTop.a > 0.0f && ring == 0 && rect.height > 2.0f * borders.x + 1.0f) {
                PaintGradientPanel(painter, rect, bitmap, borders, colour, m_gradientTop * StateTint());
            } else {
                painter.NineSlice(bitmap, rect, borders, 1.0f, colour);
            }
        }
    }
    if (filled) {
        painter.PopClip();
    }
    painter.SetMaterial(outer);
}

void RawImage::SetUvRect(Rect uv) {
    if (uv != m_uvRect) {
        m_uvRect = uv;
        MarkDirty();
    }
}

void RawImage::SetTexture(std::string texture) {
    if (texture != m_texture) {
        m_texture = std::move(texture);
        MarkDirty();
    }
}

// Compares pointers, not pixels: passing the same bitmap again marks nothing dirty.
void RawImage::SetBitmap(std::shared_ptr<const UiBitmap> bitmap) {
    if (bitmap != m_bitmap) {
        m_bitmap = std::move(bitmap);
        MarkDirty();
    }
}

void RawImage::Paint(UiPainter& painter, Rect rect) {
    if (m_bitmap) {
        painter.Quad(m_bitmap, rect, m_uvRect, TintedColour());
    } else {
        painter.Textured(m_texture, rect, m_uvRect, TintedColour());
    }
}

} // namespace Axle::UI
