/*
 * Does the arithmetic, reading and writing of time spans and UTC moments, both held as counts of
 * 100 ns ticks. Dates pass through day counts: the two civil functions count from 1970-01-01,
 * while a moment's ticks count from 0001-01-01, and k_daysBeforeUnixEpoch moves between the two.
 * Both Parse functions run a Scanner over the text, gather the fields first and check them
 * together afterwards. Text that does not fit gives nothing, while sums that leave the range stop
 * at its ends.
 */
#include "Engine/Base/DateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace Axle {
namespace {

constexpr std::int64_t k_daysBeforeUnixEpoch = 719'162; // from 0001-01-01 to 1970-01-01
// A tick is a ten-millionth of a second, so seven digits hold a fraction exactly.
constexpr int k_fractionDigits = 7;

struct CivilDate {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 in the proleptic Gregorian calendar, by eras of 400 years that repeat exactly.
constexpr std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years run from March here, so January and February belong to the year before. The leap day
    // then comes last and shifts no other month.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds towards zero, so negative years are lowered first to make it round
    // down.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<std::int64_t>(year - era * 400);
    // The months from March on repeat a pattern of 153 days in five months, which this division
    // reproduces. 1 May has shifted month 2: (153 * 2 + 2) / 5 = 61, the days of March and April.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146,097 days, and 719,468 days lie between 0000-03-01, where era 0 starts, and
    // 1970-01-01.
    return era * 146'097 + dayOfEra - 719'468;
}

// The inverse of DaysFromCivil. Day 0 becomes day 306 of the year that began in March 1969, which
// is shifted month 10, day 1: 1 January 1970.
constexpr CivilDate CivilFromDays(std::int64_t days) {
    days += 719'468;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the year. The last term
    // matters only for day 146,096, the leap day that closes an era: without it the result would
    // be year 400 instead of 399.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const auto month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0), month, day};
}

// Checked at compile time, because the conversions between ticks and dates rest on both fixed
// points.
static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(1, 1, 1) == -k_daysBeforeUnixEpoch);

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
constexpr int DaysInMonth(int year, int month) {
    constexpr int k_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : k_days[month - 1];
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

TimeSpan SpanOf(double amount, std::int64_t ticksPerUnit) {
    const double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
    // NaN compares false with both limits below and would reach the cast, so it becomes an empty
    // span here.
    if (std::isnan(ticks)) {
        return {};
    }
    // The greatest 64-bit integer rounds up to 2^63 as a double, one more than fits. Hence >= in
    // the test below: casting that value would be undefined.
    constexpr auto k_limit = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    return TimeSpan::FromTicks(ticks >= k_limit    ? std::numeric_limits<std::int64_t>::max()
                               : ticks <= -k_limit ? std::numeric_limits<std::int64_t>::min()
                                                   : static_cast<std::int64_t>(ticks));
}

// Reads fixed-width fields off the front of a text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    // Takes exactly count digits, or nothing at all. A failed read leaves the text where it was,
    // so callers can go on reading and test the results at the end.
    std::optional<int> Digits(std::size_t count) {
        if (m_text.size() < count) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (m_text[i] < '0' || m_text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (m_text[i] - '0');
        }
        m_text.remove_prefix(count);
        return value;
    }

    /// Up to seven digits after a point, as ticks.
    std::optional<std::int64_t> Fraction() {
        std::size_t count = 0;
        std::int64_t ticks = 0;
        // Digits past the seventh are counted but not added, so a longer fraction is refused below
        // instead of being cut short.
        while (count < m_text.size() && m_text[count] >= '0' && m_text[count] <= '9') {
            if (count < k_fractionDigits) {
                ticks = ticks * 10 + (m_text[count] - '0');
            }
            ++count;
        }
        if (count == 0 || count > k_fractionDigits) {
            return std::nullopt;
        }
        // Fills up to seven places: "25" becomes 2,500,000 ticks, a quarter of a second.
        for (std::size_t i = count; i < k_fractionDigits; ++i) {
            ticks *= 10;
        }
        m_text.remove_prefix(count);
        return ticks;
    }

    bool Take(char c) {
        if (!m_text.starts_with(c)) {
            return false;
        }
        m_text.remove_prefix(1);
        return true;
    }

    bool AtEnd() const { return m_text.empty(); }
    // The '\0' at the end of the text matches neither sign in ZoneOffset, so a missing zone is
    // refused there.
    char Peek() const { return m_text.empty() ? '\0' : m_text.front(); }

private:
    std::string_view m_text;
};

// "Z", "+hh:mm", "-hh:mm" or "+hhmm", as the ticks to add to reach UTC.
std::optional<std::int64_t> ZoneOffset(Scanner& scan) {
    if (scan.Take('Z')) {
        return 0;
    }
    const char sign = scan.Peek();
    if (sign != '+' && sign != '-') {
        return std::nullopt;
    }
    scan.Take(sign);
    const std::optional<int> hours = scan.Digits(2);
    // The colon is optional, so the answer is not looked at.
    scan.Take(':');
    const std::optional<int> minutes = scan.Digits(2);
    if (!hours || !minutes || *hours > 14 || *minutes > 59) {
        return std::nullopt;
    }
    const std::int64_t offset = *hours * TimeSpan::k_ticksPerHour + *minutes * TimeSpan::k_ticksPerMinute;
    // The sign turns round, because local time ahead of UTC must be set back: 12:00+02:00 is 10:00
    // UTC.
    return sign == '+' ? -offset : offset;
}

} // namespace

// TimeSpan

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return SpanOf(milliseconds, k_ticksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return SpanOf(seconds, k_ticksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return SpanOf(minutes, k_ticksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return SpanOf(hours, k_ticksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return SpanOf(days, k_ticksPerDay);
}

std::string TimeSpan::Text() const {
    // The magnitude of the least span does not fit in its type, so the parts are taken one by one.
    const auto part = [this](std::int64_t unit, std::int64_t modulo) {
        // A remainder has the sign of the dividend, so each part of a negative span is negated by
        // itself, after division has made it small enough.
        const std::int64_t value = m_ticks / unit % modulo;
        return value < 0 ? -value : value;
    };
    std::string text = m_ticks < 0 ? "-" : "";
    // Days have no larger unit to wrap into; this modulus leaves the count as it is.
    if (const std::int64_t days = part(k_ticksPerDay, std::numeric_limits<std::int64_t>::max()); days != 0) {
        text += fmt::format("{}.", days);
    }
    text += fmt::format("{:02}:{:02}:{:02}", part(k_ticksPerHour, 24), part(k_ticksPerMinute, 60),
                        part(k_ticksPerSecond, 60));
    if (const std::int64_t fraction = part(1, k_ticksPerSecond); fraction != 0) {
        text += fmt::format(".{:07}", fraction);
    }
    return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative ? 1 : 0);
    std::int64_t days = 0;
    // A point before the first colon ends the days, a later one starts the fraction.
    // "1.02:03:04.5" has both: one day, and half a second.
    if (const std::size_t point = text.find('.'); point != std::string_view::npos && point < text.find(':')) {
        const auto [stop, error] = std::from_chars(text.data(), text.data() + point, days);
        // Reading must stop exactly at the point, so "1x.00:00:00" is refused.
        if (error != std::errc() || stop != text.data() + point || days > 10'675'199) {
            return std::nullopt;
        }
        text.remove_prefix(point + 1);
    }
    Scanner scan(text);
    const std::optional<int> hours = scan.Digits(2);
    const bool colon = scan.Take(':');
    const std::optional<int> minutes = scan.Digits(2);
    const bool secondColon = scan.Take(':');
    const std::optional<int> seconds = scan.Digits(2);
    // Starts at 0 and not empty, so a missing fraction is accepted while a malformed one still
    // fails the check below.
    std::optional<std::int64_t> fraction = 0;
    if (scan.Take('.')) {
        fraction = scan.Fraction();
    }
    // The tests for presence come first; the ranges are read from the optionals only once all of
    // them hold a value.
    if (!hours || !colon || !minutes || !secondColon || !seconds || !fraction || !scan.AtEnd() || *hours > 23 ||
        *minutes > 59 || *seconds > 59) {
        return std::nullopt;
    }
    const std::int64_t ticks = days * k_ticksPerDay + *hours * k_ticksPerHour + *minutes * k_ticksPerMinute +
                               *seconds * k_ticksPerSecond + *fraction;
    // The sign applies to the whole span, days and fraction included.
    return FromTicks(negative ? -ticks : ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return FromTicks(SaturatingAdd(m_ticks, other.m_ticks));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return *this + -other;
}

TimeSpan TimeSpan::operator-() const {
    // The least span has no positive counterpart in 64 bits, so it becomes the greatest.
    return FromTicks(m_ticks == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                                         : -m_ticks);
}

// DateTime

DateTime DateTime::FromTicks(std::int64_t ticks) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, k_maxTicks));
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // The month is tested before the day, since DaysInMonth must not be called with a month
    // outside 1 to 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        return std::nullopt;
    }
    // Moves the count to start at 0001-01-01. For 1970-01-01 it is 719,162 days, which in ticks is
    // k_unixEpochTicks.
    const std::int64_t days = DaysFromCivil(year, month, day) + k_daysBeforeUnixEpoch;
    return DateTime(days * TimeSpan::k_ticksPerDay + hour * TimeSpan::k_ticksPerHour +
                    minute * TimeSpan::k_ticksPerMinute + second * TimeSpan::k_ticksPerSecond +
                    millisecond * TimeSpan::k_ticksPerMillisecond);
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    const double ticks = std::trunc(seconds * static_cast<double>(TimeSpan::k_ticksPerSecond));
    if (std::isnan(ticks)) {
        // NaN gives the Unix epoch, not the least moment.
        return DateTime(k_unixEpochTicks);
    }
    // Clamps while still a double, as casting a value out of range is undefined. The upper limit
    // rounds up by one tick as a double, and FromTicks takes that tick off again.
    const double clamped =
        std::clamp(ticks, static_cast<double>(-k_unixEpochTicks), static_cast<double>(k_maxTicks - k_unixEpochTicks));
    return FromTicks(k_unixEpochTicks + static_cast<std::int64_t>(clamped));
}

double DateTime::UnixSeconds() const {
    return static_cast<double>(m_ticks - k_unixEpochTicks) / static_cast<double>(TimeSpan::k_ticksPerSecond);
}

// Ticks are not negative, so the division gives whole days since 0001-01-01; the subtraction makes
// them days since 1970-01-01, as CivilFromDays expects.
int DateTime::Year() const {
    return CivilFromDays(m_ticks / TimeSpan::k_ticksPerDay - k_daysBeforeUnixEpoch).year;
}

int DateTime::Month() const {
    return CivilFromDays(m_ticks / TimeSpan::k_ticksPerDay - k_daysBeforeUnixEpoch).month;
}

int DateTime::Day() const {
    return CivilFromDays(m_ticks / TimeSpan::k_ticksPerDay - k_daysBeforeUnixEpoch).day;
}

int DateTime::DayOfWeek() const {
    // Adding 1 makes day 0 a Monday when Sunday is 0. For 1970-01-01, 719,163 % 7 is 4, a
    // Thursday.
    return static_cast<int>((m_ticks / TimeSpan::k_ticksPerDay + 1) % 7); // 0001-01-01 was a Monday
}

std::string DateTime::Text() const {
    const CivilDate date = CivilFromDays(m_ticks / TimeSpan::k_ticksPerDay - k_daysBeforeUnixEpoch);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", date.year, date.month, date.day, Hour(), Minute(),
                       Second());
}

std::string DateTime::IsoText() const {
    std::string text = Text();
    // Index 10 is the space after the date, which has ten characters because years stay within 1
    // to 9999 and are padded to four digits.
    text[10] = 'T';
    return text + fmt::format(".{:07}Z", m_ticks % TimeSpan::k_ticksPerSecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Scanner scan(text);
    const std::optional<int> year = scan.Digits(4);
    const bool dash = scan.Take('-');
    const std::optional<int> month = scan.Digits(2);
    const bool secondDash = scan.Take('-');
    const std::optional<int> day = scan.Digits(2);
    if (!year || !dash || !month || !secondDash || !day) {
        return std::nullopt;
    }
    // A date alone means its midnight.
    if (scan.AtEnd()) {
        return FromParts(*year, *month, *day);
    }
    const bool iso = scan.Take('T');
    // From here on both separators are treated alike: a fraction and a zone may follow a space as
    // well.
    if (!iso && !scan.Take(' ')) {
        return std::nullopt;
    }
    const std::optional<int> hour = scan.Digits(2);
    const bool colon = scan.Take(':');
    const std::optional<int> minute = scan.Digits(2);
    const bool secondColon = scan.Take(':');
    const std::optional<int> second = scan.Digits(2);
    std::optional<std::int64_t> fraction = 0;
    if (scan.Take('.')) {
        fraction = scan.Fraction();
    }
    // Text without a zone is taken as UTC.
    std::optional<std::int64_t> offset = 0;
    if (!scan.AtEnd()) {
        offset = ZoneOffset(scan);
    }
    if (!hour || !colon || !minute || !secondColon || !second || !fraction || !offset || !scan.AtEnd()) {
        return std::nullopt;
    }
    // FromParts checks the ranges, so a date such as 30 February or an hour of 24 ends here.
    const std::optional<DateTime> moment = FromParts(*year, *month, *day, *hour, *minute, *second);
    if (!moment) {
        return std::nullopt;
    }
    const std::int64_t ticks = moment->m_ticks + *fraction + *offset;
    // The offset can carry a moment past either end: "0001-01-01T00:00:00+01:00" lies before the
    // first tick. Such text is refused, not clamped as in FromTicks.
    if (ticks < 0 || ticks > k_maxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks);
}

DateTime DateTime::operator+(TimeSpan span) const {
    // The sum must saturate before FromTicks clamps it. A moment plus the greatest span would
    // otherwise overflow 64 bits before the clamp could see it.
    return FromTicks(SaturatingAdd(m_ticks, span.Ticks()));
}

DateTime DateTime::operator-(TimeSpan span) const {
    return *this + -span;
}

} // namespace Axle
