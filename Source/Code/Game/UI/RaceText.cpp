/*
 * Turns race times and distances into display text, with unusable numbers read as zero.
 */
#include "Code/Game/UI/RaceText.h"

#include <fmt/format.h>

#include <cmath>

namespace Axle::RaceText {

std::string Time(float seconds, int decimals) {
    const std::int64_t scale = decimals >= 2 ? 100 : 10;
    const double kept = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    // Whole units make the split exact: 83.47 s with two decimals is 8347 units, 1 minute of 6000
    // and a rest of 2347, so "1:23.47".
    const auto units = static_cast<std::int64_t>(std::llround(kept * static_cast<double>(scale)));
    const std::int64_t minutes = units / (60 * scale);
    const std::int64_t rest = units % (60 * scale);
    return decimals >= 2 ? fmt::format("{}:{:02}.{:02}", minutes, rest / scale, rest % scale)
                         : fmt::format("{}:{:02}.{}", minutes, rest / scale, rest % scale);
}

std::string Metres(float metres) {
    // Casting an infinite or NaN value to an integer is undefined, so it becomes 0 first.
    const float kept = std::isfinite(metres) ? metres : 0.0f;
    return fmt::format("{}m", static_cast<std::int64_t>(kept));
}

std::string Clock(float seconds) {
    return fmt::format("{:.1f}", std::isfinite(seconds) ? seconds : 0.0f);
}

} // namespace Axle::RaceText
