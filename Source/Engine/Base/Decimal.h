#pragma once

#include "Engine/Base/Format.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

// The decimal digits that the numeric formats work on. Only the formatting code includes this.
namespace Axle::Detail {

inline constexpr int k_floatPrecision = 7;
inline constexpr int k_doublePrecision = 15;

// A number as decimal digits: the value is 0.d1d2d3... times 10^point. No leading or trailing zeros; zero has
// no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }

    void Trim() {
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        const std::size_t first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, first);
        point -= static_cast<int>(first);
    }

    /// Keeps the digits before position `point + decimals`, rounding half away from zero.
    void RoundToDecimals(int decimals) { RoundToDigits(point + decimals); }

    void RoundToDigits(int keep) {
        if (keep < 0) {
            digits.clear();
        } else if (static_cast<std::size_t>(keep) < digits.size()) {
            const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
            digits.resize(static_cast<std::size_t>(keep));
            if (up) {
                Increment();
            }
        }
        Trim();
    }

    void Increment() {
        for (std::size_t i = digits.size(); i-- > 0;) {
            if (digits[i] != '9') {
                ++digits[i];
                return;
            }
            digits[i] = '0';
        }
        digits.insert(digits.begin(), '1');
        ++point;
    }

    /// The digit at a position from the point: 0 is the first digit before it, -1 the first after.
    char DigitAt(int place) const {
        const int index = point - 1 - place;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    }
};

inline Decimal FromWhole(bool negative, std::uint64_t magnitude) {
    Decimal number{negative, std::to_string(magnitude), 0};
    number.point = static_cast<int>(number.digits.size());
    number.Trim();
    return number;
}

inline Decimal FromReal(double value, int significant) {
    const std::string text = fmt::format("{:.{}e}", std::abs(value), significant - 1);
    const std::size_t e = text.find('e');
    Decimal number{std::signbit(value), {}, 0};
    for (const char c : std::string_view(text).substr(0, e)) {
        if (c != '.') {
            number.digits += c;
        }
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    number.point = exponent + 1;
    number.Trim();
    return number;
}

inline Decimal ToDecimal(const FormatArgument& value) {
    switch (value.GetKind()) {
    case FormatArgument::Kind::Signed: {
        const std::int64_t whole = value.Signed();
        return FromWhole(whole < 0,
                         whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole));
    }
    case FormatArgument::Kind::Unsigned: return FromWhole(false, value.Unsigned());
    case FormatArgument::Kind::Float: return FromReal(value.Real(), k_floatPrecision);
    default: return FromReal(value.Real(), k_doublePrecision);
    }
}

inline bool IsWhole(const FormatArgument& value) {
    return value.GetKind() == FormatArgument::Kind::Signed || value.GetKind() == FormatArgument::Kind::Unsigned;
}

// The digits before the point, at least `least` of them, with "," between thousands when asked.
inline std::string WholePart(const Decimal& number, int least, bool grouped) {
    std::string text;
    const int places = std::max(number.point, least);
    for (int place = places - 1; place >= 0; --place) {
        text += number.DigitAt(place);
        if (grouped && place > 0 && place % 3 == 0) {
            text += ',';
        }
    }
    return text;
}

inline std::string FractionPart(const Decimal& number, int decimals) {
    std::string text;
    for (int place = -1; place >= -decimals; --place) {
        text += number.DigitAt(place);
    }
    return text;
}

/// Applies a custom format such as "#,##0.0#" or "0.00;(0.00);zero".
std::string CustomFormat(const FormatArgument& value, std::string_view format);

} // namespace Axle::Detail
