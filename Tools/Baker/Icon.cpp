#include "Tools/Baker/Baker.h"
#include "Tools/Baker/Fields.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

// An icon is a model drawn into a picture: its nodes posed as the game assembles them, seen from a little in front
// of and above its side, lit by a warm sun and a cool sky, with a dark outline so that it reads on any panel.
//
//     { "model": "Trucks/Micro/Micro.model.json",      // from the content folder
//       "size": [320, 200], "margin": 8,
//       "view": [24, 14],                              // yaw (the front turned towards us) and pitch, in degrees
//       "paint": "#e84a3c",                            // the colour the game would tint the paint with
//       "nodes": [["", [0, 0, 0]], ["Hub", [1.2, -0.25, -1], [0, 90, 0]]],   // which nodes, where, how turned
//       "outline": { "width": 3, "colour": "#161a24" },
//       "silhouette": "#3c4456",                       // one flat colour instead of the shading: a locked truck
//       "shadow": 0.35,                                // the opacity of a soft shadow on the ground below it
//       "roll": 20,                                    // the model turned nose up by this many degrees
//       "badge": { "colour": "#1a4f80", "top": "#2e8bdc", "rim": "#ffffff" } }   // a round badge behind it
//
// The picture is drawn three times larger and scaled down, which smooths its edges. Without "nodes" the model's
// root node is drawn where it lies.
namespace Axle::Baker {
namespace {

using Detail::Fields;

constexpr int k_largestSide = 2048;
constexpr int k_supersample = 3;
constexpr float k_largestOutline = 16.0f;

/// One node of the model drawn at a place, turned by `rotate` (degrees about z, then x, then y, as the game turns
/// its objects).
struct Placed {
    const Node* node;
    Vec3 at;
    Vec3 rotate{0.0f};

    Vec3 Apply(Vec3 p) const {
        const Vec3 r = glm::radians(rotate);
        p = {p.x * std::cos(r.z) - p.y * std::sin(r.z), p.x * std::sin(r.z) + p.y * std::cos(r.z), p.z};
        p = {p.x, p.y * std::cos(r.x) - p.z * std::sin(r.x), p.y * std::sin(r.x) + p.z * std::cos(r.x)};
        p = {p.x * std::cos(r.y) + p.z * std::sin(r.y), p.y, -p.x * std::sin(r.y) + p.z * std::cos(r.y)};
        return p;
    }
};

struct Icon {
    int width = 0;
    int height = 0;
    float margin = 8.0f;
    float yaw = 24.0f;
    float pitch = 14.0f;
    std::optional<Colour> paint;
    float outlineWidth = 3.0f;
    Colour outlineColour{0.086f, 0.102f, 0.141f, 1.0f};
    std::optional<Colour> silhouette;
    float shadow = 0.0f;
    float roll = 0.0f;
    struct Badge {
        Colour bottom;
        Colour top;
        Colour rim;
    };
    std::optional<Badge> badge;
    std::vector<Placed> placed;
};

float ToLinear(float c) {
    return std::pow(std::clamp(c, 0.0f, 1.0f), 2.2f);
}

float ToDisplay(float c) {
    return std::pow(std::clamp(c, 0.0f, 1.0f), 1.0f / 2.2f);
}

Vec3 Linear(Colour c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
}

std::vector<Placed> ReadNodes(const Fields& fields, const Model& model) {
    if (!fields.Has("nodes")) {
        return {{&model.nodes.front(), model.nodes.front().origin}};
    }
    const Value& list = fields.Required("nodes");
    if (!list.IsList() || list.AsList().empty()) {
        Detail::Refuse(fields.PathOf("nodes"), "needs a list of [node, [x, y, z]]");
    }
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < list.AsList().size(); ++i) {
        const std::string path = fmt::format("{}/{}", fields.PathOf("nodes"), i);
        const Value& entry = list.AsList()[i];
        const std::size_t count = entry.IsList() ? entry.AsList().size() : 0;
        if ((count != 2 && count != 3) || !entry.AsList()[0].IsText()) {
            Detail::Refuse(path, "needs [node, [x, y, z]] or [node, [x, y, z], [turn x, y, z]]");
        }
        const std::string& name = entry.AsList()[0].AsText();
        const Node* node = name.empty() ? &model.nodes.front() : model.Find(name);
        if (!node) {
            Detail::Refuse(path, fmt::format("the model has no node {}", name));
        }
        placed.push_back({node, Detail::Vec3At(entry.AsList()[1], path + "/1"),
                          count == 3 ? Detail::Vec3At(entry.AsList()[2], path + "/2") : Vec3(0.0f)});
    }
    return placed;
}

Icon ReadIcon(const Value& recipe, const Model& model) {
    const Fields fields(recipe, "");
    fields.AllowOnly({"model", "extends", "size", "margin", "view", "paint", "nodes", "outline", "silhouette", "shadow",
                      "roll", "badge"});
    Icon icon;
    const Value& size = fields.Required("size");
    if (!size.IsList() || size.AsList().size() != 2 || !size.AsList()[0].IsInteger() || !size.AsList()[1].IsInteger()) {
        Detail::Refuse("size", "needs [width, height] in whole pixels");
    }
    icon.width = size.AsList()[0].AsInt();
    icon.height = size.AsList()[1].AsInt();
    if (icon.width < 8 || icon.height < 8 || icon.width > k_largestSide || icon.height > k_largestSide) {
        Detail::Refuse("size", fmt::format("each side is 8 to {} pixels", k_largestSide));
    }
    icon.margin = fields.Number("margin", icon.margin, 0.0f, static_cast<float>(std::min(icon.width, icon.height)) / 3);
    const Vec2 view = fields.Vector2("view", {icon.yaw, icon.pitch});
    icon.yaw = view.x;
    icon.pitch = std::clamp(view.y, -89.0f, 89.0f);
    if (fields.Has("paint")) {
        icon.paint = fields.ColourOf("paint", k_white);
    }
    if (fields.Has("outline")) {
        const Fields outline = fields.Object("outline");
        outline.AllowOnly({"width", "colour"});
        icon.outlineWidth = outline.Number("width", icon.outlineWidth, 0.0f, k_largestOutline);
        icon.outlineColour = outline.ColourOf("colour", icon.outlineColour);
    }
    if (fields.Has("silhouette")) {
        icon.silhouette = fields.ColourOf("silhouette", k_black);
    }
    icon.shadow = fields.Number("shadow", 0.0f, 0.0f, 1.0f);
    icon.roll = fields.Number("roll", 0.0f, -180.0f, 180.0f);
    if (fields.Has("badge")) {
        const Fields badge = fields.Object("badge");
        badge.AllowOnly({"colour", "top", "rim"});
        const Colour bottom = badge.ColourOf("colour", k_black);
        icon.badge = Icon::Badge{bottom, badge.ColourOf("top", bottom), badge.ColourOf("rim", bottom)};
    }
    icon.placed = ReadNodes(fields, model);
    return icon;
}

/// Turns the model so that its front comes towards the viewer by `yaw` and its top by `pitch`. The viewer looks
/// along +z, so a smaller z is nearer.
struct View {
    float cr, sr, cy, sy, cp, sp;

    explicit View(const Icon& icon)
        : cr(std::cos(glm::radians(icon.roll))),
          sr(std::sin(glm::radians(icon.roll))),
          cy(std::cos(glm::radians(icon.yaw))),
          sy(std::sin(glm::radians(icon.yaw))),
          cp(std::cos(glm::radians(icon.pitch))),
          sp(std::sin(glm::radians(icon.pitch))) {}

    Vec3 operator()(Vec3 p) const {
        p = {p.x * cr - p.y * sr, p.x * sr + p.y * cr, p.z};
        const float x = p.x * cy + p.z * sy;
        const float z = -p.x * sy + p.z * cy;
        return {x, p.y * cp + z * sp, -p.y * sp + z * cp};
    }
};

/// A vertex in the supersampled picture: x right, y down, depth away from the viewer.
struct ScreenVertex {
    Vec3 position;
    Vec3 normal;
    Vec3 albedo;
};

struct Canvas {
    int width;
    int height;
    std::vector<float> depth;
    std::vector<Vec3> colour;
    std::vector<float> cover;

    Canvas(int w, int h)
        : width(w),
          height(h),
          depth(static_cast<std::size_t>(w * h), std::numeric_limits<float>::infinity()),
          colour(static_cast<std::size_t>(w * h), Vec3(0.0f)),
          cover(static_cast<std::size_t>(w * h), 0.0f) {}
};

/// Sun from the upper left and in front, sky from above; the numbers are the game's look, not physics.
Vec3 Shade(const ScreenVertex& v, Surface surface) {
    if (surface == Surface::Light) {
        return v.albedo;
    }
    Vec3 n = glm::normalize(v.normal);
    if (n.z > 0.0f) {
        n = -n; // a face seen from behind, as thin parts are
    }
    const Vec3 sun = glm::normalize(Vec3(-0.45f, 0.75f, -0.5f));
    const Vec3 sunColour(1.0f, 0.93f, 0.82f);
    const Vec3 skyColour(0.52f, 0.6f, 0.74f);
    const float diffuse = std::max(0.0f, glm::dot(n, sun));
    const float sky = 0.55f + 0.45f * n.y;
    Vec3 lit = v.albedo * (sunColour * (0.85f * diffuse) + skyColour * (0.7f * sky));
    const float gloss = surface == Surface::Glass   ? 0.6f
                        : surface == Surface::Metal ? 0.4f
                        : surface == Surface::Paint ? 0.25f
                                                    : 0.05f;
    const Vec3 half = glm::normalize(sun + Vec3(0.0f, 0.0f, -1.0f));
    lit += sunColour * (gloss * std::pow(std::max(0.0f, glm::dot(n, half)), 24.0f));
    return lit;
}

void FillTriangle(Canvas& canvas, const std::array<ScreenVertex, 3>& v, Surface surface) {
    const Vec3& a = v[0].position;
    const Vec3& b = v[1].position;
    const Vec3& c = v[2].position;
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-8f) {
        return;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(canvas.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(canvas.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) {
                continue;
            }
            const float z = w0 * a.z + w1 * b.z + w2 * c.z;
            const auto i = static_cast<std::size_t>(y * canvas.width + x);
            if (z >= canvas.depth[i]) {
                continue;
            }
            canvas.depth[i] = z;
            const ScreenVertex blended{Vec3(0.0f), v[0].normal * w0 + v[1].normal * w1 + v[2].normal * w2,
                                       v[0].albedo * w0 + v[1].albedo * w1 + v[2].albedo * w2};
            canvas.colour[i] = Shade(blended, surface);
            canvas.cover[i] = 1.0f;
        }
    }
}

Vec3 AlbedoOf(const Primitive& primitive, std::size_t vertex, const Icon& icon) {
    Colour colour = primitive.colours.empty() ? k_white : primitive.colours[vertex];
    if (primitive.surface == Surface::Paint && icon.paint) {
        colour = colour * *icon.paint;
    }
    if (primitive.surface == Surface::Light && primitive.emissive != k_black) {
        colour = primitive.emissive;
    }
    return Linear(colour);
}

/// The box that the posed model covers in view space, to fit it into the picture.
std::pair<Vec2, Vec2> ViewBounds(const Icon& icon, const View& view) {
    Vec2 least(std::numeric_limits<float>::max());
    Vec2 most(std::numeric_limits<float>::lowest());
    for (const Placed& placed : icon.placed) {
        for (const Primitive& primitive : placed.node->primitives) {
            for (const Vec3& p : primitive.positions) {
                const Vec3 q = view(placed.Apply(p) + placed.at);
                least = glm::min(least, Vec2(q));
                most = glm::max(most, Vec2(q));
            }
        }
    }
    return {least, most};
}

void DrawShadow(Canvas& canvas, Vec2 centre, Vec2 radii) {
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const Vec2 d = (Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre) / radii;
            const float r = glm::length(d);
            const auto i = static_cast<std::size_t>(y * canvas.width + x);
            canvas.cover[i] = std::max(0.0f, 1.0f - r * r) * 0.999f; // below 1: the model draws over it
        }
    }
}

/// What the samples of one picture's pixels hold: the model's colour (weighted by its coverage), its coverage and
/// the shadow's.
struct Layers {
    std::vector<Vec3> premultiplied;
    std::vector<float> model;
    std::vector<float> shadow;
};

/// Averages each block of samples into one pixel.
Layers Resolve(const Canvas& canvas, const Icon& icon) {
    const auto pixels = static_cast<std::size_t>(icon.width * icon.height);
    Layers layers{std::vector<Vec3>(pixels, Vec3(0.0f)), std::vector<float>(pixels, 0.0f),
                  std::vector<float>(pixels, 0.0f)};
    const float samples = static_cast<float>(k_supersample * k_supersample);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const auto o = static_cast<std::size_t>(y * icon.width + x);
            for (int sy = 0; sy < k_supersample; ++sy) {
                for (int sx = 0; sx < k_supersample; ++sx) {
                    const auto i =
                        static_cast<std::size_t>((y * k_supersample + sy) * canvas.width + x * k_supersample + sx);
                    if (canvas.cover[i] >= 1.0f) {
                        layers.premultiplied[o] += icon.silhouette ? Linear(*icon.silhouette) : canvas.colour[i];
                        layers.model[o] += 1.0f;
                    } else {
                        layers.shadow[o] += canvas.cover[i];
                    }
                }
            }
            layers.premultiplied[o] /= samples;
            layers.model[o] /= samples;
            layers.shadow[o] *= icon.shadow / samples;
        }
    }
    return layers;
}

/// How much of each pixel a band of the outline's width around the model covers, as a marker pen would draw it.
std::vector<float> OutlineBand(const Icon& icon, const std::vector<float>& model) {
    std::vector<float> band(model.size(), 0.0f);
    if (icon.outlineWidth <= 0.0f) {
        return band;
    }
    const int reach = static_cast<int>(std::ceil(icon.outlineWidth));
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            float most = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= icon.width || sy >= icon.height) {
                        continue;
                    }
                    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    const float weight = std::clamp(icon.outlineWidth + 0.5f - distance, 0.0f, 1.0f);
                    most = std::max(most, weight * model[static_cast<std::size_t>(sy * icon.width + sx)]);
                }
            }
            band[static_cast<std::size_t>(y * icon.width + x)] = most * icon.outlineColour.a;
        }
    }
    return band;
}

/// The badge's colour at a pixel, weighted by how much of the pixel its disc covers: a gradient from top to bottom
/// with a thin rim.
std::pair<Vec3, float> BadgeAt(const Icon& icon, int x, int y) {
    if (!icon.badge) {
        return {Vec3(0.0f), 0.0f};
    }
    const Vec2 centre(static_cast<float>(icon.width) * 0.5f, static_cast<float>(icon.height) * 0.5f);
    const float radius = std::min(centre.x, centre.y) - 0.5f;
    const Vec2 pixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    const float distance = glm::length(pixel - centre);
    const float cover = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
    const float along = std::clamp((pixel.y - (centre.y - radius)) / (2.0f * radius), 0.0f, 1.0f);
    Vec3 colour = glm::mix(Linear(icon.badge->top), Linear(icon.badge->bottom), along);
    const float rimWidth = std::max(2.0f, radius * 0.06f);
    const float rim = std::clamp(distance - (radius - rimWidth) + 0.5f, 0.0f, 1.0f);
    colour = glm::mix(colour, Linear(icon.badge->rim), rim);
    return {colour * cover, cover};
}

/// The model over its outline over its shadow, which is black, over the badge.
Image Composite(const Icon& icon, const Layers& layers, const std::vector<float>& band) {
    Image image(icon.width, icon.height);
    const Vec3 outline = Linear(icon.outlineColour);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const auto i = static_cast<std::size_t>(y * icon.width + x);
            const float own = layers.model[i];
            const float under = band[i] + layers.shadow[i] * (1.0f - band[i]);
            const auto [badge, badgeCover] = BadgeAt(icon, x, y);
            const float front = own + under * (1.0f - own);
            const float alpha = front + badgeCover * (1.0f - front);
            const Vec3 premultiplied =
                layers.premultiplied[i] + outline * (band[i] * (1.0f - own)) + badge * (1.0f - front);
            const Vec3 straight = alpha > 0.0f ? premultiplied / alpha : Vec3(0.0f);
            image.Set(x, y, {ToDisplay(straight.x), ToDisplay(straight.y), ToDisplay(straight.z), alpha});
        }
    }
    return image;
}

} // namespace

Image RenderIcon(const Model& model, const Value& recipe) {
    const Icon icon = ReadIcon(recipe, model);
    const View view(icon);
    const auto [least, most] = ViewBounds(icon, view);
    if (least.x > most.x) {
        Detail::Refuse("nodes", "none of them has a shape to draw");
    }
    const Vec2 extent = glm::max(most - least, Vec2(1e-3f));
    const float border = icon.margin + icon.outlineWidth;
    const float fit = std::min((static_cast<float>(icon.width) - 2 * border) / extent.x,
                               (static_cast<float>(icon.height) - 2 * border) / extent.y);
    if (fit <= 0.0f) {
        Detail::Refuse("margin", "leaves no room for the model");
    }
    const float scale = fit * k_supersample;
    Canvas canvas(icon.width * k_supersample, icon.height * k_supersample);
    const Vec2 centre = Vec2(canvas.width, canvas.height) * 0.5f;
    const Vec2 middle = (least + most) * 0.5f;
    const auto toScreen = [&](Vec3 q) {
        return Vec3(centre.x + (q.x - middle.x) * scale, centre.y - (q.y - middle.y) * scale, q.z);
    };
    if (icon.shadow > 0.0f) {
        DrawShadow(canvas, Vec2(centre.x, centre.y + extent.y * 0.5f * scale * 0.96f),
                   Vec2(extent.x * 0.5f * scale, std::max(extent.y * 0.08f * scale, 2.0f)));
    }
    for (const Placed& placed : icon.placed) {
        for (const Primitive& primitive : placed.node->primitives) {
            for (std::size_t t = 0; t + 2 < primitive.indices.size(); t += 3) {
                std::array<ScreenVertex, 3> corners;
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::uint32_t index = primitive.indices[t + k];
                    corners[k].position = toScreen(view(placed.Apply(primitive.positions[index]) + placed.at));
                    corners[k].normal =
                        primitive.normals.empty() ? Vec3(0, 0, -1) : view(placed.Apply(primitive.normals[index]));
                    corners[k].albedo = AlbedoOf(primitive, index, icon);
                }
                FillTriangle(canvas, corners, primitive.surface);
            }
        }
    }
    const Layers layers = Resolve(canvas, icon);
    return Composite(icon, layers, OutlineBand(icon, layers.model));
}

} // namespace Axle::Baker
