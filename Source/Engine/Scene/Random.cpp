#include "Engine/Scene/Random.h"

#include "Engine/Base/WorldLocal.h"

namespace Axle {
namespace {

WorldLocal<Random> g_shared{std::uint64_t{1}};

// The top 24 bits fill a float's mantissa exactly, so Unit never rounds up to 1.
constexpr int k_floatBits = 24;
constexpr float k_floatUnit = 1.0f / static_cast<float>(1 << k_floatBits);

} // namespace

Random& Random::Shared() {
    return *g_shared;
}

// splitmix64: one addition and a mix per number, good enough for games and the same on every machine.
std::uint64_t Random::Next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Unit() {
    return static_cast<float>(Next() >> (64 - k_floatBits)) * k_floatUnit;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Unit();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Scales the top 32 bits into the span instead of taking a remainder, which would favour small values.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t offset = ((Next() >> 32) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(offset));
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

} // namespace Axle
