/*
 * Reads a colour from hex digits or a plain name. Both routes end in one 32-bit value with red in
 * the top byte and alpha in the lowest, which FromRgba spreads into floats. Text that matches
 * neither form gives nullopt, not a default colour.
 */
#include "Engine/Base/Colour.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace Axle {
namespace {

// Alpha is part of the value, so an opaque entry must end in ff; "clear" is the one entry with
// alpha 0.
struct NamedColour {
    std::string_view name;
    std::uint32_t rgba;
};

// The names that console markup and content may use.
constexpr std::array k_namedColours{
    NamedColour{"aqua", 0x00ffffff},     NamedColour{"black", 0x000000ff},   NamedColour{"blue", 0x0000ffff},
    NamedColour{"brown", 0xa52a2aff},    NamedColour{"clear", 0x00000000},   NamedColour{"cyan", 0x00ffffff},
    NamedColour{"darkblue", 0x0000a0ff}, NamedColour{"fuchsia", 0xff00ffff}, NamedColour{"gray", 0x808080ff},
    NamedColour{"green", 0x008000ff},    NamedColour{"grey", 0x808080ff},    NamedColour{"lightblue", 0xadd8e6ff},
    NamedColour{"lime", 0x00ff00ff},     NamedColour{"magenta", 0xff00ffff}, NamedColour{"maroon", 0x800000ff},
    NamedColour{"navy", 0x000080ff},     NamedColour{"olive", 0x808000ff},   NamedColour{"orange", 0xffa500ff},
    NamedColour{"purple", 0x800080ff},   NamedColour{"red", 0xff0000ff},     NamedColour{"silver", 0xc0c0c0ff},
    NamedColour{"teal", 0x008080ff},     NamedColour{"white", 0xffffffff},   NamedColour{"yellow", 0xffff00ff},
};

// Dividing by 255 makes 0xff exactly 1: orange, 0xffa500ff, becomes 1, about 0.647, 0 and 1.
Colour FromRgba(std::uint32_t rgba) {
    const auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xffu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::optional<std::uint32_t> ParseHex(std::string_view digits) {
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so "12xy" would pass
    // as 0x12 without the comparison with end. More digits than 32 bits can hold come back as an
    // error.
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

std::optional<Colour> ParseHexColour(std::string_view digits) {
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> value = ParseHex(digits);
    if (!value) {
        return std::nullopt;
    }
    // The number of digits decides the layout, because the value alone cannot: "fff" and "000fff"
    // parse to the same number. Other lengths, four included, are refused.
    switch (digits.size()) {
    case 3: {
        // Each digit stands for itself twice: "#f80" is "#ff8800".
        const auto twice = [&](int shift) { return ((*value >> shift) & 0xfu) * 0x11u; };
        return FromRgba(twice(8) << 24 | twice(4) << 16 | twice(0) << 8 | 0xffu);
    }
    // Moves the three channels up a byte and fills in full alpha: ff8800 becomes 0xff8800ff.
    case 6: return FromRgba(*value << 8 | 0xffu);
    case 8: return FromRgba(*value);
    default: return std::nullopt;
    }
}

} // namespace

std::optional<Colour> Colour::Parse(std::string_view text) {
    // A leading '#' settles the form, so bad digits after it are not tried as a name.
    if (text.starts_with('#')) {
        return ParseHexColour(text.substr(1));
    }
    for (const NamedColour& named : k_namedColours) {
        // Names must match exactly, in lower case and without blanks.
        if (named.name == text) {
            return FromRgba(named.rgba);
        }
    }
    return std::nullopt;
}

} // namespace Axle
