#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Fonts.h"

// Glyphs for text that stands in the scene, from the same atlas as the UI's.
namespace Axle::UI {
namespace {

/// The size at which 3D text is set; it is drawn at any size from there.
constexpr float k_meshPixelSize = 64.0f;

struct AtlasTexture {
    std::weak_ptr<const UiBitmap> bitmap;
    std::uint32_t version = 0;
    std::shared_ptr<Texture> texture;
};
WorldLocal<AtlasTexture> g_atlas;

/// The atlas as a texture, uploaded again when glyphs were added since.
std::shared_ptr<Texture> AtlasFor(const std::shared_ptr<const UiBitmap>& bitmap) {
    AtlasTexture& kept = *g_atlas;
    if (kept.bitmap.lock() != bitmap || !kept.texture) {
        kept.texture = Texture::Create(bitmap->width, bitmap->height, TextureFormat::R8);
        kept.texture->SetMipmaps(false);
        kept.texture->SetWrap(WrapMode::Clamp);
        kept.bitmap = bitmap;
        kept.version = 0;
    }
    if (kept.version != bitmap->version) {
        kept.texture->SetPixels(bitmap->pixels);
        kept.version = bitmap->version;
    }
    return kept.texture;
}

std::optional<TextGeometry> LayOut(std::string_view text, std::string_view font) {
    TextStyle style;
    style.font = std::string(font);
    style.pixelSize = k_meshPixelSize;
    const ShapedText shaped = Fonts::Shape(text, style);
    if (shaped.glyphs.empty() || !shaped.atlas) {
        return std::nullopt;
    }
    TextGeometry geometry;
    geometry.atlas = AtlasFor(shaped.atlas);
    geometry.size = shaped.size / k_meshPixelSize;
    for (const PlacedGlyph& glyph : shaped.glyphs) {
        if (!glyph.picture.empty()) {
            continue; // a mesh draws from the atlas alone: a picture leaves its place blank
        }
        const Rect& at = glyph.position;
        // From the top left going down, to the bottom left going up, in units of the font size.
        geometry.glyphs.push_back({{at.x / k_meshPixelSize, (shaped.size.y - at.y - at.height) / k_meshPixelSize,
                                    at.width / k_meshPixelSize, at.height / k_meshPixelSize},
                                   glyph.uv});
    }
    return geometry;
}

} // namespace

void Fonts::InstallTextMeshLayout() {
    SetTextLayout(&LayOut);
}

} // namespace Axle::UI
