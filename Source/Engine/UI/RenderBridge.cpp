/*
 * Turns painted canvases into draw lists with their textures and submits them. Submit has a canvas
 * paint, refreshes the bitmaps its kept list uses, calls Build if the drawing's version differs,
 * then hands the list on. Build finds textures and materials through caches that last as long as
 * the bridge, while a list lasts only as long as its canvas stays in the submitted set.
 */
#include "Engine/UI/Private/RenderBridge.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Settings.h"
#include "Engine/Render/Canvas2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Resources.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Painter.h"

namespace Axle::UI {

struct RenderBridge::Kept {
    DrawList2D list;
    // Compared with the drawing's version, so a drawing must carry one other than 0 to be built
    // the first time.
    std::uint32_t builtVersion = 0;
    /// The bitmaps' versions when the list was built: a grown glyph atlas must go up again.
    std::vector<std::pair<std::shared_ptr<const UiBitmap>, std::uint32_t>> bitmaps;
};

RenderBridge::RenderBridge() = default;
// Defined here, where Kept is complete, because the map's unique_ptr needs the whole type to
// destroy it.
RenderBridge::~RenderBridge() = default;

std::shared_ptr<Texture> RenderBridge::TextureFor(const std::shared_ptr<const UiBitmap>& bitmap) {
    if (!bitmap) {
        return nullptr;
    }
    auto& [watched, texture] = m_textures[bitmap.get()];
    // The map is keyed by address but does not keep the bitmap alive; a new bitmap at a freed
    // address fails this test and gets its own texture.
    if (watched.lock() != bitmap || !texture) {
        const bool coverage = bitmap->format == UiBitmap::Format::Coverage;
        texture = Texture::Create(bitmap->width, bitmap->height, coverage ? TextureFormat::R8 : TextureFormat::Rgba8);
        texture->SetMipmaps(false);
        texture->SetWrap(WrapMode::Clamp);
        texture->SetPixels(bitmap->pixels);
        watched = bitmap;
        m_uploaded[bitmap.get()] = bitmap->version;
    } else if (m_uploaded[bitmap.get()] != bitmap->version) {
        // The texture object stays the same, so lists already built with it need no rebuild.
        texture->SetPixels(bitmap->pixels);
        m_uploaded[bitmap.get()] = bitmap->version;
    }
    return texture;
}

std::shared_ptr<Texture> RenderBridge::NamedTexture(const std::string& name) {
    const auto found = m_named.find(name);
    if (found != m_named.end()) {
        return found->second;
    }
    std::shared_ptr<Texture> texture;
    try {
        texture = Resources::Load<Texture>(name);
        if (!texture) {
            Console::Warning(fmt::format("UI: no texture \"{}\"; drawing its rectangle flat", name));
        }
    } catch (const SetupError& error) {
        Console::Warning(
            fmt::format("UI: texture \"{}\" is damaged ({}); drawing its rectangle flat", name, error.what()));
    }
    // A null is kept too, so a missing or damaged texture warns once and is not looked for again
    // on later builds.
    return m_named[name] = texture;
}

std::shared_ptr<Material> RenderBridge::NamedMaterial(const std::string& name) {
    const auto found = m_materials.find(name);
    if (found != m_materials.end()) {
        return found->second;
    }
    std::shared_ptr<Material> material;
    try {
        material = Resources::Load<Material>(name);
        if (!material) {
            Console::Warning(fmt::format("UI: no material \"{}\"; drawing with the UI's own", name));
        }
    } catch (const SetupError& error) {
        Console::Warning(
            fmt::format("UI: material \"{}\" is damaged ({}); drawing with the UI's own", name, error.what()));
    }
    return m_materials[name] = material;
}

void RenderBridge::Build(const UiDrawList& drawing, DrawList2D& list) {
    using Kind = UiDrawCommand::Kind;
    list.Clear();
    for (const UiDrawCommand& command : drawing.commands) {
        const std::shared_ptr<Texture> texture =
            command.bitmap ? TextureFor(command.bitmap)
                           : (command.texture.empty() ? nullptr : NamedTexture(command.texture));
        // Set anew for each command, with null for one that names none, so that a material does
        // not carry over to the next shape.
        list.SetMaterial(command.material.empty() ? nullptr : NamedMaterial(command.material));
        switch (command.kind) {
        case Kind::Rect: list.AddRect(command.rect, command.colour); break;
        case Kind::Gradient: list.AddGradient(command.rect, command.colour, command.colour2); break;
        case Kind::Quad: list.AddQuad(texture, command.rect, command.uv, command.colour); break;
        case Kind::NineSlice:
            list.AddNineSlice(texture, command.rect,
                              {command.borders.x, command.borders.y, command.borders.z, command.borders.w},
                              command.colour, command.sliceScale, command.fillCentre);
            break;
        case Kind::Glyph: list.AddGlyph(texture, command.rect, command.uv, command.colour); break;
        case Kind::PushClip: list.PushClip(command.rect); break;
        case Kind::PopClip: list.PopClip(); break;
        }
    }
    ++m_builds;
}

void RenderBridge::Submit(const std::vector<Canvas*>& canvases) {
    for (Canvas* canvas : canvases) {
        // Layout puts the nodes of a nested canvas that does not override sorting into the
        // enclosing canvas, so it is not submitted by itself.
        if (!canvas->IsRunning() || !canvas->Owner().IsActive() ||
            !(canvas->IsRootCanvas() || canvas->OverrideSorting())) {
            continue;
        }
        const UiDrawList& drawing = canvas->Paint();
        std::unique_ptr<Kept>& kept = m_lists[canvas];
        if (!kept) {
            kept = std::make_unique<Kept>();
        }
        // A glyph atlas that grew goes up again; the list itself stays as long as the drawing does.
        for (const auto& [bitmap, version] : kept->bitmaps) {
            // Called for its upload alone; TextureFor compares the versions itself.
            TextureFor(bitmap);
        }
        if (kept->builtVersion != drawing.version) {
            Build(drawing, kept->list);
            kept->builtVersion = drawing.version;
            kept->bitmaps.clear();
            for (const UiDrawCommand& command : drawing.commands) {
                // Each bitmap is listed once, however many glyphs share it, and the shared pointer
                // keeps it alive while the list is kept.
                if (command.bitmap &&
                    std::ranges::none_of(kept->bitmaps, [&](const auto& b) { return b.first == command.bitmap; })) {
                    kept->bitmaps.emplace_back(command.bitmap, command.bitmap->version);
                }
            }
        }
        Axle::Canvas::Submit(kept->list, {.sortOrder = drawing.sortOrder});
    }
    // Callers must pass the full set, as a canvas left out loses its list. The keys are bare
    // addresses: without this, a new canvas at an old address could match versions and show the
    // old drawing.
    std::erase_if(m_lists,
                  [&](const auto& entry) { return std::ranges::find(canvases, entry.first) == canvases.end(); });
}

} // namespace Axle::UI
