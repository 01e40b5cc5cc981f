#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Axle {

/// The pieces between the separators, empty ones included: "a,,b" gives "a", "" and "b", and "" gives one empty
/// piece. Separators are single bytes, so a UTF-8 text splits safely at ASCII ones.
std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators);

inline std::vector<std::string> SplitAt(std::string_view text, char separator) {
    return SplitAtAny(text, std::string_view(&separator, 1));
}

} // namespace Axle
