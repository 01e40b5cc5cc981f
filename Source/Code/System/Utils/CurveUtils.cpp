/*
 * Computes easing curves, called directly or picked by CurveType through a table of function
 * pointers. The curves start at 0 and end at 1, up to float rounding, and the in-out forms switch
 * formula at 0.5.
 */
#include "Code/System/Utils/CurveUtils.h"

#include <array>
#include <cmath>

namespace Axle {

namespace {

constexpr float k_halfPi = 1.5707964f;
constexpr float k_pi = 3.1415927f;

float Cube(float t) {
    return t * t * t;
}

float PowerOfTwo(float exponent) {
    return std::pow(2.0f, exponent);
}

using Easing = float (*)(float);
// Indexed by CurveType; kNone leaves the parameter alone.
constexpr std::array<Easing, 11> k_curves{
    [](float t) { return t; }, &CurveUtils::CubicIn,   &CurveUtils::CubicOut,   &CurveUtils::CubicInOut,
    &CurveUtils::SineIn,       &CurveUtils::SineOut,   &CurveUtils::SineInOut,  &CurveUtils::ExpoIn,
    &CurveUtils::ExpoOut,      &CurveUtils::ExpoInOut, &CurveUtils::Smoothstep,
};

} // namespace

float CurveUtils::ApplyCurve(CurveType curveType, float t) {
    // The table order must match the enumeration's numbers. A negative value wraps to a huge index
    // here and so fails the range check too.
    const auto index = static_cast<std::size_t>(curveType);
    return index < k_curves.size() ? k_curves[index](t) : t;
}

float CurveUtils::CubicIn(float t) {
    return Cube(t);
}

float CurveUtils::CubicOut(float t) {
    // For t = 0.5 this is -0.125 + 1 = 0.875.
    return Cube(t - 1.0f) + 1.0f;
}

float CurveUtils::CubicInOut(float t) {
    if (t < 0.5f) {
        return 4.0f * Cube(t);
    }
    // Over the second half u runs from -1 to 0; t = 0.75 gives u = -0.5 and a result of 0.9375.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * Cube(u) + 1.0f;
}

float CurveUtils::SineIn(float t) {
    return std::sin((t - 1.0f) * k_halfPi) + 1.0f;
}

float CurveUtils::SineOut(float t) {
    return std::sin(t * k_halfPi);
}

float CurveUtils::SineInOut(float t) {
    return (1.0f - std::cos(t * k_pi)) * 0.5f;
}

float CurveUtils::ExpoIn(float t) {
    // The power gives about 0.001 at t = 0, so the start is returned exactly instead.
    return t == 0.0f ? t : PowerOfTwo(10.0f * (t - 1.0f));
}

float CurveUtils::ExpoOut(float t) {
    return t == 1.0f ? t : 1.0f - PowerOfTwo(-10.0f * t);
}

float CurveUtils::ExpoInOut(float t) {
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    // Both halves reach 0.5 at t = 0.5, so the curve has no jump there.
    if (t < 0.5f) {
        return 0.5f * PowerOfTwo(20.0f * t - 10.0f);
    }
    return 1.0f - 0.5f * PowerOfTwo(10.0f - 20.0f * t);
}

float CurveUtils::Smoothstep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace Axle
