/*
 * Turns marked-up UTF-8 text into coloured glyph rectangles, line widths and a total size. Shape
 * drives three passes: ReadItems flattens the markup into a list of items with their advances,
 * BreakLines gives a line number for each, and Shape then walks both lists side by side by index
 * to place what can be drawn. PlainText shares the tag reader, so both agree on what counts as a
 * tag. Fonts and glyphs come from one shared engine, and Shape and HasGlyph ask whether it is
 * ready before they look anything up.
 */
#include "Engine/UI/Fonts.h"

#include "Engine/Base/Utf8.h"
#include "Engine/UI/Private/FontEngine.h"

namespace Axle::UI {

using FontDetail::CachedGlyph;
using FontDetail::Engine;
using FontDetail::Face;
using FontDetail::FontEngine;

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

namespace {

/// One character or icon of a text, before it is broken into lines.
struct Item {
    // Stays -1 when nothing was found for the item: it is then not drawn and takes no width,
    // except that a blank still gets one.
    int face = -1;
    unsigned index = 0;
    // Stays 0 for icons and pictures, so the line-break tests see them as neither ideographs nor
    // closing punctuation.
    char32_t codePoint = 0;
    /// A texture asset that stands where the glyph would.
    std::string picture;
    Colour colour;
    float advance = 0.0f;
    /// A line may start here.
    bool breakBefore = false;
    bool space = false;
    bool newline = false;
};

bool IsIdeographic(char32_t c) {
    // A line may break on either side of characters in these ranges without a blank: CJK with
    // kana, Hangul syllables, compatibility ideographs, and full-width forms.
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xff00 && c <= 0xffef);
}

/// Punctuation that never starts a line: a break before it would leave it hanging alone.
bool IsNoLineStart(char32_t c) {
    constexpr std::u32string_view k_closers =
        U",.!?;:)]}、。，．）」』】〕〉》！？：；ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ・…";
    return k_closers.find(c) != std::u32string_view::npos;
}

/// The icon whose box a picture takes: a full circle fills an icon's square as a round picture would.
constexpr std::string_view k_pictureBoxIcon = "checkbox-blank-circle";

/// Reads a markup tag at `at` ("<color=#fff>", "</color>", "<icon=name>", "<image=Name>"), answering its length, or
/// 0 when the text there is no tag and shows as written.
std::size_t ReadTag(std::string_view text, std::size_t at, std::vector<Colour>& colours, std::string& icon,
                    std::string& picture) {
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) {
        return 0;
    }
    // The brackets are left out of the tag but counted in the answer: "<icon=star>" gives the tag
    // "icon=star" and the length 11.
    const std::string_view tag = text.substr(at + 1, end - at - 1);
    const auto value = [&](std::string_view key) -> std::optional<std::string_view> {
        if (tag.starts_with(key) && tag.size() > key.size() && tag[key.size()] == '=') {
            return tag.substr(key.size() + 1);
        }
        return std::nullopt;
    };
    if (tag == "/color" || tag == "/colour") {
        // The bottom entry is the text's own colour and must stay, because ReadItems reads the
        // back of this list for each item. A closing tag too many is swallowed without effect.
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
    if (const auto name = value("image")) {
        picture = *name;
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
    // The loop has no step of its own: each pass moves `at` on by the length of a tag or of one
    // decoded character.
    for (std::size_t at = 0; at < text.size();) {
        Item item;
        std::string icon;
        if (text[at] == '<') {
            if (const std::size_t taken = ReadTag(text, at, colours, icon, item.picture)) {
                at += taken;
                if (!item.picture.empty()) {
                    icon = k_pictureBoxIcon;
                }
                if (icon.empty()) {
                    // A colour tag only changes the list of colours, so it adds no item.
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
        // Also reached by a '<' that opens no tag, which is then set as an ordinary character.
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
            // A blank that no font has still parts the words: 8 pixels at size 32.
            item.advance = static_cast<float>(size) * 0.25f;
        }
        const bool ideographic = IsIdeographic(item.codePoint);
        // In "ab cd" only the c is marked. An ideograph before "。" gives no break there, since the
        // closing mark must stay with it.
        item.breakBefore = (afterSpace || ideographic || (!items.empty() && IsIdeographic(items.back().codePoint))) &&
                           !IsNoLineStart(item.codePoint);
        afterSpace = item.space;
        items.push_back(item);
    }
    return items;
}

/// Greedy breaking: a line ends before the word that would cross `maxWidth`, or inside a word longer than a line.
std::vector<int> BreakLines(const std::vector<Item>& items, const TextStyle& style, bool& splitWord) {
    std::vector<int> lineOf(items.size(), 0);
    int line = 0;
    float x = 0.0f;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.newline) {
            // The newline belongs to the line it ends; the item after it opens the next.
            lineOf[i] = line++;
            x = 0.0f;
            lineStart = i + 1;
            continue;
        }
        // Blanks never cause a break, so they may run past the edge. Requiring an item already on
        // the line means one wider than `maxWidth` still gets placed, alone if need be.
        if (style.wrap && !item.space && x + item.advance > style.maxWidth && i > lineStart) {
            std::size_t start = i;
            // With advances of 10 and a `maxWidth` of 50, "abc defg" overflows at e; the walk goes
            // back to d, which moves down with it.
            while (start > lineStart && !items[start].breakBefore) {
                --start;
            }
            // Breaking at the line's own start would move everything down and gain no room, so the
            // break falls right before the item that overflowed.
            if (start == lineStart) {
                start = i;
                splitWord = splitWord || !items[i].breakBefore;
            }
            ++line;
            x = 0.0f;
            // The items carried down were already numbered for the line above, so they are
            // renumbered and their widths summed afresh. Item i itself is added below.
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
        std::string picture;
        if (markup[at] == '<') {
            if (const std::size_t taken = ReadTag(markup, at, colours, icon, picture)) {
                at += taken;
                continue;
            }
        }
        // Copying byte by byte keeps multi-byte characters whole, since '<' never occurs inside a
        // UTF-8 sequence.
        plain += markup[at++];
    }
    const auto first = plain.find_first_not_of(' ');
    // Icons and pictures leave nothing behind, so blanks beside them are trimmed at both ends; a
    // text of blanks alone becomes empty.
    return first == std::string::npos ? std::string() : plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

ShapedText Fonts::Shape(std::string_view markup, const TextStyle& style) {
    ShapedText shaped;
    FontEngine& engine = Engine();
    if (!engine.IsReady()) {
        return shaped;
    }
    // Glyphs are set at whole pixel sizes of at least 1: 15.6 becomes 16 and 0.3 becomes 1.
    const int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    const std::vector<Item> items = ReadItems(engine, markup, style, size, shaped.missing);
    const std::vector<int> lineOf = BreakLines(items, style, shaped.splitWord);

    FT_Face metrics = engine.FaceAt(std::max(0, engine.FaceIndex(style.font)), size);
    // FreeType gives these metrics in 64ths of a pixel: 1888 is 29.5 pixels.
    const float ascender = static_cast<float>(metrics->size->metrics.ascender) / 64.0f;
    const float height = static_cast<float>(metrics->size->metrics.height) / 64.0f;
    shaped.lineHeight = height * style.lineSpacing;
    // Line numbers never fall, so the last item holds the highest. An empty text still has one
    // line.
    shaped.lines.resize(items.empty() ? 1 : static_cast<std::size_t>(lineOf.back()) + 1);

    float x = 0.0f;
    int line = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (lineOf[i] != line) {
            line = lineOf[i];
            x = 0.0f;
        }
        // Blanks after a written newline are dropped too; only a blank that opens the whole text
        // keeps its width.
        if (item.newline || (item.space && x == 0.0f && i > 0)) {
            continue; // a line that a break started has no leading blank
        }
        if (item.face >= 0 && !item.space) {
            const CachedGlyph& glyph = engine.Glyph(item.face, item.index, size);
            const float baseline = ascender + static_cast<float>(line) * shaped.lineHeight;
            // y runs down while the bearing is measured up from the baseline: with an ascender of
            // 30 and a bearing of 22, a first-line glyph starts at y 8.
            shaped.glyphs.push_back({{x + glyph.bearing.x, baseline - glyph.bearing.y, glyph.size.x, glyph.size.y},
                                     item.picture.empty() ? glyph.uv : Rect{0.0f, 0.0f, 1.0f, 1.0f},
                                     item.colour,
                                     line,
                                     item.picture});
        }
        x += item.advance;
        // Trailing blanks do not widen the line; blanks between words count once the next word
        // arrives.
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
