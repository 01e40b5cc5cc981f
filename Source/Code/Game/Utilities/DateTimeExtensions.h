#pragma once

#include "Engine/Base/DateTime.h"

/// Date-times to Unix time stamps and back. Date-times are UTC throughout this game.
namespace Axle::DateTimeExtensions {

/// Seconds since 1970-01-01 00:00:00 UTC, with the fraction of the ticks.
double WexelToUnixTimestamp(DateTime dateTime);
/// The moment that many seconds after the epoch, truncated toward zero to the tick.
DateTime WexelUnixTimestampToDateTime(double seconds);

} // namespace Axle::DateTimeExtensions
