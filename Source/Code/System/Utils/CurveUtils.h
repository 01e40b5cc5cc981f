#pragma once

namespace Axle {

/// Easing curves of a parameter that runs from 0 to 1, in 32-bit float arithmetic. None clamps its parameter.
class CurveUtils {
public:
    enum class CurveType {
        kNone = 0,
        kCubicIn = 1,
        kCubicOut = 2,
        kCubicInOut = 3,
        kSineIn = 4,
        kSineOut = 5,
        kSineInOut = 6,
        kExpoIn = 7,
        kExpoOut = 8,
        kExpoInOut = 9,
        kSmoothstep = 10
    };

    /// The curve of the type; kNone, or a value outside the enumeration, answers t itself.
    static float ApplyCurve(CurveType curveType, float t);

    static float CubicIn(float t);
    static float CubicOut(float t);
    static float CubicInOut(float t);
    static float SineIn(float t);
    static float SineOut(float t);
    static float SineInOut(float t);
    static float ExpoIn(float t);
    static float ExpoOut(float t);
    static float ExpoInOut(float t);
    static float Smoothstep(float t);
};

} // namespace Axle
