#include "Engine/Base/Utf8.h"

namespace Axle::Utf8 {
namespace {

constexpr char32_t k_maxCodePoint = 0x10ffff;

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

constexpr bool IsSurrogate(char32_t codePoint) {
    return codePoint >= 0xd800 && codePoint <= 0xdfff;
}

struct Lead {
    std::size_t size;
    char32_t bits;
    char32_t least; // the smallest code point of this size, below which the form is overlong
};

std::optional<Lead> LeadOf(unsigned char byte) {
    if (byte < 0x80) {
        return Lead{1, byte, 0};
    }
    if ((byte & 0xe0) == 0xc0) {
        return Lead{2, byte & 0x1fu, 0x80};
    }
    if ((byte & 0xf0) == 0xe0) {
        return Lead{3, byte & 0x0fu, 0x800};
    }
    if ((byte & 0xf8) == 0xf0) {
        return Lead{4, byte & 0x07u, 0x10000};
    }
    return std::nullopt;
}

char Ascii(char c, char from, char to, int shift) {
    return c >= from && c <= to ? static_cast<char>(c + shift) : c;
}

} // namespace

Decoded DecodeAt(std::string_view text, std::size_t at) {
    const std::optional<Lead> lead = LeadOf(static_cast<unsigned char>(text[at]));
    if (!lead || at + lead->size > text.size()) {
        return {k_replacement, 1};
    }
    char32_t codePoint = lead->bits;
    for (std::size_t i = 1; i < lead->size; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            return {k_replacement, 1};
        }
        codePoint = codePoint << 6 | (byte & 0x3fu);
    }
    if (codePoint < lead->least || codePoint > k_maxCodePoint || IsSurrogate(codePoint)) {
        return {k_replacement, 1};
    }
    return {codePoint, lead->size};
}

void Append(std::string& text, char32_t codePoint) {
    if (codePoint > k_maxCodePoint || IsSurrogate(codePoint)) {
        codePoint = k_replacement;
    }
    const auto put = [&text](char32_t bits) { text += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xc0 | codePoint >> 6);
        put(0x80 | (codePoint & 0x3f));
    } else if (codePoint < 0x10000) {
        put(0xe0 | codePoint >> 12);
        put(0x80 | (codePoint >> 6 & 0x3f));
        put(0x80 | (codePoint & 0x3f));
    } else {
        put(0xf0 | codePoint >> 18);
        put(0x80 | (codePoint >> 12 & 0x3f));
        put(0x80 | (codePoint >> 6 & 0x3f));
        put(0x80 | (codePoint & 0x3f));
    }
}

std::string Encode(char32_t codePoint) {
    std::string text;
    Append(text, codePoint);
    return text;
}

bool IsValid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = DecodeAt(text, at);
        // A real U+FFFD in the text takes three bytes; a replacement for damage takes one.
        if (decoded.codePoint == k_replacement && decoded.size == 1) {
            return false;
        }
        at += decoded.size;
    }
    return true;
}

std::size_t Length(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += DecodeAt(text, at).size) {
        ++length;
    }
    return length;
}

std::string_view Substring(std::string_view text, std::size_t first, std::size_t count) {
    std::size_t start = 0;
    for (std::size_t skipped = 0; skipped < first && start < text.size(); ++skipped) {
        start += DecodeAt(text, start).size;
    }
    std::size_t end = start;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
        end += DecodeAt(text, end).size;
    }
    return text.substr(start, end - start);
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = DecodeAt(text, at);
        codePoints += decoded.codePoint;
        at += decoded.size;
    }
    return codePoints;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) {
        Append(text, codePoint);
    }
    return text;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = Ascii(c, 'a', 'z', 'A' - 'a');
    }
    return out;
}

std::string ToUpperLatin(std::string_view text) {
    // Latin-1 keeps its small letters 0x20 above their capitals, but for the multiplication and division signs
    // between them (which stay), the sharp s (which has no single capital) and y with diaeresis (whose capital
    // lies in Latin Extended-A).
    constexpr char32_t k_smallYDiaeresis = 0xff;
    constexpr char32_t k_capitalYDiaeresis = 0x178;
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = DecodeAt(text, at);
        char32_t c = decoded.codePoint;
        if (c >= U'a' && c <= U'z') {
            c -= 0x20;
        } else if (c >= 0xe0 && c <= 0xfe && c != 0xf7) {
            c -= 0x20;
        } else if (c == k_smallYDiaeresis) {
            c = k_capitalYDiaeresis;
        }
        Append(out, c);
        at += decoded.size;
    }
    return out;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = Ascii(c, 'A', 'Z', 'a' - 'A');
    }
    return out;
}

} // namespace Axle::Utf8
