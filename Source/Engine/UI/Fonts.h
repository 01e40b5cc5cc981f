#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/UI/Painter.h"

#include <string_view>

namespace Axle::UI {

/// How a text is to be set: in a named font ("Display", "Body", "Icons"), at a size in Display pixels, broken into
/// lines no wider than `maxWidth` pixels when it wraps.
struct TextStyle {
    std::string font = "Body";
    float pixelSize = 32.0f;
    bool wrap = false;
    float maxWidth = 0.0f;
    float lineSpacing = 1.0f;
    Colour colour;
};

/// One glyph placed: its rectangle in pixels from the top left of the text (y down), its place in the atlas and
/// its colour (markup may change it). A picture stands in a glyph's place and is drawn whole in its own colours.
struct PlacedGlyph {
    Rect position;
    Rect uv;
    Colour colour;
    int line = 0;
    /// A texture asset by name, drawn instead of the atlas; empty for a glyph.
    std::string picture;
};

struct TextLine {
    float width = 0.0f;
};

/// A text broken into lines and placed. Markup: `<color=#rrggbb>...</color>` (or `<colour=...>`), `<icon=name>`
/// for an icon of the icon font by its glyph name, and `<image=Name>` for a picture (a texture asset) that takes an
/// icon's place and size, as an icon of a full circle would sit. Characters that the font lacks come from the
/// fallback fonts, which include CJK.
struct ShapedText {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float lineHeight = 0.0f;
    /// From the top of the first line to the bottom of the last.
    Vec2 size{0.0f};
    std::shared_ptr<const UiBitmap> atlas;
    /// True when a word had to be broken inside because it is longer than a line.
    bool splitWord = false;
    /// Code points that no font has, in order of appearance.
    std::u32string missing;
    /// The atlas's generation when the glyphs were placed: once it moves, their uv are stale.
    std::uint32_t generation = 0;
};

namespace Fonts {

/// Sets the text; an unknown font name falls back to "Body". Without fonts on the machine the result is empty,
/// with the reason logged once.
ShapedText Shape(std::string_view markup, const TextStyle& style);
/// The text as a reader sees it: markup tags taken out.
std::string PlainText(std::string_view markup);
/// Changes whenever the atlas had to be cleared; texts shaped before must shape again.
std::uint32_t Generation();
/// The fonts' files as fontconfig found them, by name, for the content check and the logs.
std::vector<std::pair<std::string, std::string>> FontFiles();
/// Whether some font has the code point.
bool HasGlyph(char32_t codePoint, std::string_view font = "Body");

/// Lets 3D text (TextMesh) set its glyphs with these fonts in this World. The UI does it as it starts.
void InstallTextMeshLayout();

} // namespace Fonts

} // namespace Axle::UI
