/*
 * Writes bools and numbers as text and reads them back. Writing a real number settles the special
 * values first, then looks for the fewest digits that read back as the same number, and last lays
 * them out plainly or with an exponent. Reading trims blanks, handles the named special values and
 * hands the rest to from_chars, which must use up the whole text. Failures give nullopt.
 */
#include "Engine/Base/NumberText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace Axle {
namespace {

// Seven digits do not tell all floats apart: 16777216 is written as 1.677722E+07. Seventeen are
// enough for every double.
constexpr int k_floatDigits = 7;
constexpr int k_doubleDigits = 17;
// These limits compare with the exponent of the first digit: the float 1234567 has 6 and stays
// plain, 10000000 has 7 and becomes 1E+07.
constexpr int k_floatScientificFrom = 7;
constexpr int k_doubleScientificFrom = 15;
// The lowest exponent still written plainly: 0.0001 stays, 0.00001 becomes 1E-05.
constexpr int k_scientificBelow = -4;

// A point is understood after the first digit: 1500 is "15" with exponent 3.
struct Scientific {
    std::string digits; // significant digits, no trailing zeros
    int exponent = 0;   // of the first digit
};

// The digits and exponent of fmt's "d.ddde±x" text.
Scientific SplitScientific(std::string_view text) {
    Scientific split;
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            split.digits += c;
        }
    }
    // from_chars does not accept a leading plus, so it is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), split.exponent);
    while (split.digits.size() > 1 && split.digits.back() == '0') {
        split.digits.pop_back();
    }
    return split;
}

template <class Real>
bool ReadsBack(const std::string& text, Real value) {
    // Read in the value's own type, since a float's short text would seldom equal it when read as
    // a double.
    Real back{};
    std::from_chars(text.data(), text.data() + text.size(), back);
    return back == value;
}

// The fewest significant digits, up to the most given, that read back as the value; else the most.
template <class Real>
Scientific ShortestDigits(Real value, int most) {
    // The format counts digits after the point, hence one less. 0.1f passes at once with "1e-01".
    for (int digits = 1; digits <= most; ++digits) {
        const std::string text = fmt::format("{:.{}e}", value, digits - 1);
        if (digits == most || ReadsBack(text, value)) {
            return SplitScientific(text);
        }
    }
    return {};
}

std::string Compose(bool negative, const Scientific& number, int scientificFrom) {
    std::string text = negative ? "-" : "";
    const int exponent = number.exponent;
    const std::string& digits = number.digits;
    if (exponent >= scientificFrom || exponent < k_scientificBelow) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) {
            text += "." + digits.substr(1);
        }
        // The exponent has at least two digits: E+07, but E+100.
        return text + fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    if (exponent < 0) {
        // For 0.05 the exponent is -2, so one zero stands between the point and the 5.
        return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const auto whole = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= whole) {
        // Fills up to the point with zeros: "15" with exponent 3 needs four whole digits and gives
        // 1500.
        return text + digits + std::string(whole - digits.size(), '0');
    }
    // "125" with exponent 1 has two whole digits and gives 12.5.
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

template <class Real>
std::string RealText(Real value, int most, int scientificFrom) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    if (value == 0) {
        return "0"; // negative zero too, as the stored texts have always had it
    }
    return Compose(value < 0, ShortestDigits(std::abs(value), most), scientificFrom);
}

// Takes off blanks and tabs alone; a line break stays and makes the parse fail.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    text = Trimmed(text);
    // from_chars refuses a plus, so one is removed here. "+-5" keeps its plus and therefore fails.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-') {
        text.remove_prefix(1);
    }
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Overflow is an error, and so is anything left over: as a 32-bit number, both "2147483648"
    // and "12a" give nullopt.
    return !text.empty() && error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

template <class Real>
std::optional<Real> ParseReal(std::string_view text) {
    text = Trimmed(text);
    if (text == "Infinity" || text == "+Infinity") {
        return std::numeric_limits<Real>::infinity();
    }
    if (text == "-Infinity") {
        return -std::numeric_limits<Real>::infinity();
    }
    if (text == "NaN") {
        return std::numeric_limits<Real>::quiet_NaN();
    }
    // from_chars would also read "inf" and "nan" in other spellings, and hexadecimal: only digits get through.
    if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return std::nullopt;
    }
    // ParseWhole serves here too, as from_chars follows the type. "1e999" is out of range and
    // gives nullopt.
    return ParseWhole<Real>(text);
}

// The second text must already be in lower case; only the first is folded, and only its ASCII
// letters.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

std::string FloatText(float value) {
    return RealText(value, k_floatDigits, k_floatScientificFrom);
}

std::string DoubleText(double value) {
    return RealText(value, k_doubleDigits, k_doubleScientificFrom);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    return ParseWhole<std::int32_t>(text);
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
    return ParseWhole<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

// " TRUE " is accepted; "1", "0" and an empty text are not.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trimmed(text);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

} // namespace Axle
