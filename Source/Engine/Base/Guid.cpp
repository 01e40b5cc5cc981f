/*
 * Turns GUID text into 16 bytes and back. Parsing peels off one pair of braces, then the hyphens,
 * and reads the remaining 32 characters two at a time; a failure at any of these steps ends in
 * nullopt. Writing goes the other way, putting hyphens into the bare digits at the same offsets
 * that parsing checks.
 */
#include "Engine/Base/Guid.h"

#include <fmt/format.h>

namespace Axle {
namespace {

constexpr std::size_t k_digits = 32;
// Offsets in the finished 36-character text, so they count the hyphens before them. Text() needs
// them in rising order.
constexpr std::array<std::size_t, 4> k_hyphensAt{8, 13, 18, 23};

std::optional<std::uint8_t> HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint8_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

// The text without its hyphens, when they stand where they should.
std::optional<std::string> BareDigits(std::string_view text) {
    // Checks the length alone; a stray hyphen among the 32 characters is refused later by
    // HexValue.
    if (text.size() == k_digits) {
        return std::string(text);
    }
    if (text.size() != k_digits + k_hyphensAt.size()) {
        return std::nullopt;
    }
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphenHere = std::ranges::find(k_hyphensAt, i) != k_hyphensAt.end();
        // Refuses a missing hyphen and a misplaced one alike.
        if (hyphenHere != (text[i] == '-')) {
            return std::nullopt;
        }
        if (!hyphenHere) {
            digits += text[i];
        }
    }
    return digits;
}

} // namespace

Guid Guid::MarkedRandom() const {
    Guid guid = *this;
    // Keeps the low four bits of this byte: 0xab becomes 0x4b. Byte 8 keeps its low six: 0xff
    // becomes 0xbf.
    guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0f) | 0x40); // version 4
    guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3f) | 0x80); // the standard variant
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, text.size() - 2);
    }
    const std::optional<std::string> digits = BareDigits(text);
    if (!digits) {
        return std::nullopt;
    }
    Guid guid;
    for (std::size_t i = 0; i < guid.bytes.size(); ++i) {
        // The index stays in range because BareDigits returns exactly 32 characters or nothing.
        const std::optional<std::uint8_t> high = HexValue((*digits)[2 * i]);
        const std::optional<std::uint8_t> low = HexValue((*digits)[2 * i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        guid.bytes[i] = static_cast<std::uint8_t>(*high << 4 | *low);
    }
    return guid;
}

std::string Guid::Digits() const {
    std::string text;
    for (const std::uint8_t b : bytes) {
        text += fmt::format("{:02x}", b);
    }
    return text;
}

std::string Guid::Text() const {
    std::string text = Digits();
    for (const std::size_t at : k_hyphensAt) {
        // Each insertion shifts the rest right, which the later offsets already allow for.
        text.insert(at, 1, '-');
    }
    return text;
}

} // namespace Axle
