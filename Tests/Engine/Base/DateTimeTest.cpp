/*
 * Checks the value types for moments, spans, identifiers and versions, largely by turning text
 * into a value and back. DateTime and TimeSpan count in ticks of 100 nanoseconds, which is why
 * their written fractions have seven digits. Parse gives nullopt for text it refuses, and so does
 * FromParts for a date that does not exist, so the tests dereference a result directly where the
 * input is meant to be accepted.
 */
#include "Engine/Base/DateTime.h"

#include "Engine/Base/Guid.h"
#include "Engine/Base/Version.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace Axle {
namespace {

TEST(DateTime, PartsTicksAndTextAgree) {
    const DateTime moment = *DateTime::FromParts(2026, 12, 28, 22, 35, 38, 250);
    EXPECT_EQ(moment.Text(), "2026-12-28 22:35:38");
    // 250 ms are 2,500,000 ticks, written with their trailing zeros so that the fraction keeps its
    // seven digits.
    EXPECT_EQ(moment.IsoText(), "2026-12-28T22:35:38.2500000Z");
    EXPECT_EQ(moment.Year(), 2026);
    EXPECT_EQ(moment.Month(), 12);
    EXPECT_EQ(moment.Day(), 28);
    EXPECT_EQ(moment.Millisecond(), 250);
    EXPECT_EQ(moment.DayOfWeek(), 1); // a Monday
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks(), DateTime::k_unixEpochTicks);
    EXPECT_EQ(DateTime().Text(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::Max().IsoText(), "9999-12-31T23:59:59.9999999Z");
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29)->Text(), "2024-02-29 00:00:00");
    EXPECT_EQ(DateTime::FromParts(2023, 2, 29), std::nullopt);
    // A century year is a leap year only when 400 divides it, so 1900 has no 29 February.
    EXPECT_EQ(DateTime::FromParts(1900, 2, 29), std::nullopt);
    EXPECT_EQ(DateTime::FromParts(2026, 13, 1), std::nullopt);
}

TEST(DateTime, ParsesItsTextsAndIsoForms) {
    const DateTime moment = *DateTime::FromParts(2026, 12, 28, 22, 35, 38);
    EXPECT_EQ(DateTime::Parse("2026-12-28 22:35:38"), moment);
    EXPECT_EQ(DateTime::Parse("2026-12-28T22:35:38Z"), moment);
    // The offset is taken away to reach UTC: 00:35:38 minus 2 hours is 22:35:38 on the day before,
    // and 17:05:38 plus 5:30 gives the same moment.
    EXPECT_EQ(DateTime::Parse("2026-12-29T00:35:38+02:00"), moment);
    EXPECT_EQ(DateTime::Parse("2026-12-28T17:05:38-0530"), moment);
    EXPECT_EQ(DateTime::Parse("2026-12-28"), moment.Date());
    EXPECT_EQ(DateTime::Parse("2026-12-28T22:35:38.1234567Z")->Ticks(), moment.Ticks() + 1'234'567);
    EXPECT_EQ(DateTime::Parse("2026-12-28T22:35:38.5Z")->Millisecond(), 500);
    const DateTime precise = moment + TimeSpan::FromTicks(42);
    EXPECT_EQ(DateTime::Parse(precise.IsoText()), precise);
    // The text with +01:00 is well formed but would lie an hour before the first moment a DateTime
    // can hold.
    for (const std::string_view bad : {"", "2026-12-28 22:35", "2026-12-28X22:35:38", "2026-12-28 25:00:00",
                                       "2026-02-30", "2026-12-28T22:35:38.12345678Z", "2026-12-28T22:35:38+2",
                                       "0001-01-01T00:00:00+01:00", "26-12-28", "2026-12-28 22:35:38 "}) {
        EXPECT_EQ(DateTime::Parse(bad), std::nullopt) << bad;
    }
}

TEST(DateTime, AddsSpansComparesAndSaturates) {
    const DateTime start = *DateTime::FromParts(2026, 12, 31, 23, 0, 0);
    const DateTime later = start + TimeSpan::FromHours(2);
    EXPECT_EQ(later.Text(), "2027-01-01 01:00:00");
    EXPECT_LT(start, later);
    EXPECT_EQ((later - start).TotalMinutes(), 120.0);
    EXPECT_EQ(later - TimeSpan::FromHours(2), start);
    // A billion days is past what a TimeSpan can hold as well as past year 9999, so the conversion
    // and the sum both have to stop at a limit rather than wrap.
    EXPECT_EQ(start + TimeSpan::FromDays(1e9), DateTime::Max());
    EXPECT_EQ(start - TimeSpan::FromDays(1e9), DateTime());
    EXPECT_EQ(DateTime::FromUnixSeconds(1.5).IsoText(), "1970-01-01T00:00:01.5000000Z");
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1, 0, 0, 1)->UnixSeconds(), 1.0);
}

TEST(TimeSpan, TextShowsDaysAndFractionsOnlyWhenThereAreAny) {
    const std::pair<TimeSpan, std::string_view> cases[] = {
        {TimeSpan::FromSeconds(300), "00:05:00"},
        {TimeSpan::FromSeconds(90061.5), "1.01:01:01.5000000"},
        {TimeSpan::FromSeconds(-3725), "-01:02:05"},
        {TimeSpan(), "00:00:00"},
        {TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::min()), "-10675199.02:48:05.4775808"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(span.Text(), text);
        // The smallest span has no positive counterpart in 64 bits, so the trip back through Parse
        // is left out for it.
        if (span.Ticks() != std::numeric_limits<std::int64_t>::min()) {
            EXPECT_EQ(TimeSpan::Parse(text), span) << text;
        }
    }
    const TimeSpan span = TimeSpan::FromSeconds(3 * 3600 + 25 * 60 + 7.25);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 25);
    EXPECT_EQ(span.Seconds(), 7);
    EXPECT_EQ(span.Milliseconds(), 250);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 12307.25);
    EXPECT_EQ(TimeSpan::Parse("1:00:00"), std::nullopt);
    EXPECT_EQ(TimeSpan::Parse("00:60:00"), std::nullopt);
}

TEST(Guid, RandomOnesAreVersionFourAndRepeatForASeed) {
    std::mt19937_64 first(99);
    // Both generators start from the same seed and must be drawn from in step, one Guid from each
    // per round.
    std::mt19937_64 second(99);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const Guid guid = Guid::Random(first);
        EXPECT_EQ(guid, Guid::Random(second));
        const std::string text = guid.Text();
        ASSERT_EQ(text.size(), 36u);
        // Index 14 opens the third group and holds the version; index 19 opens the fourth, whose
        // top two bits are fixed at 10, leaving 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string_view("89ab").find(text[19]), std::string_view::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Guid, ParsesAndWritesBothForms) {
    const std::string_view text = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const std::optional<Guid> guid = Guid::Parse(text);
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->Text(), text);
    EXPECT_EQ(guid->Digits(), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(Guid::Parse("0F8FAD5BD9CB469FA16570867728950E"), guid);
    EXPECT_EQ(Guid::Parse("{0f8fad5b-d9cb-469f-a165-70867728950e}"), guid);
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid().Text(), "00000000-0000-0000-0000-000000000000");
    for (const std::string_view bad :
         {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd-9cb-469f-a165-70867728950e",
          "0f8fad5b-d9cb-469f-a165-70867728950g", "0f8fad5b d9cb 469f a165 70867728950e"}) {
        EXPECT_EQ(Guid::Parse(bad), std::nullopt) << bad;
    }
}

TEST(Version, ComparesPartByPartAsNumbers) {
    const char* ordered[] = {"1.9", "2.0", "2.0.0", "2.1", "2.1.0", "2.1.0.1", "2.10", "10.0"};
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(*Version::Parse(ordered[i]), *Version::Parse(ordered[i + 1])) << ordered[i];
    }
    EXPECT_EQ(*Version::Parse("2.01"), *Version::Parse("2.1"));
    EXPECT_EQ(Version::Parse("2.1.0")->Text(), "2.1.0");
    for (const std::string_view bad : {"", "2", "2.", ".2", "2..1", "2.a", "-1.0", "1.2.3.4.5", "2.0 ", "+2.0"}) {
        EXPECT_EQ(Version::Parse(bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace Axle
