/*
 * Turns the UI's drawing calls into commands appended to the list the painter was given, and
 * computes the rounded rectangle bitmaps that panels are drawn with. Each shape method drops a
 * colour that the current alpha makes invisible, fades what is left and hands over to Push, which
 * adds the current material. Alpha and material are read at the moment of the call, so they must
 * be set before it. The rounded rectangles are made on first request and shared from a cache
 * afterwards.
 */
#include "Engine/UI/Painter.h"

#include "Engine/Base/WorldLocal.h"

#include <map>

namespace Axle::UI {

// Stamps the material over whatever the command held, so no caller fills it in; clip commands get
// it too. The list's version stays as it was.
void UiPainter::Push(UiDrawCommand command) {
    command.material = m_material;
    m_list.commands.push_back(std::move(command));
}

void UiPainter::Rectangle(Rect rect, Colour colour) {
    if (!Hidden(colour)) {
        Push({.kind = UiDrawCommand::Kind::Rect, .rect = rect, .colour = Faded(colour)});
    }
}

// Skipped only when both ends are invisible: a blend from alpha 0 to alpha 1 still shows.
void UiPainter::Gradient(Rect rect, Colour bottom, Colour top) {
    if (!Hidden(bottom) || !Hidden(top)) {
        Push({.kind = UiDrawCommand::Kind::Gradient, .rect = rect, .colour = Faded(bottom), .colour2 = Faded(top)});
    }
}

void UiPainter::Quad(std::shared_ptr<const UiBitmap> bitmap, Rect rect, Rect uv, Colour colour) {
    if (!Hidden(colour)) {
        Push({.kind = UiDrawCommand::Kind::Quad,
              .rect = rect,
              .uv = uv,
              .colour = Faded(colour),
              .bitmap = std::move(bitmap)});
    }
}

void UiPainter::Textured(const std::string& texture, Rect rect, Rect uv, Colour colour) {
    if (!Hidden(colour)) {
        Push({.kind = UiDrawCommand::Kind::Quad, .rect = rect, .uv = uv, .colour = Faded(colour), .texture = texture});
    }
}

// The painter's own scale is not applied to the rectangle, the borders or `sliceScale`; the caller
// has to work it in.
void UiPainter::NineSlice(std::shared_ptr<const UiBitmap> bitmap, Rect rect, Vec4 borders, float sliceScale,
                          Colour colour, bool fillCentre) {
    if (!Hidden(colour)) {
        Push({.kind = UiDrawCommand::Kind::NineSlice,
              .rect = rect,
              .colour = Faded(colour),
              .bitmap = std::move(bitmap),
              .borders = borders,
              .sliceScale = sliceScale,
              .fillCentre = fillCentre});
    }
}

void UiPainter::TexturedNineSlice(const std::string& texture, Rect rect, Vec4 borders, float sliceScale,
                                  Colour colour) {
    if (!Hidden(colour)) {
        Push({.kind = UiDrawCommand::Kind::NineSlice,
              .rect = rect,
              .colour = Faded(colour),
              .texture = texture,
              .borders = borders,
              .sliceScale = sliceScale});
    }
}

void UiPainter::Glyph(std::shared_ptr<const UiBitmap> atlas, Rect rect, Rect uv, Colour colour) {
    if (!Hidden(colour)) {
        Push({.kind = UiDrawCommand::Kind::Glyph,
              .rect = rect,
              .uv = uv,
              .colour = Faded(colour),
              .bitmap = std::move(atlas)});
    }
}

// Clips go in whatever the alpha is: dropping one in a hidden group would leave its PopClip to
// undo an outer clip.
void UiPainter::PushClip(Rect clip) {
    Push({.kind = UiDrawCommand::Kind::PushClip, .rect = clip});
}

void UiPainter::PopClip() {
    Push({.kind = UiDrawCommand::Kind::PopClip});
}

namespace {

WorldLocal<std::map<std::pair<int, int>, std::shared_ptr<const UiBitmap>>> g_roundedRects;

/// Coverage of a pixel whose centre lies `distance` pixels inside an edge: a one-pixel ramp keeps curves smooth at
/// every scale without blurring straight edges.
std::uint8_t CoverageAt(float distance) {
    // A centre on the edge (0) gives 128, half a pixel inside gives 255 and half a pixel outside
    // gives 0.
    return static_cast<std::uint8_t>(std::lround(Clamp01(distance + 0.5f) * 255.0f));
}

std::shared_ptr<UiBitmap> MakeRoundedRect(int radius, int ring) {
    // One pixel of straight edge between the corners keeps the middle of the nine-slice exact.
    const int size = radius * 2 + 2;
    auto bitmap = std::make_shared<UiBitmap>();
    bitmap->width = size;
    bitmap->height = size;
    bitmap->format = UiBitmap::Format::Rgba8;
    // White with the coverage as alpha, so that a tint gives the panel its colour.
    bitmap->pixels.assign(static_cast<std::size_t>(size) * size * 4, 255);
    const float half = static_cast<float>(size) * 0.5f;
    // Comes to 1 for every radius, as `half` is radius + 1: the corner circles are centred one
    // pixel from the middle on both axes.
    const float inner = half - static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Signed distance to the rounded rectangle, negative inside.
            const Vec2 p = glm::abs(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - half);
            const Vec2 q = p - Vec2(inner);
            // With radius 1 the bitmap is 4 by 4. Its corner pixel has p = (1.5, 1.5) and q =
            // (0.5, 0.5), so `outside` is 0.707, `edge` is -0.293 and the alpha comes to 202.
            const float outside = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
            const float edge = outside - static_cast<float>(radius);
            float coverage = Clamp01(-edge + 0.5f);
            if (ring > 0) {
                // The second ramp cuts off the inside. With a ring of 2, centres at -0.5 and -1.5
                // stay covered and the one at -2.5 drops to 0.
                coverage = std::min(coverage, Clamp01(edge + static_cast<float>(ring) + 0.5f));
            }
            // The coverage already includes the half pixel that CoverageAt adds, so it comes off
            // first.
            bitmap->pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = CoverageAt(coverage - 0.5f);
        }
    }
    bitmap->version = 1;
    return bitmap;
}

} // namespace

std::shared_ptr<const UiBitmap> RoundedRectBitmap(int radius, int ring) {
    // Clamped before the lookup, so that radius 0 shares the entry of radius 1.
    radius = std::clamp(radius, 1, 512);
    // A reference into the map: a missing key gets an empty entry, which the assignment below
    // fills.
    std::shared_ptr<const UiBitmap>& made = (*g_roundedRects)[{radius, ring}];
    if (!made) {
        made = MakeRoundedRect(radius, ring);
    }
    return made;
}

} // namespace Axle::UI
