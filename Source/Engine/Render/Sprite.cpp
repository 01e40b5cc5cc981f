/*
 * Turns a rectangle of a texture into a textured quad in the scene. The sprite holds the
 * rectangle, pivot and scale; the renderer derives a mesh from them when it is asked for draws,
 * and keeps it until its key changes. Tint and texture go into a material held by the renderer and
 * are set again on every collection, so a new colour needs no new mesh.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(Sprite, Asset);
AXLE_REGISTER(SpriteRenderer, Renderer);

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect pixels, Vec2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->m_texture = std::move(texture);
    sprite->m_rect = pixels;
    sprite->m_pivot = pivot;
    sprite->m_pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Rect Sprite::PixelRect() const {
    if (m_rect.width > 0.0f && m_rect.height > 0.0f) {
        return m_rect;
    }
    return m_texture ? Rect{0.0f, 0.0f, static_cast<float>(m_texture->Width()), static_cast<float>(m_texture->Height())}
                     : Rect{0.0f, 0.0f, 1.0f, 1.0f};
}

Rect Sprite::UvRect() const {
    const Rect pixels = PixelRect();
    const Vec2 size =
        m_texture ? Vec2(static_cast<float>(m_texture->Width()), static_cast<float>(m_texture->Height())) : Vec2(1.0f);
    // A 64 by 64 rectangle at (128, 0) in a 256 by 128 texture becomes (0.5, 0, 0.25, 0.5).
    return {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

// Reads the quad that CollectDraws built, so the bounds are default ones until the first
// collection with a sprite.
Bounds SpriteRenderer::WorldBounds() const {
    return m_quad ? m_quad->GetBounds().Transformed(GetTransform().LocalToWorld()) : Bounds{};
}

void SpriteRenderer::CollectDraws(std::vector<DrawItem>& sink) {
    if (!m_sprite) {
        return;
    }
    // The quad is made again only when the sprite or the flips change.
    const std::uint64_t key =
        reinterpret_cast<std::uintptr_t>(m_sprite.get()) ^ (m_flipX ? 1u : 0u) ^ (m_flipY ? 2u : 0u);
    if (!m_quad || key != m_builtFor) {
        const Rect pixels = m_sprite->PixelRect();
        const Vec2 size = pixels.Size() / m_sprite->PixelsPerUnit();
        // Puts the pivot at the object's origin: 64 pixels at 100 per unit are 0.64 units, and a
        // pivot of 0.5 makes them run from -0.32 to 0.32.
        const Vec2 low = -m_sprite->Pivot() * size;
        const Vec2 high = low + size;
        Rect uv = m_sprite->UvRect();
        if (m_sprite->GetTexture() && m_sprite->GetTexture()->RowsFromTop()) {
            uv.y = 1.0f - uv.y - uv.height;
            // The negative height makes v run downwards. With y 0 and height 0.25, v0 becomes 1
            // and v1 becomes 0.75.
            uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
        }
        float u0 = uv.x;
        float u1 = uv.x + uv.width;
        float v0 = uv.y;
        float v1 = uv.y + uv.height;
        // Flips swap texture coordinates and leave the corners alone, so the triangles keep their
        // winding and the pivot its place.
        if (m_flipX) {
            std::swap(u0, u1);
        }
        if (m_flipY) {
            std::swap(v0, v1);
        }
        m_quad = std::make_shared<Mesh>();
        m_quad->SetPositions(
            {{low.x, low.y, 0.0f}, {high.x, low.y, 0.0f}, {high.x, high.y, 0.0f}, {low.x, high.y, 0.0f}});
        m_quad->SetUvs({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        m_quad->SetIndices({0, 2, 1, 0, 3, 2});
        m_quad->RecalculateBounds();
        m_builtFor = key;
    }
    const std::shared_ptr<Material> shared = SharedMaterial();
    // Works on a clone, so the tint and texture set below do not leak into other users of the
    // shared material. A shared material with a different shader causes a new clone.
    if (!m_material || (shared && m_material->GetShader() != shared->GetShader())) {
        m_material =
            shared ? shared->Clone() : std::make_shared<Material>(Pipeline::BuiltinShader(Pipeline::Builtin::Sprite));
    }
    m_material->SetTexture("_MainTex", m_sprite->GetTexture());
    m_material->SetMainColour(m_colour);
    // The draw item takes raw pointers to the quad and material, which this renderer owns; both
    // must outlive the use of the list.
    sink.push_back({m_quad.get(), 0, m_material.get(), GetTransform().LocalToWorld()});
}

} // namespace Axle
