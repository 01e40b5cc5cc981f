#pragma once

#include "Engine/UI/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

namespace Axle::UI::FontDetail {

struct GlyphKey {
    int face;
    unsigned index;
    int size;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        return std::hash<std::uint64_t>()((std::uint64_t(key.face) << 56) ^ (std::uint64_t(key.size) << 32) ^
                                          key.index);
    }
};
struct CachedGlyph {
    Rect uv;
    /// Pixels: the bitmap's offset from the pen (x right, y up) and its size.
    Vec2 bearing{0.0f};
    Vec2 size{0.0f};
    float advance = 0.0f;
};

struct Face {
    std::string name;
    std::string file;
    FT_Face face = nullptr;
};

/// FreeType, the faces and the one atlas that every text shares.
class FontEngine {
public:
    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    bool IsReady() const { return m_library && !m_faces.empty(); }
    int FaceIndex(std::string_view name) const;
    /// The face that has the code point: the wanted one, then the fallbacks. Nothing when no face has it.
    std::optional<std::pair<int, unsigned>> Find(int face, char32_t codePoint) const;
    std::optional<unsigned> IconIndex(std::string_view name) const;
    const CachedGlyph& Glyph(int face, unsigned index, int size);
    FT_Face FaceAt(int face, int size);
    std::shared_ptr<UiBitmap> Atlas() const { return m_atlas; }
    std::uint32_t Generation() const { return m_generation; }
    const std::vector<Face>& Faces() const { return m_faces; }

private:
    bool Place(int width, int height, int& x, int& y);
    void Clear();

    FT_Library m_library = nullptr;
    std::vector<Face> m_faces;
    std::vector<int> m_faceSizes;
    std::unordered_map<GlyphKey, CachedGlyph, GlyphKeyHash> m_glyphs;
    std::shared_ptr<UiBitmap> m_atlas = std::make_shared<UiBitmap>();
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    std::uint32_t m_generation = 1;
};

/// The world's one engine, started on first use.
FontEngine& Engine();

} // namespace Axle::UI::FontDetail
