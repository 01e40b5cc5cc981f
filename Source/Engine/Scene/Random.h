#pragma once

#include "Engine/Base/Maths.h"

#include <cstdint>

namespace Axle {

/// A small seeded generator that gives the same numbers everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_state(seed) {}

    /// The World's generator. Purely visual effects keep one of their own, so that drawing never changes a race.
    static Random& Shared();

    std::uint64_t Next();
    /// From 0 up to but not including 1.
    float Unit();
    float Range(float min, float max);
    /// From min up to but not including max; min when the range is empty.
    int Range(int min, int max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

private:
    std::uint64_t m_state;
};

} // namespace Axle
