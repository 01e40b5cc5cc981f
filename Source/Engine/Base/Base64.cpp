/*
 * Turns bytes into Base64 text and back, three bytes to four characters. Both directions go
 * through a 24-bit group with the first byte on top, and the decoding table is computed from the
 * encoding alphabet, so the two cannot disagree.
 */
#include "Engine/Base/Base64.h"

#include <array>

namespace Axle::Base64 {
namespace {

constexpr std::string_view k_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t k_foreign = 0xff;

// Inverts the alphabet at compile time: 'A' gives 0, '/' gives 63. Characters outside it, '='
// included, keep k_foreign, which no 6-bit value can equal.
constexpr std::array<std::uint8_t, 256> MakeSextets() {
    std::array<std::uint8_t, 256> sextets{};
    sextets.fill(k_foreign);
    for (std::size_t i = 0; i < k_alphabet.size(); ++i) {
        sextets[static_cast<unsigned char>(k_alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return sextets;
}
constexpr std::array<std::uint8_t, 256> k_sextets = MakeSextets();

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string Encode(ByteView bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        group |= count > 1 ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0;
        group |= count > 2 ? static_cast<std::uint32_t>(bytes[i + 2]) : 0;
        for (std::size_t s = 0; s < 4; ++s) {
            // A group of count bytes has count + 1 meaningful characters. The single byte 0x4d
            // becomes 0x4d0000, whose sextets 19 and 16 give "TQ==".
            text += s <= count ? k_alphabet[group >> (18 - 6 * s) & 0x3f] : '=';
        }
    }
    return text;
}

std::optional<Bytes> Decode(std::string_view text) {
    // Blanks go first, since one may fall inside a group and would upset both the length check and
    // the grouping. Empty text passes and gives empty bytes, not nullopt.
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (!IsBlank(c)) {
            compact += c;
        }
    }
    if (compact.size() % 4 != 0) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(compact.size() / 4 * 3);
    for (std::size_t i = 0; i < compact.size(); i += 4) {
        const bool last = i + 4 == compact.size();
        // Only the last group may be padded, by at most two. A '=' anywhere else is looked up like
        // other characters and refused as foreign, as is the first one in "T===".
        const std::size_t padding =
            last ? (compact[i + 3] == '=') + (compact[i + 2] == '=' && compact[i + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (std::size_t s = 0; s < 4; ++s) {
            const std::uint8_t sextet = s < 4 - padding ? k_sextets[static_cast<unsigned char>(compact[i + s])] : 0;
            if (sextet == k_foreign) {
                return std::nullopt;
            }
            group = group << 6 | sextet;
        }
        // Each padding character takes away one byte: "TQ==" yields only the top one, 0x4d.
        for (std::size_t b = 0; b < 3 - padding; ++b) {
            bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * b)));
        }
    }
    return bytes;
}

} // namespace Axle::Base64
