#include "Engine/UI/Fonts.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Utf8.h"
#include "Engine/Base/WorldLocal.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

namespace Axle::UI {
namespace {

/// The named fonts, as fontconfig patterns, and the faces that each falls back to, in order.
struct FontRecipe {
    std::string_view name;
    std::string_view pattern;
};
constexpr std::array k_recipes{
    FontRecipe{"Display", "League Spartan:weight=bold"}, FontRecipe{"Body", "Lato:weight=regular"},
    FontRecipe{"BodyBold", "Lato:weight=bold"},          FontRecipe{"CJK", "WenQuanYi Micro Hei"},
    FontRecipe{"Icons", "Material Design Icons"},
};
constexpr std::array<std::string_view, 3> k_fallbacks{"CJK", "Body", "Icons"};

constexpr int k_atlasSize = 2048;
/// Empty pixels around each glyph, so that filtering at a fractional scale never bleeds into a neighbour.
constexpr int k_glyphPadding = 1;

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
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str()));
    FcChar8* wantedFamily = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(want, FC_FAMILY, 0, &wantedFamily) == FcResultMatch) {
        // fontconfig always answers something; a stand-in of another family would break the look silently.
        if (FcStrCmpIgnoreCase(family, wantedFamily) == 0) {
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

FontEngine::FontEngine() {
    if (FT_Init_FreeType(&m_library) != 0) {
        Console::Warning("Fonts: FreeType did not start; texts will not show");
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
        m_faceSizes.push_back(0);
    }
    Clear();
}

FontEngine::~FontEngine() {
    for (Face& face : m_faces) {
        FT_Done_Face(face.face);
    }
    if (m_library) {
        FT_Done_FreeType(m_library);
        // fontconfig's configuration and caches go with the fonts; a later World starts them again.
        FcFini();
    }
}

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
        if (const unsigned index = FT_Get_Char_Index(m_faces[face].face, codePoint)) {
            return std::pair{face, index};
        }
    }
    for (std::string_view fallback : k_fallbacks) {
        const int other = FaceIndex(fallback);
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
    if (icons < 0 || m_faces[icons].name != "Icons") {
        return std::nullopt;
    }
    const unsigned index = FT_Get_Name_Index(m_faces[icons].face, std::string(name).c_str());
    return index ? std::optional(index) : std::nullopt;
}

FT_Face FontEngine::FaceAt(int face, int size) {
    if (m_faceSizes[face] != size) {
        FT_Set_Pixel_Sizes(m_faces[face].face, 0, static_cast<FT_UInt>(size));
        m_faceSizes[face] = size;
    }
    return m_faces[face].face;
}

void FontEngine::Clear() {
    m_glyphs.clear();
    m_atlas = std::make_shared<UiBitmap>();
    m_atlas->width = k_atlasSize;
    m_atlas->height = k_atlasSize;
    m_atlas->pixels.assign(static_cast<std::size_t>(k_atlasSize) * k_atlasSize, 0);
    m_atlas->version = 1;
    m_shelfX = m_shelfY = m_shelfHeight = 0;
    ++m_generation;
}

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

const CachedGlyph& FontEngine::Glyph(int face, unsigned index, int size) {
    const GlyphKey key{face, index, size};
    if (const auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        return found->second;
    }
    CachedGlyph glyph;
    FT_Face ft = FaceAt(face, size);
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_Bitmap& bitmap = ft->glyph->bitmap;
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
            const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::uint8_t* target = m_atlas->pixels.data() +
                                   static_cast<std::size_t>(y + k_glyphPadding + static_cast<int>(row)) * k_atlasSize +
                                   x + k_glyphPadding;
            std::copy_n(source, bitmap.width, target);
        }
        ++m_atlas->version;
        const float atlas = static_cast<float>(k_atlasSize);
        // The atlas's rows run from the top; uv run from the bottom.
        glyph.uv = {static_cast<float>(x) / atlas, 1.0f - static_cast<float>(y + height) / atlas,
                    static_cast<float>(width) / atlas, static_cast<float>(height) / atlas};
        glyph.bearing = {static_cast<float>(ft->glyph->bitmap_left - k_glyphPadding),
                         static_cast<float>(ft->glyph->bitmap_top + k_glyphPadding)};
        glyph.size = {static_cast<float>(width), static_cast<float>(height)};
        glyph.advance = static_cast<float>(ft->glyph->advance.x) / 64.0f;
    }
    return m_glyphs.emplace(key, glyph).first->second;
}

WorldLocal<std::unique_ptr<FontEngine>> g_engine;

FontEngine& Engine() {
    if (!*g_engine) {
        *g_engine = std::make_unique<FontEngine>();
    }
    return **g_engine;
}

} // namespace

std::uint32_t Fonts::Generation() {
    return Engine().Generation();
}

std::vector<std::pair<std::string, std::string>> Fonts::FontFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const Face& face : Engine().Faces()) {
        files.emplace_back(face.name, face.file);
    }
    return files;
}

bool Fonts::HasGlyph(char32_t codePoint, std::string_view font) {
    FontEngine& engine = Engine();
    return engine.IsReady() && engine.Find(engine.FaceIndex(font), codePoint).has_value();
}

} // namespace Axle::UI

namespace Axle::UI {
namespace {

/// One character or icon of a text, before it is broken into lines.
struct Item {
    int face = -1;
    unsigned index = 0;
    char32_t codePoint = 0;
    Colour colour;
    float advance = 0.0f;
    /// A line may start here.
    bool breakBefore = false;
    bool space = false;
    bool newline = false;
};

bool IsIdeographic(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xff00 && c <= 0xffef);
}

/// Punctuation that never starts a line: a break before it would leave it hanging alone.
bool IsNoLineStart(char32_t c) {
    constexpr std::u32string_view k_closers =
        U",.!?;:)]}、。，．）」』】〕〉》！？：；ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ・…";
    return k_closers.find(c) != std::u32string_view::npos;
}

/// Reads a markup tag at `at` ("<color=#fff>", "</color>", "<icon=name>"), answering its length, or 0 when the
/// text there is no tag and shows as written.
std::size_t ReadTag(std::string_view text, std::size_t at, std::vector<Colour>& colours, std::string& icon) {
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) {
        return 0;
    }
    const std::string_view tag = text.substr(at + 1, end - at - 1);
    const auto value = [&](std::string_view key) -> std::optional<std::string_view> {
        if (tag.starts_with(key) && tag.size() > key.size() && tag[key.size()] == '=') {
            return tag.substr(key.size() + 1);
        }
        return std::nullopt;
    };
    if (tag == "/color" || tag == "/colour") {
        if (colours.size() > 1) {
            colours.pop_back();
        }
        return end - at + 1;
    }
    if (const auto colour = value("color") ? value("color") : value("colour")) {
        if (const std::optional<Colour> parsed = Colour::Parse(*colour)) {
            colours.push_back(*parsed);
            return end - at + 1;
        }
        return 0;
    }
    if (const auto name = value("icon")) {
        icon = *name;
        return end - at + 1;
    }
    return 0;
}

std::vector<Item> ReadItems(FontEngine& engine, std::string_view text, const TextStyle& style, int size,
                            std::u32string& missing) {
    const int face = engine.FaceIndex(style.font);
    const int icons = engine.FaceIndex("Icons");
    std::vector<Colour> colours{style.colour};
    std::vector<Item> items;
    bool afterSpace = false;
    for (std::size_t at = 0; at < text.size();) {
        Item item;
        std::string icon;
        if (text[at] == '<') {
            if (const std::size_t taken = ReadTag(text, at, colours, icon)) {
                at += taken;
                if (icon.empty()) {
                    continue;
                }
                if (const std::optional<unsigned> index = engine.IconIndex(icon)) {
                    item.face = icons;
                    item.index = *index;
                } else {
                    missing.push_back(Utf8::k_replacement);
                }
            }
        }
        if (icon.empty()) {
            const Utf8::Decoded decoded = Utf8::DecodeAt(text, at);
            at += decoded.size;
            item.codePoint = decoded.codePoint;
            item.newline = decoded.codePoint == U'\n';
            item.space = decoded.codePoint == U' ' || decoded.codePoint == U'\t';
            if (!item.newline) {
                if (const auto found = engine.Find(face, decoded.codePoint)) {
                    std::tie(item.face, item.index) = *found;
                } else if (!item.space) {
                    missing.push_back(decoded.codePoint);
                }
            }
        }
        item.colour = colours.back();
        if (item.face >= 0) {
            item.advance = engine.Glyph(item.face, item.index, size).advance;
        }
        if (item.space && item.face < 0) {
            item.advance = static_cast<float>(size) * 0.25f;
        }
        const bool ideographic = IsIdeographic(item.codePoint);
        item.breakBefore = (afterSpace || ideographic || (!items.empty() && IsIdeographic(items.back().codePoint))) &&
                           !IsNoLineStart(item.codePoint);
        afterSpace = item.space;
        items.push_back(item);
    }
    return items;
}

/// Greedy breaking: a line ends before the word that would cross `maxWidth`, or inside a word longer than a line.
std::vector<int> BreakLines(const std::vector<Item>& items, const TextStyle& style) {
    std::vector<int> lineOf(items.size(), 0);
    int line = 0;
    float x = 0.0f;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.newline) {
            lineOf[i] = line++;
            x = 0.0f;
            lineStart = i + 1;
            continue;
        }
        if (style.wrap && !item.space && x + item.advance > style.maxWidth && i > lineStart) {
            std::size_t start = i;
            while (start > lineStart && !items[start].breakBefore) {
                --start;
            }
            if (start == lineStart) {
                start = i;
            }
            ++line;
            x = 0.0f;
            for (std::size_t j = start; j < i; ++j) {
                lineOf[j] = line;
                x += items[j].advance;
            }
            lineStart = start;
        }
        lineOf[i] = line;
        x += item.advance;
    }
    return lineOf;
}

} // namespace

std::string Fonts::PlainText(std::string_view markup) {
    std::string plain;
    std::vector<Colour> colours{k_white};
    for (std::size_t at = 0; at < markup.size();) {
        std::string icon;
        if (markup[at] == '<') {
            if (const std::size_t taken = ReadTag(markup, at, colours, icon)) {
                at += taken;
                continue;
            }
        }
        plain += markup[at++];
    }
    const auto first = plain.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

ShapedText Fonts::Shape(std::string_view markup, const TextStyle& style) {
    ShapedText shaped;
    FontEngine& engine = Engine();
    if (!engine.IsReady()) {
        return shaped;
    }
    const int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    const std::vector<Item> items = ReadItems(engine, markup, style, size, shaped.missing);
    const std::vector<int> lineOf = BreakLines(items, style);

    FT_Face metrics = engine.FaceAt(std::max(0, engine.FaceIndex(style.font)), size);
    const float ascender = static_cast<float>(metrics->size->metrics.ascender) / 64.0f;
    const float height = static_cast<float>(metrics->size->metrics.height) / 64.0f;
    shaped.lineHeight = height * style.lineSpacing;
    shaped.lines.resize(items.empty() ? 1 : static_cast<std::size_t>(lineOf.back()) + 1);

    float x = 0.0f;
    int line = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (lineOf[i] != line) {
            line = lineOf[i];
            x = 0.0f;
        }
        if (item.newline || (item.space && x == 0.0f && i > 0)) {
            continue; // a line that a break started has no leading blank
        }
        if (item.face >= 0 && !item.space) {
            const CachedGlyph& glyph = engine.Glyph(item.face, item.index, size);
            const float baseline = ascender + static_cast<float>(line) * shaped.lineHeight;
            shaped.glyphs.push_back({{x + glyph.bearing.x, baseline - glyph.bearing.y, glyph.size.x, glyph.size.y},
                                     glyph.uv,
                                     item.colour,
                                     line});
        }
        x += item.advance;
        if (!item.space) {
            shaped.lines[line].width = x;
        }
    }
    for (const TextLine& each : shaped.lines) {
        shaped.size.x = std::max(shaped.size.x, each.width);
    }
    shaped.size.y = height + static_cast<float>(shaped.lines.size() - 1) * shaped.lineHeight;
    shaped.atlas = engine.Atlas();
    shaped.generation = engine.Generation();
    return shaped;
}

} // namespace Axle::UI
