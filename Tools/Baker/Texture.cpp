#include "Tools/Baker/Baker.h"
#include "Tools/Baker/Fields.h"

#include <cmath>

// A procedural texture is a size and layers painted one over the other:
//
//     { "size": [256, 128],
//       "layers": [
//         { "gradient": { "from": "#ffd45a", "to": "#e8862c", "angle": 90 } },
//         { "noise": { "colour": "#000000", "scale": 8, "octaves": 3, "seed": 2 }, "opacity": 0.15 },
//         { "stripes": { "colour": "#ffffff", "width": 8, "gap": 24, "angle": 45 }, "opacity": 0.2 },
//         { "panel": { "colour": "#2d2f3a", "radius": 24, "border": 4, "borderColour": "#ffffff", "inset": 2 } },
//         { "fill": "#ff000080" } ] }
//
// Noise tiles across the picture's edges, so a texture of noise repeats without a seam. A panel is a rounded
// rectangle with an optional border, for the nine-slices of the menus; its edges are smoothed over one pixel.
namespace Axle::Baker {
namespace {

using Detail::Fields;

constexpr int k_largestSide = 4096;

/// A layer's coverage and colour at a pixel's centre.
struct Paint {
    Colour colour;
    float coverage = 0.0f;
};
using Painter = std::function<Paint(Vec2 pixel)>;

float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        seed * 0x9e3779b9u ^ static_cast<std::uint32_t>(x) * 0x85ebca6bu ^ static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

/// Value noise whose lattice repeats every `period` cells, smoothed between lattice points.
float TilingNoise(Vec2 at, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(at.x));
    const int y0 = static_cast<int>(std::floor(at.y));
    const Vec2 f = at - Vec2(static_cast<float>(x0), static_cast<float>(y0));
    const Vec2 s = f * f * (3.0f - 2.0f * f);
    const auto corner = [&](int dx, int dy) {
        return Hash(((x0 + dx) % period + period) % period, ((y0 + dy) % period + period) % period, seed);
    };
    const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * s.x;
    const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * s.x;
    return top + (bottom - top) * s.y;
}

Colour Mix(Colour a, Colour b, float t) {
    return a + (b - a) * t;
}

Painter ReadLayer(const Fields& layer, Vec2 size) {
    if (const Value* fill = layer.Find("fill")) {
        const Colour colour = Detail::ColourAt(*fill, layer.PathOf("fill"));
        return [colour](Vec2) { return Paint{colour, 1.0f}; };
    }
    if (layer.Has("gradient")) {
        const Fields g = layer.Object("gradient");
        g.AllowOnly({"from", "to", "angle"});
        const Colour from = g.ColourOf("from", k_black);
        const Colour to = g.ColourOf("to", k_white);
        // Angle 0 runs left to right and 90 top to bottom, as the picture's rows run.
        const float angle = g.Number("angle", 90.0f, -360.0f, 360.0f) * k_degreesToRadians;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const float reach = std::abs(direction.x) * size.x + std::abs(direction.y) * size.y;
        return [=](Vec2 p) {
            const float t = std::clamp(glm::dot(p - size * 0.5f, direction) / reach + 0.5f, 0.0f, 1.0f);
            return Paint{Mix(from, to, t), 1.0f};
        };
    }
    if (layer.Has("noise")) {
        const Fields n = layer.Object("noise");
        n.AllowOnly({"colour", "scale", "octaves", "seed"});
        const Colour colour = n.ColourOf("colour", k_black);
        const int scale = n.Whole("scale", 8, 1, 1024);
        const int octaves = n.Whole("octaves", 3, 1, 8);
        const auto seed = static_cast<std::uint32_t>(n.Whole("seed", 1, 0, 1 << 30));
        return [=](Vec2 p) {
            float value = 0.0f;
            float weight = 0.5f;
            float total = 0.0f;
            for (int o = 0; o < octaves; ++o) {
                const int period = scale << o;
                value += TilingNoise(p / size * static_cast<float>(period), period, seed + o) * weight;
                total += weight;
                weight *= 0.5f;
            }
            return Paint{colour, value / total};
        };
    }
    if (layer.Has("stripes")) {
        const Fields s = layer.Object("stripes");
        s.AllowOnly({"colour", "width", "gap", "angle"});
        const Colour colour = s.ColourOf("colour", k_white);
        const float width = s.Number("width", 8.0f, 0.5f, k_largestSide);
        const float gap = s.Number("gap", 8.0f, 0.0f, k_largestSide);
        const float angle = s.Number("angle", 45.0f, -360.0f, 360.0f) * k_degreesToRadians;
        const Vec2 across{std::cos(angle), std::sin(angle)};
        return [=](Vec2 p) {
            const float period = width + gap;
            const float t = std::fmod(std::fmod(glm::dot(p, across), period) + period, period);
            // Distance into the stripe from its nearer edge, smoothed over a pixel.
            const float inside = std::min(t, width - t);
            const float outside = std::min(t - width, period - t);
            return Paint{colour,
                         t < width ? std::clamp(inside + 0.5f, 0.0f, 1.0f) : std::clamp(0.5f - outside, 0.0f, 1.0f)};
        };
    }
    if (layer.Has("panel")) {
        const Fields panel = layer.Object("panel");
        panel.AllowOnly({"colour", "radius", "border", "borderColour", "inset"});
        const Colour colour = panel.ColourOf("colour", k_white);
        const Colour borderColour = panel.ColourOf("borderColour", k_black);
        const float inset = panel.Number("inset", 0.0f, 0.0f, k_largestSide);
        const Vec2 half = size * 0.5f - Vec2(inset);
        const float radius = std::min(panel.Number("radius", 16.0f, 0.0f, k_largestSide), std::min(half.x, half.y));
        const float border = panel.Number("border", 0.0f, 0.0f, k_largestSide);
        return [=](Vec2 p) {
            // The signed distance to a rounded rectangle: negative inside.
            const Vec2 q = glm::abs(p - size * 0.5f) - (half - Vec2(radius));
            const float d = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            const float shape = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float core = border > 0.0f ? std::clamp(0.5f - (d + border), 0.0f, 1.0f) : 1.0f;
            return Paint{Mix(borderColour, colour, core), shape};
        };
    }
    Detail::Refuse(layer.Path(), "needs one of fill, gradient, noise, stripes, panel");
}

} // namespace

Image BakeTexture(const Value& recipe) {
    const Fields fields(recipe, "");
    fields.AllowOnly({"size", "layers"});
    const Value& sizeValue = fields.Required("size");
    const Vec2 size = Detail::Vec2At(sizeValue, "size");
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    if (width < 1 || height < 1 || width > k_largestSide || height > k_largestSide || size != glm::floor(size)) {
        Detail::Refuse("size", fmt::format("needs whole sides from 1 to {}", k_largestSide));
    }
    const Value& layers = fields.Required("layers");
    if (!layers.IsList()) {
        Detail::Refuse("layers", "not a list");
    }
    std::vector<std::pair<Painter, float>> painters;
    for (std::size_t i = 0; i < layers.AsList().size(); ++i) {
        const Fields layer(layers.AsList()[i], fmt::format("layers/{}", i));
        layer.AllowOnly({"fill", "gradient", "noise", "stripes", "panel", "opacity"});
        painters.emplace_back(ReadLayer(layer, size), layer.Number("opacity", 1.0f, 0.0f, 1.0f));
    }
    Image image(width, height, k_clear);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Painted over one another with premultiplied alpha, then straightened for the file.
            Vec4 pixel{0.0f};
            for (const auto& [painter, opacity] : painters) {
                const Paint paint = painter(centre);
                const float alpha = paint.colour.a * paint.coverage * opacity;
                pixel =
                    Vec4(Vec3(paint.colour.r, paint.colour.g, paint.colour.b) * alpha, alpha) + pixel * (1.0f - alpha);
            }
            const Vec3 straight = pixel.a > 0.0f ? Vec3(pixel) / pixel.a : Vec3(0.0f);
            image.Set(x, y, {straight.r, straight.g, straight.b, pixel.a});
        }
    }
    return image;
}

} // namespace Axle::Baker
