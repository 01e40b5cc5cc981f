/*
 * Writes a number by a picture such as "#,##0.00". The format is split into sections and one is
 * chosen by the number's sign; Parse turns it into tokens and counts of placeholders, and Apply
 * scales and rounds the number before it walks the tokens to fill in digits. The counts must be
 * complete before that walk, because which digits a placeholder shows depends on how many
 * placeholders there are.
 */
#include "Engine/Base/Decimal.h"

#include <vector>

namespace Axle::Detail {
namespace {

struct Token {
    enum class Kind { Digit, Point, Literal } kind;
    char symbol = 0; // '0' or '#' for a digit
    std::string text;
};

// "#,##0.0#" gives wholePlaces 4, leastWhole 1, fractionPlaces 2, leastFraction 1 and grouped.
struct Pattern {
    std::vector<Token> tokens;
    int wholePlaces = 0;    // placeholders before the point
    int leastWhole = 0;     // of those, from the first '0' on
    int fractionPlaces = 0; // placeholders after the point
    int leastFraction = 0;  // up to the last '0' after the point
    bool grouped = false;
    int shift = 0; // powers of ten: 2 for each '%', -3 for each ',' just before the point
};

// The sections between unquoted ';'.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Inside quotes only the same quote character counts, so ';' and '\' are plain text there.
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // Added even when empty, so there is at least one section and the caller can index the first.
    sections.push_back(format.substr(start));
    return sections;
}

void AddLiteral(Pattern& pattern, std::string_view text) {
    if (pattern.tokens.empty() || pattern.tokens.back().kind != Token::Kind::Literal) {
        pattern.tokens.push_back({Token::Kind::Literal, 0, {}});
    }
    pattern.tokens.back().text += text;
}

Pattern Parse(std::string_view section) {
    Pattern pattern;
    bool afterPoint = false;
    int pendingCommas = 0; // commas since the last placeholder before the point
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#') {
            if (afterPoint) {
                ++pattern.fractionPlaces;
                pattern.leastFraction = c == '0' ? pattern.fractionPlaces : pattern.leastFraction;
            } else {
                // A comma groups only with a whole-number placeholder on both sides; otherwise it
                // scales or is dropped.
                pattern.grouped |= pendingCommas > 0 && pattern.wholePlaces > 0;
                ++pattern.wholePlaces;
                // Once a '0' is seen, each later placeholder before the point counts too: "0#"
                // asks for two digits.
                pattern.leastWhole += (c == '0' || pattern.leastWhole > 0) ? 1 : 0;
            }
            pendingCommas = 0;
            pattern.tokens.push_back({Token::Kind::Digit, c, {}});
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            pattern.shift -= 3 * pendingCommas;
            pendingCommas = 0;
            pattern.tokens.push_back({Token::Kind::Point, 0, {}});
        } else if (c == ',' && !afterPoint) {
            pendingCommas += pattern.wholePlaces > 0 ? 1 : 0;
        } else if (c == '%') {
            pattern.shift += 2;
            AddLiteral(pattern, "%");
        } else if (c == '\\' && i + 1 < section.size()) {
            AddLiteral(pattern, section.substr(++i, 1));
        } else if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            // A quote left open takes the rest of the section as text.
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            AddLiteral(pattern, section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c != ',') {
            // Also reached by a second '.' and by a '\' that ends the section, which are copied as
            // they are.
            AddLiteral(pattern, section.substr(i, 1));
        }
    }
    if (!afterPoint) {
        // Without a point, commas at the end of the digits scale as well: "0,," has shift -6 and
        // shows 12345678 as 12.
        pattern.shift -= 3 * pendingCommas;
    }
    return pattern;
}

std::string Apply(const Pattern& pattern, Decimal number, bool signed_) {
    if (!number.IsZero()) {
        number.point += pattern.shift;
    }
    // Rounds after the shift: 0.256 under "0%" must become 25.6 and then 26, where rounding first
    // would leave 0.
    number.RoundToDecimals(pattern.fractionPlaces);
    const std::string whole = WholePart(number, pattern.leastWhole, false);
    std::string fraction = FractionPart(number, pattern.fractionPlaces);
    while (static_cast<int>(fraction.size()) > pattern.leastFraction && fraction.back() == '0') {
        fraction.pop_back();
    }

    // Asked after rounding, so a small negative number that rounds to zero shows no minus. The
    // sign goes before any literal text.
    std::string out = signed_ && number.negative && !number.IsZero() ? "-" : "";
    // Digits beyond the placeholders, or below zero the placeholders without a digit. 12345 under
    // "#,##0" has offset 1, so the first placeholder writes "12," and the others "345"; 5 under
    // "##0" has offset -2, so the first two write nothing.
    const int offset = static_cast<int>(whole.size()) - pattern.wholePlaces;
    const auto emitWhole = [&](int index) {
        out += whole[static_cast<std::size_t>(index)];
        const int after = static_cast<int>(whole.size()) - 1 - index;
        if (pattern.grouped && after > 0 && after % 3 == 0) {
            out += ',';
        }
    };
    int wholeSeen = 0;
    std::size_t fractionSeen = 0;
    bool afterPoint = false;
    for (const Token& token : pattern.tokens) {
        if (token.kind == Token::Kind::Literal) {
            out += token.text;
        } else if (token.kind == Token::Kind::Point) {
            afterPoint = true;
            // The point goes when no fraction digits are left: 3 under "0.##" is "3".
            out += fraction.empty() ? "" : ".";
        } else if (!afterPoint) {
            const int index = wholeSeen++ + offset;
            // The first placeholder takes every digit that has no placeholder of its own.
            for (int i = wholeSeen == 1 ? 0 : index; i <= index; ++i) {
                if (i >= 0) {
                    emitWhole(i);
                }
            }
        } else if (fractionSeen < fraction.size()) {
            out += fraction[fractionSeen++];
        }
    }
    return out;
}

} // namespace

std::string CustomFormat(const FormatArgument& value, std::string_view format) {
    const Decimal number = ToDecimal(value);
    const std::vector<std::string_view> sections = Sections(format);
    // A second section is for negative values and shows no sign of its own; a third is for zero.
    std::size_t chosen = 0;
    if (number.IsZero() && sections.size() > 2) {
        chosen = 2;
    } else if (number.negative && !number.IsZero() && sections.size() > 1) {
        chosen = 1;
    }
    // An empty section falls back to the first, which also brings the sign back: -5 under "0;" is
    // "-5".
    if (sections[chosen].empty()) {
        chosen = 0;
    }
    return Apply(Parse(sections[chosen]), number, chosen == 0);
}

} // namespace Axle::Detail
