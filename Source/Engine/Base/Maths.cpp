#include "Engine/Base/Maths.h"

#include <limits>

namespace Axle {
namespace {

constexpr double k_intMin = std::numeric_limits<int>::min();
constexpr double k_intMax = std::numeric_limits<int>::max();
// Below this cosine of the pitch, yaw and roll turn about one axis and roll is taken as 0.
constexpr float k_gimbalLimit = 0.99999f;

int Saturate(double whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    return static_cast<int>(std::clamp(whole, k_intMin, k_intMax));
}

float WrapDegrees(float degrees) {
    const float wrapped = Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

int RoundToInt(float value) {
    // Worked in double, where value - floor(value) is exact for every float.
    const double whole = std::floor(static_cast<double>(value));
    const double fraction = static_cast<double>(value) - whole;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0);
    return Saturate(up ? whole + 1.0 : whole);
}

int FloorToInt(float value) {
    return Saturate(std::floor(static_cast<double>(value)));
}

int CeilToInt(float value) {
    return Saturate(std::ceil(static_cast<double>(value)));
}

int TruncateToInt(float value) {
    return Saturate(std::trunc(static_cast<double>(value)));
}

float Repeat(float value, float length) {
    return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) {
        return to;
    }
    return from + Sign(to - from) * maxStep;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    constexpr float k_shortestTime = 0.0001f;
    smoothTime = std::max(k_shortestTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A Padé approximation of exp(-omega * deltaTime), close enough and cheap.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = from - to;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = to + (change + temp) * decay;
    // Never overshoot the target.
    if ((to - from > 0.0f) == (result > to)) {
        result = to;
        velocity = 0.0f;
    }
    return result;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * k_degreesToRadians, Normalised(axis));
}

Quat FromEuler(Vec3 degrees) {
    const Quat yaw = glm::angleAxis(degrees.y * k_degreesToRadians, Vec3(0.0f, 1.0f, 0.0f));
    const Quat pitch = glm::angleAxis(degrees.x * k_degreesToRadians, Vec3(1.0f, 0.0f, 0.0f));
    const Quat roll = glm::angleAxis(degrees.z * k_degreesToRadians, Vec3(0.0f, 0.0f, 1.0f));
    return yaw * pitch * roll;
}

Vec3 ToEuler(Quat rotation) {
    // With M = Ry * Rx * Rz: M12 = -sin x, M02 / M22 = tan y, M10 / M11 = tan z. glm indexes column first.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    Vec3 radians;
    radians.x = std::asin(sinPitch);
    if (std::abs(sinPitch) < k_gimbalLimit) {
        radians.y = std::atan2(m[2][0], m[2][2]);
        radians.z = std::atan2(m[0][1], m[1][1]);
    } else {
        radians.y = std::atan2(-m[0][2], m[0][0]);
        radians.z = 0.0f;
    }
    const Vec3 degrees = radians * k_radiansToDegrees;
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalised(forward);
    if (z == Vec3(0.0f)) {
        return k_noRotation;
    }
    Vec3 x = Normalised(glm::cross(up, z));
    if (x == Vec3(0.0f)) {
        // Looking along up: take the up that tips over the x axis, as a pitch of ±90° would.
        x = Normalised(glm::cross(glm::cross(z, Vec3(1.0f, 0.0f, 0.0f)), z));
    }
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

} // namespace Axle
