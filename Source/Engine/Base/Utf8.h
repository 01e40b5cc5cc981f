#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// UTF-8 text by code points. Invalid input never reads out of bounds: a bad byte decodes as U+FFFD and counts as
/// one code point.
namespace Axle::Utf8 {

inline constexpr char32_t k_replacement = 0xfffd;

struct Decoded {
    char32_t codePoint;
    std::size_t size; // bytes taken, at least 1
};

/// The code point that starts at text[at]; at must be inside the text.
Decoded DecodeAt(std::string_view text, std::size_t at);
/// Appends the code point, or U+FFFD for a surrogate or a value past U+10FFFF.
void Append(std::string& text, char32_t codePoint);
std::string Encode(char32_t codePoint);
/// No overlong forms, surrogates or values past U+10FFFF.
bool IsValid(std::string_view text);
std::size_t Length(std::string_view text);
/// Up to count code points from the one numbered first; empty when first is past the end.
std::string_view Substring(std::string_view text, std::size_t first, std::size_t count = std::string_view::npos);
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);
/// Changes only the letters A to Z; other bytes stay as they are.
std::string ToUpperAscii(std::string_view text);
/// Capitals for what is shown: the letters of ASCII and of Latin-1 (the accented letters of the Western European
/// languages, "ação" to "AÇÃO"); every other code point stays as it is. A bad byte becomes U+FFFD.
std::string ToUpperLatin(std::string_view text);
std::string ToLowerAscii(std::string_view text);

} // namespace Axle::Utf8
