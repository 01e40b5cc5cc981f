/*
 * Turns single values into text by a format string and fills the numbered items of a composite
 * pattern. FormatList cuts each item into index, width and format, then hands the value to ToText.
 * Booleans and texts bypass the format there; a number goes to General when the format is empty,
 * otherwise to Standard, and to CustomFormat when Standard returns nothing. Most numeric paths
 * turn the value into a Decimal, round that, and only then write sign and digits. Nothing is kept
 * between calls.
 */
#include "Engine/Base/Format.h"

#include "Engine/Base/Decimal.h"
#include "Engine/Base/NumberText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Axle {
namespace {

using Detail::Decimal;
using Detail::FractionPart;
using Detail::IsWhole;
using Detail::ToDecimal;
using Detail::WholePart;

// Works on its own copy, since rounding changes the digits. The sign is chosen after rounding, so
// -0.004 with two decimals has no digits left and gives "0.00", not "-0.00".
std::string Fixed(Decimal number, int decimals, bool grouped) {
    number.RoundToDecimals(decimals);
    std::string text = number.negative && !number.IsZero() ? "-" : "";
    text += WholePart(number, 1, grouped);
    if (decimals > 0) {
        text += "." + FractionPart(number, decimals);
    }
    return text;
}

// The sign is written apart from the number so that `least` counts digits alone: 5 with three
// digits gives "+005".
std::string ExponentText(int exponent, int least, bool plus) {
    const std::string sign = exponent < 0 ? "-" : plus ? "+" : "";
    return sign + fmt::format("{:0{}}", std::abs(exponent), least);
}

std::string ScientificText(Decimal number, int significant, char letter, int exponentDigits, bool trim) {
    number.RoundToDigits(significant);
    std::string text = number.negative && !number.IsZero() ? "-" : "";
    // Read after rounding, which may carry: 9.996 to three digits becomes 10.0, so the exponent is
    // 1 and the text "1.00E+001". Zero has point 0 and would otherwise show an exponent of -1.
    const int exponent = number.IsZero() ? 0 : number.point - 1;
    std::string digits = number.digits.empty() ? "0" : number.digits;
    if (!trim) {
        digits.resize(static_cast<std::size_t>(std::max(significant, 1)), '0');
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    return text + letter + ExponentText(exponent, exponentDigits, true);
}

// Precision 0 stands for no rounding here, so "G" and "G0" give the same text.
std::string General(const FormatArgument& value, int precision, char letter) {
    if (precision == 0) {
        switch (value.GetKind()) {
        case FormatArgument::Kind::Float: return FloatText(static_cast<float>(value.Real()));
        case FormatArgument::Kind::Double: return DoubleText(value.Real());
        default: return Fixed(ToDecimal(value), 0, false);
        }
    }
    Decimal number = ToDecimal(value);
    number.RoundToDigits(precision);
    const int exponent = number.point - 1;
    // Uses the exponent after rounding. 1234567 with G3 has exponent 6 and gives "1.23E+06";
    // 0.0001 has exponent -4 and stays fixed, while 0.00001 becomes "1E-05".
    if (!number.IsZero() && (exponent >= precision || exponent < -4)) {
        return ScientificText(number, precision, letter == 'g' ? 'e' : 'E', 2, true);
    }
    // Just enough decimals for the digits that remain: 12.5 has three digits with the point after
    // two, so one decimal.
    return Fixed(number, std::max(0, static_cast<int>(number.digits.size()) - number.point), false);
}

std::string Hexadecimal(const FormatArgument& value, int least, bool upper) {
    std::uint64_t bits = value.Unsigned();
    // The stored bits are sign-extended to 64, so a one-byte -1 is cut back to FF. A 64-bit type
    // skips the mask, as shifting by the full width is undefined.
    if (value.GetKind() == FormatArgument::Kind::Signed && value.Bits() < 64) {
        bits &= (std::uint64_t{1} << value.Bits()) - 1; // a negative number as its type holds it
    }
    return upper ? fmt::format("{:0{}X}", bits, least) : fmt::format("{:0{}x}", bits, least);
}

// The minus does not count towards `least`: -5 with D3 gives "-005".
std::string WholeDigits(const FormatArgument& value, int least) {
    const Decimal number = ToDecimal(value);
    return (number.negative ? "-" : "") + WholePart(number, std::max(least, 1), false);
}

[[noreturn]] void Refuse(std::string_view format, std::string_view why) {
    throw FormatError(fmt::format("Format \"{}\": {}", format, why));
}

// "F2", "n0", "X8": one letter and at most two digits.
std::optional<std::string> Standard(const FormatArgument& value, std::string_view format) {
    // Reads the first character unchecked, so the format must not be empty; ToText handles that
    // case first.
    const bool standard = format.size() <= 3 &&
                          ((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z')) &&
                          format.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
    if (!standard) {
        return std::nullopt;
    }
    const char letter = format[0];
    const bool given = format.size() > 1;
    int precision = 0;
    // Without digits the precision stays 0, hence `given` to tell "F" from "F0". Two digits at
    // most cannot overflow it.
    std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    const bool real = !IsWhole(value);
    // Infinity and NaN have no decimal digits, so they leave before any call to ToDecimal, and D
    // and X do not refuse them.
    if (real && !std::isfinite(value.Real())) {
        return value.GetKind() == FormatArgument::Kind::Float ? FloatText(static_cast<float>(value.Real()))
                                                              : DoubleText(value.Real());
    }
    switch (letter) {
    case 'F':
    case 'f': return Fixed(ToDecimal(value), given ? precision : 2, false);
    case 'N':
    case 'n': return Fixed(ToDecimal(value), given ? precision : 2, true);
    case 'E':
    // The precision counts decimals; one more digit stands before the point.
    case 'e': return ScientificText(ToDecimal(value), (given ? precision : 6) + 1, letter, 3, false);
    case 'G':
    case 'g': return General(value, precision, letter);
    case 'R':
    case 'r': return General(value, 0, 'G');
    case 'P':
    case 'p': {
        Decimal number = ToDecimal(value);
        // Moving the point two places multiplies by 100 without rounding error: 0.125 becomes
        // "12.50 %".
        number.point += number.IsZero() ? 0 : 2;
        return Fixed(number, given ? precision : 2, true) + " %";
    }
    case 'D':
    case 'd':
        if (real) {
            Refuse(format, "only whole numbers take it");
        }
        return WholeDigits(value, precision);
    case 'X':
    case 'x':
        if (real) {
            Refuse(format, "only whole numbers take it");
        }
        return Hexadecimal(value, precision, letter == 'X');
    default: return std::nullopt; // a custom format that happens to look like this
    }
}

} // namespace

std::string ToText(const FormatArgument& value, std::string_view format) {
    switch (value.GetKind()) {
    case FormatArgument::Kind::Bool: return BoolText(value.Signed() != 0);
    case FormatArgument::Kind::Text: return std::string(value.Text());
    default: break;
    }
    if (format.empty()) {
        return General(value, 0, 'G');
    }
    if (std::optional<std::string> text = Standard(value, format)) {
        return std::move(*text);
    }
    return Detail::CustomFormat(value, format);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            Refuse(pattern, "a lone '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the item, so a format inside a pattern cannot contain one.
        const std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            Refuse(pattern, "a '{' without its '}'");
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        i = close;
        std::string_view format;
        // The format is split off before the comma is sought, so the comma in "{0:#,##0}" is not
        // taken for an alignment.
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view align = item.substr(comma + 1);
            // Spaces are skipped by hand because from_chars does not skip them; anything left
            // after the number is refused.
            while (align.starts_with(' ')) {
                align.remove_prefix(1);
            }
            const auto [stop, error] = std::from_chars(align.data(), align.data() + align.size(), width);
            if (error != std::errc() || stop != align.data() + align.size() || std::abs(width) > 1000) {
                Refuse(pattern, "a bad alignment");
            }
            item = item.substr(0, comma);
        }
        std::size_t index = 0;
        const auto [stop, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        // The index is unsigned and must fill the whole item, so "{}", "{-1}" and "{0 }" are all
        // refused.
        if (item.empty() || error != std::errc() || stop != item.data() + item.size()) {
            Refuse(pattern, "a bad index");
        }
        if (index >= arguments.size()) {
            Refuse(pattern, fmt::format("no argument {}", index));
        }
        const std::string text = ToText(arguments[index], format);
        // Width counts bytes and never cuts: longer text is kept whole. With 42, "{0,5}" puts
        // three spaces before it and "{0,-5}" three after.
        const std::size_t pad =
            static_cast<std::size_t>(std::abs(width)) > text.size() ? std::abs(width) - text.size() : 0;
        out += width > 0 ? std::string(pad, ' ') + text : text + std::string(pad, ' ');
    }
    return out;
}

} // namespace Axle
