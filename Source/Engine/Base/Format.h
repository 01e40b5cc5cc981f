#pragma once

#include "Engine/Base/Names.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Axle {

/// A format or pattern that cannot be applied: a programming error.
class FormatError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// One value to format. It views texts without copying them, so it lives only as long as the call.
class FormatArgument {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };

    FormatArgument(bool value) : m_kind(Kind::Bool), m_signed(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArgument(T value)
        : m_kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
          m_signed(static_cast<std::int64_t>(value)),
          m_unsigned(static_cast<std::uint64_t>(value)),
          m_bits(static_cast<int>(8 * sizeof(T))) {}
    FormatArgument(float value) : m_kind(Kind::Float), m_real(value) {}
    FormatArgument(double value) : m_kind(Kind::Double), m_real(value) {}
    FormatArgument(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    FormatArgument(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    FormatArgument(const char* text) : m_kind(Kind::Text), m_text(text) {}
    FormatArgument(char c) : m_kind(Kind::Text), m_char(c), m_text(&m_char, 1) {}
    // It may view itself, so it stays where it was made.
    FormatArgument(const FormatArgument&) = delete;
    FormatArgument& operator=(const FormatArgument&) = delete;
    /// Enumerators are written by name.
    template <Enumeration E>
    FormatArgument(E value) : m_kind(Kind::Text), m_owned(EnumName(value)), m_text(m_owned) {}

    Kind GetKind() const { return m_kind; }
    std::int64_t Signed() const { return m_signed; }
    std::uint64_t Unsigned() const { return m_unsigned; }
    double Real() const { return m_real; }
    std::string_view Text() const { return m_text; }
    /// The width of the integer type, for hexadecimal text of negative numbers.
    int Bits() const { return m_bits; }

private:
    Kind m_kind;
    std::int64_t m_signed = 0;
    std::uint64_t m_unsigned = 0;
    int m_bits = 64;
    double m_real = 0.0;
    char m_char = 0;
    std::string m_owned;
    std::string_view m_text;
};

/// The value as a numeric format string asks, without regard to the locale:
/// standard ("F2", "N0"/"n0" with "," between thousands, "D3", "X8"/"x", "E3", "G", "P1", "R") or
/// custom ("0.##", "#,##0", "00.0", with ";" between positive, negative and zero sections).
/// Fractions round half away from zero, a float from its 7 significant digits and a double from its 15.
/// Texts and booleans ignore the format. Throws FormatError for a format that does not apply.
std::string ToText(const FormatArgument& value, std::string_view format = {});

/// A composite format: "{0}", "{1:X8}", "{0,5}" or "{0,-5:F1}"; "{{" and "}}" are braces.
/// Throws FormatError for a bad pattern or an index without an argument.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(arguments)...};
    return FormatList(pattern, list);
}

} // namespace Axle
