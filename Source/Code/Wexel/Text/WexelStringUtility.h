#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Axle {

/// Fills named placeholders into texts, such as the "{name}" of a localised line.
class WexelStringUtility {
public:
    using Replacements = std::map<std::string, std::string, std::less<>>;

    /// Each "{key}" of a key in the map becomes its value, in one left-to-right pass: an inserted value is not
    /// scanned again. Other braces stay. Keys match exactly.
    static std::string NamedStringReplacement(std::string_view sFormat, const Replacements& replacements);

    /// NamedStringReplacement, then optional sections: in "A{x?}B{x?}C" the text B between a marker and the next
    /// one stays only when x is a key of the map, whatever its value. Markers themselves are dropped. Counting the
    /// pieces between markers from 0, only the odd ones are optional, each on the name of the marker before it.
    static std::string NamedStringPredicatedReplacement(std::string_view sFormat, const Replacements& replacements);
};

} // namespace Axle
