/*
 * Paints a poster by asking which colour lies at each of many points, with y running downwards.
 * Sample() tests the scene from front to back and the first hit wins: truck, near ground, far
 * hills, sun, then sky. Nothing is kept between calls, so the same colours and phase give the same
 * picture.
 */
#include "Platform/Promotions/PromotionPictures.h"

#include "Engine/Base/Maths.h"

#include <cmath>

namespace Axle::PromotionServer {

namespace {

constexpr int k_width = 512;
constexpr int k_height = 256;
constexpr Colour k_tyre{0.09f, 0.09f, 0.11f, 1.0f};
constexpr Colour k_rim{0.78f, 0.80f, 0.84f, 1.0f};
constexpr Colour k_window{0.62f, 0.84f, 0.98f, 1.0f};
constexpr Colour k_sun{1.0f, 0.95f, 0.72f, 1.0f};

// The ridge stays between y 121 and 179, and NearGround() between 186 and 206, so a band of hills
// shows above the ground for any phase.
float FarHill(float x, float phase) {
    return 150.0f + 20.0f * std::sin(x * 0.021f + phase) + 9.0f * std::sin(x * 0.053f + 2.0f * phase);
}

float NearGround(float x, float phase) {
    return 196.0f + 10.0f * std::sin(x * 0.012f + 0.5f * phase);
}

bool InCircle(float x, float y, float cx, float cy, float radius) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool InBox(float x, float y, float left, float top, float right, float bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

/// The truck, standing on the ground at `baseX`: a body, a cab with a window, and two big tyres. Nothing when the
/// point misses it.
std::optional<Colour> Truck(float x, float y, float baseX, float groundY, Colour body) {
    // The tyres' radius is 21 and the axle is 20 above the ground, so they sink 1 into it. Inner
    // shapes are tested first, the rim before its tyre and the window before the cab, or the outer
    // one would hide them.
    const float axle = groundY - 20.0f;
    for (const float wheel : {baseX + 26.0f, baseX + 112.0f}) {
        if (InCircle(x, y, wheel, axle, 8.0f)) {
            return k_rim;
        }
        if (InCircle(x, y, wheel, axle, 21.0f)) {
            return k_tyre;
        }
    }
    if (InBox(x, y, baseX + 84.0f, axle - 52.0f, baseX + 136.0f, axle - 16.0f)) {
        if (InBox(x, y, baseX + 96.0f, axle - 46.0f, baseX + 128.0f, axle - 30.0f)) {
            return k_window;
        }
        return body * 0.86f + Colour{0, 0, 0, 0.14f};
    }
    if (InBox(x, y, baseX, axle - 30.0f, baseX + 140.0f, axle - 4.0f)) {
        // A stripe along the body, lighter than the paint.
        return y < axle - 20.0f ? Lerp(body, Colour{1, 1, 1, 1}, 0.25f) : body;
    }
    return std::nullopt;
}

Colour Sample(const PosterColours& colours, float x, float y, float phase) {
    const float ground = NearGround(x, phase);
    // The ground height is taken at x 240, the middle of the 140 wide truck that starts at 170, so
    // the truck stands level on the wavy ground.
    if (const std::optional<Colour> truck = Truck(x, y, 170.0f, NearGround(240.0f, phase), colours.truck)) {
        return *truck;
    }
    if (y >= ground) {
        // Darker with depth, as the slab's cut face.
        return Lerp(colours.ground, colours.ground * 0.55f + Colour{0, 0, 0, 0.45f}, (y - ground) / 60.0f);
    }
    if (y >= FarHill(x, phase)) {
        return Lerp(colours.hills, colours.skyHorizon, 0.25f * (1.0f - (y - FarHill(x, phase)) / 80.0f));
    }
    // The glow falls from 0.35 at the disc's edge, 30 from the centre, to 0 at 90; at 60 it is
    // 0.175. Further out it is held at 0.
    const float sunDistance = std::hypot(x - 400.0f, y - 64.0f);
    if (sunDistance <= 30.0f) {
        return k_sun;
    }
    const Colour sky = Lerp(colours.skyTop, colours.skyHorizon, y / 170.0f);
    // A soft glow around the sun.
    return Lerp(sky, k_sun, std::max(0.0f, 0.35f * (1.0f - (sunDistance - 30.0f) / 60.0f)));
}

} // namespace

Image DrawPoster(const PosterColours& colours, float phase) {
    Image image(k_width, k_height);
    constexpr std::array<float, 2> k_offsets{0.25f, 0.75f};
    for (int y = 0; y < k_height; ++y) {
        for (int x = 0; x < k_width; ++x) {
            Colour sum{0, 0, 0, 0};
            for (const float dy : k_offsets) {
                for (const float dx : k_offsets) {
                    sum = sum + Sample(colours, static_cast<float>(x) + dx, static_cast<float>(y) + dy, phase);
                }
            }
            // Averaging four samples smooths the edges: with three on a tyre and one on the sky,
            // the pixel is three quarters tyre.
            Colour pixel = sum * 0.25f;
            pixel.a = 1.0f;
            image.Set(x, y, pixel);
        }
    }
    return image;
}

} // namespace Axle::PromotionServer
