/*
 * Finds the UI's fonts through fontconfig, opens them with FreeType and draws their glyphs on
 * demand into one shared atlas. A text goes from a font name to a face index, from a code point to
 * a face and glyph index, and from those and a pixel size to a cached glyph with its place in the
 * atlas. When the atlas is full, everything in it is dropped and the generation moves on, so glyph
 * data kept from before no longer matches the current atlas.
 */
#include "Engine/UI/Private/FontEngine.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"

#include <fontconfig/fontconfig.h>

namespace Axle::UI::FontDetail {
namespace {

/// The named fonts, as fontconfig patterns, and the faces that each falls back to, in order.
struct FontRecipe {
    std::string_view name;
    std::string_view pattern;
};
// Faces load in this order and one that fails is skipped, so a face's index can differ from its
// recipe's.
constexpr std::array k_recipes{
    FontRecipe{"Display", "League Spartan:weight=bold"}, FontRecipe{"Body", "Lato:weight=regular"},
    FontRecipe{"BodyBold", "Lato:weight=bold"},          FontRecipe{"CJK", "WenQuanYi Micro Hei"},
    FontRecipe{"Icons", "Material Design Icons"},
};
// Tried in this order after the wanted face, so a character that both have comes from "CJK" before
// "Body".
constexpr std::array<std::string_view, 3> k_fallbacks{"CJK", "Body", "Icons"};

constexpr int k_atlasSize = 2048;
/// Empty pixels around each glyph, so that filtering at a fractional scale never bleeds into a neighbour.
constexpr int k_glyphPadding = 1;

WorldLocal<std::unique_ptr<FontEngine>> g_engine;

// Gives the path of the matching font file, or an empty string when the best match belongs to
// another family. Only the family is compared: another weight of the same family is accepted.
std::string FindFontFile(std::string_view pattern) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str()));
    if (!wanted) {
        return {};
    }
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    std::string file;
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    // Parsed a second time because the substitutions above may have edited the families in
    // `wanted`; this copy still holds the name as asked for.
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str()));
    FcChar8* wantedFamily = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(want, FC_FAMILY, 0, &wantedFamily) == FcResultMatch) {
        // fontconfig always answers something; a stand-in of another family would break the look silently.
        if (FcStrCmpIgnoreCase(family, wantedFamily) == 0) {
            // Copied here because `path` points into `match`, which is destroyed below.
            file = reinterpret_cast<const char*>(path);
        }
    }
    FcPatternDestroy(want);
    if (match) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
    return file;
}

} // namespace

FontEngine::FontEngine() {
    if (FT_Init_FreeType(&m_library) != 0) {
        Console::Warning("Fonts: FreeType did not start; texts will not show");
        // A null library marks the failed start: IsReady() is then false, and the destructor skips
        // FcFini, whose FcInit was never reached.
        m_library = nullptr;
        return;
    }
    FcInit();
    for (const FontRecipe& recipe : k_recipes) {
        const std::string file = FindFontFile(recipe.pattern);
        FT_Face face = nullptr;
        if (file.empty() || FT_New_Face(m_library, file.c_str(), 0, &face) != 0) {
            Console::Warning(
                fmt::format("Fonts: no font for {} (\"{}\"); install its package", recipe.name, recipe.pattern));
            continue;
        }
        m_faces.push_back({std::string(recipe.name), file, face});
        // Runs parallel to m_faces. 0 means that no size is set yet, so the first request for a
        // real size reaches FreeType.
        m_faceSizes.push_back(0);
    }
    Clear();
}

FontEngine::~FontEngine() {
    // Faces go before the library, which would free them itself and leave these pointers dangling.
    for (Face& face : m_faces) {
        FT_Done_Face(face.face);
    }
    if (m_library) {
        FT_Done_FreeType(m_library);
        // fontconfig's configuration and caches go with the fonts; a later World starts them again.
        FcFini();
    }
}

// An unknown name gives "Body"; without that face it gives face 0, and -1 when none loaded. A
// caller that needs exactly the named face must therefore compare the name of the result.
int FontEngine::FaceIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        if (m_faces[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return name == "Body" ? (m_faces.empty() ? -1 : 0) : FaceIndex("Body");
}

std::optional<std::pair<int, unsigned>> FontEngine::Find(int face, char32_t codePoint) const {
    if (face >= 0) {
        // FreeType answers 0 for a character that the face lacks.
        if (const unsigned index = FT_Get_Char_Index(m_faces[face].face, codePoint)) {
            return std::pair{face, index};
        }
    }
    for (std::string_view fallback : k_fallbacks) {
        const int other = FaceIndex(fallback);
        // A missing fallback comes back as "Body" or as face 0; the name check keeps such a
        // substitute from being searched in its place.
        if (other >= 0 && m_faces[other].name == fallback) {
            if (const unsigned index = FT_Get_Char_Index(m_faces[other].face, codePoint)) {
                return std::pair{other, index};
            }
        }
    }
    return std::nullopt;
}

std::optional<unsigned> FontEngine::IconIndex(std::string_view name) const {
    const int icons = FaceIndex("Icons");
    // Without the name check, an icon's name would be looked up among the glyph names of a text
    // face.
    if (icons < 0 || m_faces[icons].name != "Icons") {
        return std::nullopt;
    }
    const unsigned index = FT_Get_Name_Index(m_faces[icons].face, std::string(name).c_str());
    return index ? std::optional(index) : std::nullopt;
}

// The size is a state of the shared face, so the result holds it only until the next call for that
// face with another size. `face` must be a valid index.
FT_Face FontEngine::FaceAt(int face, int size) {
    if (m_faceSizes[face] != size) {
        FT_Set_Pixel_Sizes(m_faces[face].face, 0, static_cast<FT_UInt>(size));
        m_faceSizes[face] = size;
    }
    return m_faces[face].face;
}

void FontEngine::Clear() {
    m_glyphs.clear();
    // A new bitmap rather than a wiped one: draw commands that still hold the old atlas keep the
    // pixels their uv refer to.
    m_atlas = std::make_shared<UiBitmap>();
    m_atlas->width = k_atlasSize;
    m_atlas->height = k_atlasSize;
    m_atlas->pixels.assign(static_cast<std::size_t>(k_atlasSize) * k_atlasSize, 0);
    m_atlas->version = 1;
    m_shelfX = m_shelfY = m_shelfHeight = 0;
    ++m_generation;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. At m_shelfX 2040 a width
// of 20 would reach 2060, so a new shelf starts below. False means that no room is left, with x
// and y untouched.
bool FontEngine::Place(int width, int height, int& x, int& y) {
    if (m_shelfX + width > k_atlasSize) {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    if (m_shelfY + height > k_atlasSize || width > k_atlasSize) {
        return false;
    }
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += width;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return true;
}

// The reference points into the cache and dies when a later call has to clear the atlas, so copy
// what must last longer.
const CachedGlyph& FontEngine::Glyph(int face, unsigned index, int size) {
    const GlyphKey key{face, index, size};
    if (const auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        return found->second;
    }
    CachedGlyph glyph;
    FT_Face ft = FaceAt(face, size);
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_Bitmap& bitmap = ft->glyph->bitmap;
        // A space has an empty bitmap but still takes a 2 by 2 cell of padding, and keeps its
        // advance.
        const int width = static_cast<int>(bitmap.width) + 2 * k_glyphPadding;
        const int height = static_cast<int>(bitmap.rows) + 2 * k_glyphPadding;
        int x = 0;
        int y = 0;
        if (!Place(width, height, x, y)) {
            // A full atlas starts again: texts on screen shape anew when they see the generation move.
            Clear();
            Place(width, height, x, y);
        }
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // Rows lie `pitch` bytes apart, which can differ from the width, so they are copied
            // one by one. The padding is never written and stays 0.
            const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::uint8_t* target = m_atlas->pixels.data() +
                                   static_cast<std::size_t>(y + k_glyphPadding + static_cast<int>(row)) * k_atlasSize +
                                   x + k_glyphPadding;
            std::copy_n(source, bitmap.width, target);
        }
        ++m_atlas->version;
        // A 20 by 30 cell at the atlas's top left gets uv x 0, y 1 - 30/2048 = 0.985, width 0.0098
        // and height 0.0146.
        const float atlas = static_cast<float>(k_atlasSize);
        // The atlas's rows run from the top; uv run from the bottom.
        glyph.uv = {static_cast<float>(x) / atlas, 1.0f - static_cast<float>(y + height) / atlas,
                    static_cast<float>(width) / atlas, static_cast<float>(height) / atlas};
        // Moved out by the padding, as the quad covers the whole cell: left 2 and top 15 become 1
        // and 16, and the visible pixels stay in place.
        glyph.bearing = {static_cast<float>(ft->glyph->bitmap_left - k_glyphPadding),
                         static_cast<float>(ft->glyph->bitmap_top + k_glyphPadding)};
        glyph.size = {static_cast<float>(width), static_cast<float>(height)};
        // FreeType gives the advance in 64ths of a pixel: 640 is 10 pixels.
        glyph.advance = static_cast<float>(ft->glyph->advance.x) / 64.0f;
    }
    // A glyph that failed to load is cached too, with zero size and advance, so it is not tried
    // again until the cache is cleared.
    return m_glyphs.emplace(key, glyph).first->second;
}

FontEngine& Engine() {
    // An engine whose FreeType did not start fills the slot as well, so the start is not repeated;
    // IsReady() tells the two apart.
    if (!*g_engine) {
        *g_engine = std::make_unique<FontEngine>();
    }
    return **g_engine;
}

} // namespace Axle::UI::FontDetail
