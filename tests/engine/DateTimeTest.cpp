/*
 * Checks calendar date-times without a time zone: formatting, parsing of several text forms,
 * arithmetic in seconds and days, HTTP dates, and a clock that gives the real time or an injected
 * one. Parsing and Make give an empty optional for anything impossible, while arithmetic clamps at
 * the ends of the supported range. The tests build their expected values with At and compare whole
 * values.
 */
#include "engine/platform/DateTime.h"
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace engine;

namespace {

// Dereferences the optional without a check, so it may only be given dates that exist; impossible
// ones go through DateTime::Make directly.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::Make(y, mo, d, h, mi, s);
}

TEST(DateTime, FormatsInTheStoredPatternAndReadsItBackToTheSecond) {
    // Covers a leap day and both ends of the range, years 1 and 9999, where padding to four digits
    // and the limits matter.
    for (const DateTime& dt : {At(2026, 12, 23, 7, 15, 43), At(2024, 2, 29, 23, 59, 59), At(1, 1, 1),
                               At(9999, 12, 31, 23, 59, 59), At(1970, 1, 1, 12, 0, 0)}) {
        SCOPED_TRACE(dt.ToString());
        EXPECT_EQ(DateTime::Parse(dt.ToString()), dt);
    }
    EXPECT_EQ(At(2026, 12, 23, 7, 15, 43).ToString(), "2026-12-23 07:15:43");
    EXPECT_EQ(At(2026, 3, 4, 0, 5, 6).Format("dd/MM/yyyy HH:mm:ss"), "04/03/2026 00:05:06");
    // Single letters print without padding, and hour 0 prints as 12 on the 12-hour clock.
    EXPECT_EQ(At(2026, 3, 4, 0, 5, 6).Format("M/d/yyyy h:mm:ss tt"), "3/4/2026 12:05:06 AM");
    EXPECT_EQ(At(2026, 3, 4, 13, 5, 6).Format("h tt"), "1 PM");
}

TEST(DateTime, ParsesTheCommonPatternsOfOtherDevices) {
    const DateTime expected = At(2026, 12, 23, 19, 15, 43);
    // All of these give the same value: fractions of a second are dropped and zone offsets are not
    // applied, so 19:15:43.5+01:00 stays 19:15:43 and does not become 18:15:43.
    for (const char* text :
         {"2026-12-23 19:15:43", "2026/12/23 19:15:43", "12/23/2026 7:15:43 PM", "12/23/2026 7:15:43 pm",
          "23/12/2026 19:15:43", "23.12.2026 19:15:43", "2026-12-23T19:15:43", "2026-12-23T19:15:43.1234567",
          "2026-12-23T19:15:43Z", "2026-12-23T19:15:43.5+01:00", "2026-12-23T19:15:43-0500",
          "  2026-12-23 19:15:43 "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateTime::Parse(text), expected);
    }
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Twelve is the special hour: 12 AM becomes 0, and 12:30 PM stays 12 where adding 12 would
    // give 24. Dates with dots are read day first, so 2.1.2026 is 2 January.
    for (const Case& c : {Case{"1/2/2026 12:00:00 AM", At(2026, 1, 2, 0, 0, 0)},   // midnight
                          Case{"1/2/2026 12:30:00 PM", At(2026, 1, 2, 12, 30, 0)}, // noon
                          Case{"01/02/2026 08:00:00", At(2026, 2, 1, 8, 0, 0)},    // day first without AM/PM
                          Case{"2026-01-02", At(2026, 1, 2)},                      // a date alone is midnight
                          Case{"2.1.2026 8:05", At(2026, 1, 2, 8, 5, 0)}}) {       // seconds left out
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::Parse(c.text), c.expected);
    }
}

// Each form has one order, whatever the numbers: day first without AM/PM, so the second text of the
// pair is refused instead of being read month first because day first is impossible.
TEST(DateTime, SlashDatesWithoutMeridiemAreAlwaysDayFirst) {
    // Possible in either order, so only the rule decides: 3 October, not 10 March.
    EXPECT_EQ(DateTime::Parse("03/10/2026 14:00:00"), At(2026, 10, 3, 14, 0, 0));
    EXPECT_EQ(DateTime::Parse("12/31/2026 14:00:00"), std::nullopt);
    EXPECT_EQ(DateTime::Parse("31/12/2026 14:00:00"), At(2026, 12, 31, 14, 0, 0));
    // With AM or PM the month comes first, and 2 PM becomes 2 + 12 = 14.
    EXPECT_EQ(DateTime::Parse("12/31/2026 2:00:00 PM"), At(2026, 12, 31, 14, 0, 0));
    EXPECT_EQ(DateTime::Parse("31/12/2026 2:00:00 PM"), std::nullopt);
}

TEST(DateTime, RejectsImpossibleAndMalformedTexts) {
    // Besides impossible days and times, this covers mixed separators, trailing text, a minute
    // without its colon, and hours 13 and 0 next to AM or PM, which run from 1 to 12. An offset is
    // checked even though it is not applied, so +99:00 spoils the text.
    for (const char* text :
         {"", "now", "2026-02-30 10:00:00", "2025-02-29 10:00:00", "2026-12-23 25:00:00",
          "2026-12-23 24:00:00", "2026-12-23 10:60:00", "2026-12-23 10:00:60", "2026-13-01 10:00:00",
          "0000-01-01 00:00:00", "2026-12-23 10:00:00 extra", "2026-12/23 10:00:00", "13/13/2026 10:00:00",
          "2/30/2026 1:00:00 PM", "12/23/2026 13:00:00 PM", "12/23/2026 0:00:00 AM",
          "2026-12-23T10:00:00+99:00", "99999-01-01 00:00:00", "2026-12-23 1000:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateTime::Parse(text), std::nullopt);
    }
    EXPECT_EQ(DateTime::Make(2026, 2, 29), std::nullopt);
    EXPECT_TRUE(DateTime::Make(2000, 2, 29).has_value()); // divisible by 400
    EXPECT_EQ(DateTime::Make(1900, 2, 29), std::nullopt); // divisible by 100 only
}

TEST(DateTime, CountsSecondsAndCalendarDays) {
    EXPECT_EQ(At(1970, 1, 1).ToUnixSeconds(), 0);
    // 19675 whole days make 1699920000 seconds; the remaining 80000 are 22 h 13 min 20 s.
    EXPECT_EQ(DateTime::FromUnixSeconds(1700000000), At(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime::FromSeconds(At(2024, 2, 29, 1, 2, 3).ToSeconds()), At(2024, 2, 29, 1, 2, 3));

    // One hour reaches 29 February, which 2024 has, and the other 24 reach midnight of 1 March.
    EXPECT_EQ(At(2024, 2, 28, 23, 0, 0).AddHours(25), At(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(At(2026, 12, 31, 23, 59, 59).AddSeconds(1), At(2027, 1, 1));
    EXPECT_EQ(At(2026, 3, 1).AddDays(-1), At(2026, 2, 28));
    EXPECT_EQ(At(2026, 1, 1).AddHours(72).SecondsSince(At(2026, 1, 1)), 72 * 3600);
    EXPECT_EQ(At(1, 1, 1).AddSeconds(-5), DateTime::MinValue()); // clamped, never an invalid value
    // A trillion days is far past year 9999 but, at 8.64e16 seconds, still fits in 64 bits.
    EXPECT_EQ(At(9999, 12, 31).AddDays(1000000000000LL), DateTime::MaxValue());
    EXPECT_LT(At(2026, 1, 1, 0, 0, 1), At(2026, 1, 1, 0, 0, 2));
    EXPECT_LT(At(2025, 12, 31, 23, 59, 59), At(2026, 1, 1));

    EXPECT_EQ(At(2024, 12, 31).DayOfYear(), 366);
    // 31 days of January, 28 of February and 1 of March.
    EXPECT_EQ(At(2025, 3, 1).DayOfYear(), 60);
    // Calendar dates count here, not elapsed time: these two are 61 seconds apart, while the 22
    // hours within one day below do not qualify, and neither does a gap of two days.
    EXPECT_TRUE(At(2027, 1, 1, 0, 0, 1).IsNextCalendarDayAfter(At(2026, 12, 31, 23, 59, 0)));
    EXPECT_TRUE(At(2024, 3, 1).IsNextCalendarDayAfter(At(2024, 2, 29, 8, 0, 0)));
    EXPECT_FALSE(At(2026, 5, 3, 23, 0, 0).IsNextCalendarDayAfter(At(2026, 5, 3, 1, 0, 0)));
    EXPECT_FALSE(At(2026, 5, 5).IsNextCalendarDayAfter(At(2026, 5, 3)));
    EXPECT_EQ(At(2026, 5, 5, 13, 0, 0).Date(), At(2026, 5, 5));
}

TEST(DateTime, ReadsHttpDates) {
    EXPECT_EQ(DateTime::ParseHttpDate("Tue, 15 Nov 1994 08:12:31 GMT"), At(1994, 11, 15, 8, 12, 31));
    // A one-digit day is accepted, but a zone other than GMT is not, as the PST text below shows.
    EXPECT_EQ(DateTime::ParseHttpDate("Sun, 6 Nov 1994 08:49:37 GMT"), At(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(DateTime::ParseHttpDate("Tue, 31 Feb 1994 08:12:31 GMT"), std::nullopt);
    EXPECT_EQ(DateTime::ParseHttpDate("Tue, 15 Nov 1994 08:12:31 PST"), std::nullopt);
    EXPECT_EQ(DateTime::ParseHttpDate("yesterday"), std::nullopt);
}

TEST(LocalClock, GivesTheLocalNowOrTheInjectedOne) {
    LocalClock clock;
    std::time_t before = std::time(nullptr);
    DateTime utc = clock.UtcNow();
    // The system time was read just before the clock, so a second may tick over in between; hence
    // the tolerance of 2.
    EXPECT_LE(std::abs(utc.ToUnixSeconds() - static_cast<long long>(before)), 2);
    std::tm local{};
    localtime_r(&before, &local);
    // std::tm counts years from 1900 and months from 0, so both are shifted before At gets them.
    EXPECT_LE(std::abs(clock.Now().SecondsSince(At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                   local.tm_hour, local.tm_min, local.tm_sec))),
              2);

    DateTime fake = At(2030, 6, 1, 12, 0, 0);
    // Captures fake by reference, so the change made to it below reaches the clock without setting
    // the override again.
    clock.SetOverride([&] { return fake; });
    EXPECT_EQ(clock.Now(), fake);
    fake = fake.AddDays(1); // the override is asked each time
    EXPECT_EQ(clock.Now(), At(2030, 6, 2, 12, 0, 0));
    // The override stands in for UTC as well, with no zone difference applied.
    EXPECT_EQ(clock.UtcNow(), clock.Now());
    clock.ClearOverride();
    EXPECT_FALSE(clock.HasOverride());
    EXPECT_LT(clock.Now(), At(2030, 1, 1));
}

} // namespace
