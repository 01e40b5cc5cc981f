#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

// Axes are left-handed: x right, y up, z away. Angles are in degrees.
namespace Axle {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float k_pi = std::numbers::pi_v<float>;
inline constexpr float k_degreesToRadians = k_pi / 180.0f;
inline constexpr float k_radiansToDegrees = 180.0f / k_pi;
inline constexpr Quat k_noRotation{1.0f, 0.0f, 0.0f, 0.0f};

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Blends from a to b; t is clamped to 0..1.
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// Where the value lies from a to b, clamped to 0..1; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

/// 1 for zero and above, else -1.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

/// Rounds half to even and saturates; NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
int TruncateToInt(float value);

/// Wraps the value into 0..length.
float Repeat(float value, float length);
/// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowards(float from, float to, float maxStep);
/// A critically damped approach that takes about smoothTime seconds; velocity carries over between calls.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);

/// The unit vector, or zero for a vector too short to have a direction.
template <glm::length_t N>
glm::vec<N, float> Normalised(const glm::vec<N, float>& vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : glm::vec<N, float>(0.0f);
}

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle in 0..360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation whose z axis points along forward.
Quat LookRotation(Vec3 forward, Vec3 up = {0.0f, 1.0f, 0.0f});

/// An axis-aligned rectangle from its corner of least x and y.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Centre() const { return Min() + Size() * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Axle
