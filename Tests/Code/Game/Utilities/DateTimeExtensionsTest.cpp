/*
 * Converts between Unix seconds and calendar times and checks fractions, times before 1970 and
 * values far out of range.
 */
#include "Code/Game/Utilities/DateTimeExtensions.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

TEST(DateTimeExtensionsTest, UnixSecondsKeepTheirFractionBothWays) {
    EXPECT_DOUBLE_EQ(DateTimeExtensions::WexelToUnixTimestamp(*DateTime::FromParts(1970, 1, 1, 0, 0, 1)), 1.0);
    EXPECT_EQ(DateTimeExtensions::WexelUnixTimestampToDateTime(1.5), *DateTime::FromParts(1970, 1, 1, 0, 0, 1, 500));
    EXPECT_DOUBLE_EQ(DateTimeExtensions::WexelToUnixTimestamp(*DateTime::FromParts(1969, 12, 31, 23, 59, 59)), -1.0);
}

TEST(DateTimeExtensionsTest, TicksAreTruncatedTowardZero) {
    // 0.00000019 seconds is 1.9 ticks, which is cut to 1. The negative twin gives -1, where
    // rounding down would give -2.
    EXPECT_EQ(DateTimeExtensions::WexelUnixTimestampToDateTime(0.00000019).Ticks(), DateTime::k_unixEpochTicks + 1);
    EXPECT_EQ(DateTimeExtensions::WexelUnixTimestampToDateTime(-0.00000019).Ticks(), DateTime::k_unixEpochTicks - 1);
}

TEST(DateTimeExtensionsTest, StampsBeyondTheCalendarStayInsideIt) {
    // Stamps too large for the tick count are held at the calendar's ends instead of overflowing.
    EXPECT_EQ(DateTimeExtensions::WexelUnixTimestampToDateTime(1e300), DateTime::Max());
    EXPECT_EQ(DateTimeExtensions::WexelUnixTimestampToDateTime(-1e300), DateTime());
}

} // namespace
} // namespace Axle
