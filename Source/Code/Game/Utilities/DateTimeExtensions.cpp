#include "Code/Game/Utilities/DateTimeExtensions.h"

#include <algorithm>
#include <cmath>

namespace Axle {

double DateTimeExtensions::WexelToUnixTimestamp(DateTime dateTime) {
    return static_cast<double>(dateTime.Ticks() - DateTime::k_unixEpochTicks) /
           static_cast<double>(TimeSpan::k_ticksPerSecond);
}

DateTime DateTimeExtensions::WexelUnixTimestampToDateTime(double seconds) {
    // Kept inside the calendar before the cast, which would be undefined for a value past 64 bits.
    constexpr auto k_first = static_cast<double>(-DateTime::k_unixEpochTicks);
    constexpr auto k_last = static_cast<double>(DateTime::k_maxTicks - DateTime::k_unixEpochTicks);
    const double ticks = std::trunc(seconds * static_cast<double>(TimeSpan::k_ticksPerSecond));
    const double inside = std::isnan(ticks) ? 0.0 : std::clamp(ticks, k_first, k_last);
    return DateTime::FromTicks(DateTime::k_unixEpochTicks + static_cast<std::int64_t>(inside));
}

} // namespace Axle
