#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

/// A length of time in ticks of 100 ns, positive or negative.
class TimeSpan {
public:
    static constexpr std::int64_t k_ticksPerMillisecond = 10'000;
    static constexpr std::int64_t k_ticksPerSecond = 1000 * k_ticksPerMillisecond;
    static constexpr std::int64_t k_ticksPerMinute = 60 * k_ticksPerSecond;
    static constexpr std::int64_t k_ticksPerHour = 60 * k_ticksPerMinute;
    static constexpr std::int64_t k_ticksPerDay = 24 * k_ticksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// These round to the nearest tick and saturate.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    double TotalMilliseconds() const { return static_cast<double>(m_ticks) / k_ticksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / k_ticksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(m_ticks) / k_ticksPerMinute; }
    double TotalHours() const { return static_cast<double>(m_ticks) / k_ticksPerHour; }
    double TotalDays() const { return static_cast<double>(m_ticks) / k_ticksPerDay; }
    /// The parts of the span, each with the span's sign.
    int Days() const { return static_cast<int>(m_ticks / k_ticksPerDay); }
    int Hours() const { return static_cast<int>(m_ticks / k_ticksPerHour % 24); }
    int Minutes() const { return static_cast<int>(m_ticks / k_ticksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(m_ticks / k_ticksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(m_ticks / k_ticksPerMillisecond % 1000); }

    /// "[-][d.]hh:mm:ss[.fffffff]": days only when there are any, the fraction only when it is not zero.
    std::string Text() const;
    static std::optional<TimeSpan> Parse(std::string_view text);

    /// Sums saturate rather than overflow.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}

    std::int64_t m_ticks = 0;
};

/// A moment in UTC, in ticks of 100 ns since 0001-01-01 00:00:00, up to the end of 9999-12-31.
class DateTime {
public:
    static constexpr std::int64_t k_maxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t k_unixEpochTicks = 621'355'968'000'000'000;

    /// The least moment, 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    /// Clamped to the range.
    static DateTime FromTicks(std::int64_t ticks);
    /// Nothing for a date or time that does not exist.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0);
    /// Seconds since 1970-01-01 00:00:00 UTC, truncated to the tick.
    static DateTime FromUnixSeconds(double seconds);
    static DateTime Max() { return FromTicks(k_maxTicks); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    double UnixSeconds() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / TimeSpan::k_ticksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TimeSpan::k_ticksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_ticks / TimeSpan::k_ticksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_ticks / TimeSpan::k_ticksPerMillisecond % 1000); }
    /// 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;
    /// Midnight of the same day.
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::k_ticksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(m_ticks % TimeSpan::k_ticksPerDay); }

    /// "2026-12-28 22:35:38", to the second.
    std::string Text() const;
    /// "2026-12-28T22:35:38.0000000Z", to the tick.
    std::string IsoText() const;
    /// Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and ISO 8601 with "T", a fraction of up to seven digits and "Z"
    /// or an offset such as "+02:00", which is taken away to give UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    /// Saturates at the ends of the range.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(m_ticks - other.m_ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : m_ticks(ticks) {}

    std::int64_t m_ticks = 0;
};

} // namespace Axle
