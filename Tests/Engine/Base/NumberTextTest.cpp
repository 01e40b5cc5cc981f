/*
 * Fixes the exact text of floats, doubles and bools, and what the parsers accept in return. Float
 * text holds at most seven significant digits, so a round trip is checked within a tolerance, and
 * exactly just for values short enough to survive it. The parsers answer bad text with an empty
 * optional instead of throwing.
 */
#include "Engine/Base/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace Axle {
namespace {

constexpr float k_infinity = std::numeric_limits<float>::infinity();

TEST(NumberText, FloatsPrintAsTheGameAlwaysHas) {
    // 1234567 has seven digits and stays plain, while 16777216 has eight and is rounded into
    // exponent form. On the small side, 0.0001 is still plain and 0.00001 is not. Minus zero loses
    // its sign.
    const std::pair<float, std::string_view> cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {123456789.0f, "1.234568E+08"},
        {1.0f / 3.0f, "0.3333333"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-10f, "1.5E-10"},
        {3.4028235e38f, "3.402823E+38"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {k_infinity, "Infinity"},
        {-k_infinity, "-Infinity"},
        {std::nanf(""), "NaN"},
        {16777216.0f, "1.677722E+07"},
        {100.0f, "100"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(FloatText(value), expected) << expected;
    }
    EXPECT_EQ(DoubleText(0.1), "0.1");
    EXPECT_EQ(DoubleText(1e15), "1E+15");
    // Doubles get as many digits as this value needs to read back, here 17, not the seven of a
    // float.
    EXPECT_EQ(DoubleText(0.30000000000000004), "0.30000000000000004");
    EXPECT_EQ(BoolText(true), "True");
    EXPECT_EQ(BoolText(false), "False");
}

TEST(NumberText, FloatTextReadsBackWithinSevenDigits) {
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        const std::optional<float> back = ParseFloat(FloatText(value));
        ASSERT_TRUE(back) << FloatText(value);
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(*back));
            continue;
        }
        // Seven digits come within one part in ten million.
        ASSERT_LE(std::abs(*back - value), std::abs(value) * 1e-6f) << FloatText(value);
    }
    for (const float value : {0.1f, 0.2f, 1.1f, 3.14f, 1e-3f, 100.25f, k_infinity, -k_infinity}) {
        EXPECT_EQ(ParseFloat(FloatText(value)), value);
    }
}

TEST(NumberText, ParsesOnlyWholeNumbers) {
    EXPECT_EQ(ParseInt(" 42 "), 42);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ParseLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseFloat("1.5E+07"), 1.5e7f);
    EXPECT_EQ(ParseFloat("-.5"), -0.5f);
    EXPECT_EQ(ParseDouble("0.30000000000000004"), 0.30000000000000004);
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
    EXPECT_EQ(ParseBool("TRUE"), true);
    EXPECT_EQ(ParseBool("False"), false);
    // A number out of range is refused, not clamped, and a fraction is not cut off.
    for (const std::string_view bad : {"", " ", "1.5", "2147483648", "12abc", "+-1", "0x10", "1,000"}) {
        EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
    }
    // Case matters here, unlike in ParseBool: "NaN" is read and "nan" is not. 1e39 is too big for
    // a float and is refused instead of becoming infinity.
    for (const std::string_view bad : {"", "1,5", "inf", "nan", "0x1p3", "1e39", "--1", "1e"}) {
        EXPECT_EQ(ParseFloat(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(ParseBool("yes"), std::nullopt);
}

} // namespace
} // namespace Axle
