#pragma once

#include <cstdint>
#include <string>

namespace Axle::RaceText {

/// "m:ss.d" (one decimal) or "m:ss.dd" (two). The time is rounded to the shown decimals before it is split, so
/// 59.96 s reads "1:00.0", never "0:60.0". Negative and endless times read as zero.
std::string Time(float seconds, int decimals);
/// Whole metres followed by "m": the distance cut towards zero.
std::string Metres(float metres);
/// The time with one decimal and no minutes ("12.3"), as the race clock shows it.
std::string Clock(float seconds);

} // namespace Axle::RaceText
