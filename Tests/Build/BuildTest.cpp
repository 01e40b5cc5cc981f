#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

// The game's prices and ghosts rely on exact single-precision arithmetic with no fused multiply-adds.
TEST(Build, FloatsAreExactAndUnfused) {
    volatile float a = 1.0f + std::ldexp(1.0f, -13);
    volatile float b = 1.0f - std::ldexp(1.0f, -13);
    volatile float c = -1.0f;
    const float product = a * b + c; // rounded to 0 before the add, unlike a fused multiply-add
    EXPECT_EQ(std::bit_cast<std::uint32_t>(product), 0u);
}
