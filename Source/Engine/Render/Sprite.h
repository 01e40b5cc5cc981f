#pragma once

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"

namespace Axle {

/// A rectangle of a texture shown at a size in world units.
///
///     { "type": "Sprite", "texture": "Icons", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5], "pixelsPerUnit": 100 }
class Sprite : public Asset {
public:
    AXLE_FIELDS(m_texture, m_rect, m_pivot, m_pixelsPerUnit, m_border)

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect pixels = {}, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    /// In texture pixels from the bottom left; the whole texture when empty.
    Rect PixelRect() const;
    /// The same in 0..1 texture coordinates.
    Rect UvRect() const;
    /// 0..1 of the rectangle.
    Vec2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    /// Nine-slice borders in pixels: left, bottom, right, top.
    Vec4 Border() const { return m_border; }

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100.0f;
    Vec4 m_border{0.0f};
};

/// Draws a sprite on its object's xy plane, tinted; transparent, sorted back to front by sorting order then distance.
class SpriteRenderer : public Renderer {
public:
    AXLE_FIELDS(m_sprite, m_colour, m_flipX, m_flipY)

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Colour GetColour() const { return m_colour; }
    void SetColour(Colour colour) { m_colour = colour; }

    Bounds WorldBounds() const override;
    void CollectDraws(std::vector<DrawItem>& sink) override;

private:
    std::shared_ptr<Sprite> m_sprite;
    Colour m_colour = k_white;
    bool m_flipX = false;
    bool m_flipY = false;
    std::shared_ptr<Mesh> m_quad;
    std::shared_ptr<Material> m_material;
    std::uint64_t m_builtFor = 0;
};

} // namespace Axle
