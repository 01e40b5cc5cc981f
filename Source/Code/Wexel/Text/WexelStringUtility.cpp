#include "Code/Wexel/Text/WexelStringUtility.h"

#include <vector>

namespace Axle {

namespace {

/// The key whose "{key}" starts the text at `at`, in map order; null when none does. Scanning with this matches as
/// the expression "(\{" + the escaped keys joined with "}|\{" + "})" would, without building one per call.
const std::pair<const std::string, std::string>* PlaceholderAt(std::string_view text, std::size_t at,
                                                               const WexelStringUtility::Replacements& replacements) {
    if (text[at] != '{') {
        return nullptr;
    }
    for (const auto& entry : replacements) {
        const std::string_view key = entry.first;
        if (text.substr(at + 1, key.size()) == key && text.substr(at + 1 + key.size(), 1) == "}") {
            return &entry;
        }
    }
    return nullptr;
}

// A marker is what the expression "\{([a-zA-z]+)\?}" matches: its name is one or more characters from 'A' to 'z'
// in character order, which takes in "[\]^_`" as well as the letters.
bool IsMarkerCharacter(char c) {
    return c >= 'A' && c <= 'z';
}

/// The length of the "{name?}" marker at `at`, and its name; zero when there is none.
std::size_t MarkerAt(std::string_view text, std::size_t at, std::string_view& name) {
    if (text[at] != '{') {
        return 0;
    }
    std::size_t end = at + 1;
    while (end < text.size() && IsMarkerCharacter(text[end])) {
        ++end;
    }
    if (end == at + 1 || text.substr(end, 2) != "?}") {
        return 0;
    }
    name = text.substr(at + 1, end - at - 1);
    return end + 2 - at;
}

/// The text cut at its markers: piece, marker name, piece, marker name, ..., piece.
std::vector<std::string_view> SplitAtMarkers(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t pieceStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::string_view name;
        if (const std::size_t length = MarkerAt(text, at, name)) {
            pieces.push_back(text.substr(pieceStart, at - pieceStart));
            pieces.push_back(name);
            at += length;
            pieceStart = at;
        } else {
            ++at;
        }
    }
    pieces.push_back(text.substr(pieceStart));
    return pieces;
}

} // namespace

std::string WexelStringUtility::NamedStringReplacement(std::string_view sFormat, const Replacements& replacements) {
    std::string result;
    result.reserve(sFormat.size());
    for (std::size_t at = 0; at < sFormat.size();) {
        if (const auto* entry = PlaceholderAt(sFormat, at, replacements)) {
            result += entry->second;
            at += entry->first.size() + 2;
        } else {
            result += sFormat[at++];
        }
    }
    return result;
}

std::string WexelStringUtility::NamedStringPredicatedReplacement(std::string_view sFormat,
                                                                 const Replacements& replacements) {
    const std::string replaced = NamedStringReplacement(sFormat, replacements);
    const std::vector<std::string_view> pieces = SplitAtMarkers(replaced);
    std::string result;
    for (std::size_t position = 0; position < pieces.size(); ++position) {
        // Positions 4k are plain text; 4k + 2 hangs on the marker at 4k + 1. Names are never output, and the
        // closing markers at 4k + 3 decide nothing.
        const bool kept = position % 4 == 0 || (position % 4 == 2 && replacements.contains(pieces[position - 1]));
        if (kept) {
            result += pieces[position];
        }
    }
    return result;
}

} // namespace Axle
