#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers and booleans as the game writes and reads them in saves, payloads and texts. Never the process's locale:
// the point is always ".", and there is no grouping.
namespace Axle {

/// "True" or "False".
std::string BoolText(bool value);
/// At most 7 significant digits: the shortest text that reads back as the same float when there is one, else the
/// nearest 7 digits. Scientific from 1E+07 up and from 1E-05 down. Non-finite values are "Infinity", "-Infinity",
/// "NaN".
std::string FloatText(float value);
/// The shortest text that reads back as the same double; scientific from 1E+15 up and from 1E-05 down.
std::string DoubleText(double value);

/// The whole text as a number, blanks around it allowed; nothing for anything else or a value out of range.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
/// Also reads "Infinity", "-Infinity" and "NaN". A value beyond the float's range gives nothing.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

} // namespace Axle
