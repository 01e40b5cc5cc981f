/*
 * Checks number formatting, composite patterns and their independence from the process locale.
 * ToText turns one value into text under an optional format string, and Format places its
 * arguments into a pattern's numbered fields, where the part after the colon is such a format
 * string. An unusable pattern raises FormatError.
 */
#include "Engine/Base/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace Axle {
namespace {

enum class Medal { Bronze, Silver, Gold };

TEST(Format, NumericFormatStrings) {
    // The result is already text when the row is built, so rows with int, float and 64-bit
    // arguments fit in one table.
    struct Case {
        std::string_view format;
        std::string expected;
        std::string actual;
    };
    // Padding counts digits, not the sign, so D2 makes -5 into -05. Hex takes the width of the
    // argument's type, so -1 is FFFF for 16 bits and FFFFFFFF for 32. Literals inside a custom
    // format keep their place among the digits: 12345 is padded to 012345 and comes out as
    // 012-345.
    const Case cases[] = {
        {"F1", "3.1", ToText(3.14159f, "F1")},
        {"F1", "0.1", ToText(0.05f, "F1")},   // half away from zero
        {"F2", "2.68", ToText(2.675f, "F2")}, // from the float's 7 digits, not its binary value
        {"F0", "-3", ToText(-2.5, "F0")},
        {"F2", "0.00", ToText(-0.001f, "F2")}, // no sign on a zero
        {"F", "7.00", ToText(7, "F")},
        {"N0", "1,234,568", ToText(1234567.5, "N0")},
        {"n0", "-1,000", ToText(-1000, "n0")},
        {"n2", "12,345.68", ToText(12345.678f, "n2")},
        {"N0", "999", ToText(999, "N0")},
        {"D3", "007", ToText(7, "D3")},
        {"D2", "-05", ToText(-5, "D2")},
        {"D", "123456789012", ToText(std::int64_t{123456789012}, "D")},
        {"X", "FF", ToText(255, "X")},
        {"x4", "00ff", ToText(255u, "x4")},
        {"X8", "FFFFFFFF", ToText(-1, "X8")},
        {"X", "FFFF", ToText(std::int16_t{-1}, "X")},
        {"E2", "1.23E+004", ToText(12345, "E2")},
        {"G", "0.1", ToText(0.1f, "G")},
        {"G3", "1.23E+04", ToText(12345.0, "G3")},
        {"P1", "12.5 %", ToText(0.125, "P1")},
        {"0.##", "1.5", ToText(1.5f, "0.##")},
        {"0.##", "2", ToText(2.0f, "0.##")},
        {"0.##", "0.33", ToText(1.0 / 3.0, "0.##")},
        {"#,##0", "1,234,567", ToText(1234567, "#,##0")},
        {"#,##0", "0", ToText(0, "#,##0")},
        {"0,0", "12,345,678", ToText(std::uint64_t{12345678}, "0,0")},
        {"00.0", "05.0", ToText(5, "00.0")},
        {"00.00", "123.46", ToText(123.456, "00.00")},
        {"0000", "0042", ToText(42, "0000")},
        {"00", "-07", ToText(-7, "00")},
        {"#", "", ToText(0, "#")},
        {"#.##", ".5", ToText(0.5, "#.##")},
        {"0.00", "0.13", ToText(0.125f, "0.00")},
        {"0%", "45%", ToText(0.45, "0%")},
        {"0.0;(0.0);zero", "(1.5)", ToText(-1.5, "0.0;(0.0);zero")},
        {"0.0;(0.0);zero", "zero", ToText(0, "0.0;(0.0);zero")},
        {"'#'0", "#5", ToText(5, "'#'0")},
        {"0 m", "12 m", ToText(12, "0 m")},
        {"000-000", "012-345", ToText(12345, "000-000")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.format;
    }
}

TEST(Format, PlainValues) {
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(0.1), "0.1");
    EXPECT_EQ(ToText(-42), "-42");
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText("text", "F2"), "text");
    // Infinity and NaN have no digits to round or group, so the format is not applied.
    EXPECT_EQ(ToText(std::numeric_limits<float>::infinity(), "F2"), "Infinity");
    EXPECT_EQ(ToText(std::nan(""), "N0"), "NaN");
    EXPECT_EQ(ToText(Medal::Gold), "Gold");
}

TEST(Format, CompositePatterns) {
    EXPECT_EQ(Format("{0}: {1}", "Coins", 250), "Coins: 250");
    // 9.25 rounds half away from zero to 9.3, then the two integer places add the leading zero.
    EXPECT_EQ(Format("{0:00.0}s", 9.25f), "09.3s");
    EXPECT_EQ(Format("id {1:X8}", 0, 48879), "id 0000BEEF");
    // A positive width aligns to the right, a negative one to the left.
    EXPECT_EQ(Format("[{0,5}][{0,-5}]", 42), "[   42][42   ]");
    EXPECT_EQ(Format("[{0,6:F1}]", 1.25), "[   1.3]");
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(Format("{0}/{1:D04} shot.png", "dir", 7), "dir/0007 shot.png");
    EXPECT_EQ(Format("{1}{0}{1}", 'a', false), "FalseaFalse");
    EXPECT_EQ(Format("no fields"), "no fields");
    // There is one argument, a double: {1} asks for a second, and D2 works on integers.
    for (const std::string_view bad : {"{", "}", "{1}", "{x}", "{0,}", "{0", "{0:D2}"}) {
        EXPECT_THROW(Format(bad, 1.5), FormatError) << bad;
    }
}

// A locale with a decimal comma and dots between thousands, as many players have.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's value 3, not the digit, is the size of a group.
    std::string do_grouping() const override { return "\3"; }
};

TEST(Format, IgnoresTheProcessLocale) {
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const bool hasCLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const std::string text = ToText(1234.5, "N1") + " " + ToText(0.5f) + " " + Format("{0:F2}", 2.25);
    // The text is built while the changed locales are in force; they must be reset afterwards, as
    // they hold for the whole process.
    std::setlocale(LC_ALL, "C");
    std::locale::global(before);
    EXPECT_EQ(text, "1,234.5 0.5 2.25") << (hasCLocale ? "with" : "without") << " a C locale";
}

} // namespace
} // namespace Axle
