#pragma once

#include "Engine/Base/Maths.h"

#include <optional>
#include <string_view>

namespace Axle {

/// sRGB with straight alpha, each channel 0..1. White by default.
struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// "#rgb", "#rrggbb", "#rrggbbaa" or a plain name such as "cyan".
    static std::optional<Colour> Parse(std::string_view text);

    constexpr Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }

    constexpr Colour operator+(Colour o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Colour operator-(Colour o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Colour operator*(Colour o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Colour operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(const Colour&) const = default;
};

inline constexpr Colour k_white{};
inline constexpr Colour k_black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Colour k_clear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace Axle
