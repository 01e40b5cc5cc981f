/*
 * Reads, prints and orders dotted version numbers held as a list of ints. Parse fills the list
 * part by part and gives nullopt for malformed text, Text joins it again, and the ordering walks
 * two lists side by side.
 */
#include "Engine/Base/Version.h"

#include <charconv>

namespace Axle {
namespace {

constexpr std::size_t k_fewestParts = 2;
constexpr std::size_t k_mostParts = 4;

} // namespace

std::optional<Version> Version::Parse(std::string_view text) {
    Version version;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // An overflowing part is refused through `error`, and the empty last part of "2." by the
        // check for emptiness.
        int number = 0;
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // Digits only: no sign, no blanks, nothing after.
        if (part.empty() || part.front() == '-' || error != std::errc() || stop != part.data() + part.size()) {
            return std::nullopt;
        }
        version.m_parts.push_back(number);
        if (dot == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    if (version.m_parts.size() < k_fewestParts || version.m_parts.size() > k_mostParts) {
        return std::nullopt;
    }
    return version;
}

std::string Version::Text() const {
    std::string text;
    for (const int part : m_parts) {
        // Leading zeros are not kept: "1.02" parses to 1 and 2 and prints as "1.2".
        text += (text.empty() ? "" : ".") + std::to_string(part);
    }
    return text;
}

std::strong_ordering Version::operator<=>(const Version& other) const {
    for (std::size_t i = 0; i < std::max(m_parts.size(), other.m_parts.size()); ++i) {
        // Parse admits no negative part, so -1 sorts a missing part below even 0.
        const int mine = i < m_parts.size() ? m_parts[i] : -1;
        const int theirs = i < other.m_parts.size() ? other.m_parts[i] : -1;
        if (mine != theirs) {
            return mine <=> theirs;
        }
    }
    return std::strong_ordering::equal;
}

} // namespace Axle
