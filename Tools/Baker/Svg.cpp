/*
 * Turns SVG bytes into an Image in one pass: parse, settle the size, draw at that size, then
 * convert each pixel. Every failure that is checked goes to Detail::Refuse, and the code after
 * each call relies on it not returning.
 */
#include "Tools/Baker/Baker.h"
#include "Tools/Baker/Fields.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

// SVG drawn by librsvg onto a cairo surface, whose premultiplied BGRA words are turned into the straight RGBA that
// the engine's pictures hold.
namespace Axle::Baker {
namespace {

// Checked before the surface is created; at four bytes a pixel, a full 4096 by 4096 surface takes
// 64 MiB.
constexpr int k_largestSide = 4096;

struct GObjectFree {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoFree {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

} // namespace

Image RenderSvg(ByteView svg, std::optional<std::pair<int, int>> size) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, GObjectFree> handle(rsvg_handle_new_from_data(svg.data(), svg.size(), &error));
    if (!handle) {
        // The message is copied first because g_clear_error frees it, and the error is cleared
        // before Refuse because nothing after that call would free it.
        const std::string why = error ? error->message : "not an SVG document";
        g_clear_error(&error);
        Detail::Refuse("svg", why);
    }
    if (!size) {
        double width = 0.0;
        double height = 0.0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
            Detail::Refuse("svg", "gives no width and height in pixels; give \"size\" in its .svg.json");
        }
        // Rounded to the nearest pixel, so 99.5 becomes 100, while 0.4 becomes 0 and is refused by
        // the range check below.
        size = std::pair(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    }
    const auto [width, height] = *size;
    if (width < 1 || height < 1 || width > k_largestSide || height > k_largestSide) {
        Detail::Refuse("size", fmt::format("{}x{} is outside 1 to {}", width, height, k_largestSide));
    }
    const std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const std::unique_ptr<cairo_t, CairoFree> cairo(cairo_create(surface.get()));
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) {
        const std::string why = error ? error->message : "cannot be drawn";
        g_clear_error(&error);
        Detail::Refuse("svg", why);
    }
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface.get());
    Image image(width, height, k_clear);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed four times the width, so the offset is applied
        // before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const float a = static_cast<float>(argb >> 24) / 255.0f;
            // Dividing by alpha undoes the premultiplication: 0x80400000 has alpha 128 and red 64,
            // giving a straight red of 0.5. Zero alpha gives 0 instead of dividing by zero.
            const auto channel = [&](int shift) {
                return a > 0.0f ? std::min(static_cast<float>((argb >> shift) & 0xffu) / 255.0f / a, 1.0f) : 0.0f;
            };
            image.Set(x, y, {channel(16), channel(8), channel(0), a});
        }
    }
    return image;
}

} // namespace Axle::Baker
