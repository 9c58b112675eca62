#pragma once
// A local calendar date and time of day to the second, without a time zone: the form in which the
// game stores every point in time (booster use times, offer end times, gift dates).
//
// The calendar is the proleptic Gregorian one, years 1 to 9999. Text is written in one fixed
// pattern, "yyyy-MM-dd HH:mm:ss" (for example "2026-12-23 07:15:43"), which Parse reads back to the
// second. Because texts can arrive from other devices, Parse also accepts the other common local
// patterns (see Parse).

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..days in the month
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..59

    // The smallest date-time, 0001-01-01 00:00:00 (also the value of a default DateTime).
    static constexpr DateTime MinValue() { return {}; }
    // The largest date-time, 9999-12-31 23:59:59.
    static constexpr DateTime MaxValue() { return {9999, 12, 31, 23, 59, 59}; }

    // A checked date-time: nullopt for an impossible one (February 30, hour 24, year 0...).
    static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                        int second = 0);
    bool IsValid() const;
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Seconds since 0001-01-01 00:00:00. FromSeconds clamps to MinValue..MaxValue.
    long long ToSeconds() const;
    static DateTime FromSeconds(long long seconds);
    // Seconds since 1970-01-01 00:00:00 on the same (zone-less) calendar.
    long long ToUnixSeconds() const;
    static DateTime FromUnixSeconds(long long seconds);

    // Shifted copies; the result is clamped to MinValue..MaxValue.
    DateTime AddSeconds(long long seconds) const;
    DateTime AddMinutes(long long minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddHours(long long hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(long long days) const { return AddSeconds(days * 86400); }
    // this - earlier, in seconds (negative when `earlier` is later).
    long long SecondsSince(const DateTime& earlier) const { return ToSeconds() - earlier.ToSeconds(); }

    // Midnight of the same day.
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    // 1 for January 1 up to 365 or 366 for December 31.
    int DayOfYear() const;
    // Days since 0001-01-01 (that day is 0).
    long long DayNumber() const;
    // Whole calendar days from `earlier`'s date to this date (times of day are ignored).
    long long CalendarDaysSince(const DateTime& earlier) const { return DayNumber() - earlier.DayNumber(); }
    // This date is the calendar day right after `earlier`'s date (also across month and year ends).
    bool IsNextCalendarDayAfter(const DateTime& earlier) const { return CalendarDaysSince(earlier) == 1; }
    bool IsSameCalendarDay(const DateTime& other) const { return CalendarDaysSince(other) == 0; }

    // The fixed storage pattern "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    // Formats with a pattern of the tokens yyyy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s and tt
    // (AM/PM); any other character is copied. For example Format("dd/MM/yyyy HH:mm:ss").
    std::string Format(std::string_view pattern) const;

    // Reads a local date-time text. Accepted (surrounding spaces ignored):
    //   "yyyy-MM-dd HH:mm:ss" (the stored form), "yyyy/MM/dd HH:mm:ss",
    //   ISO 8601 "yyyy-MM-ddTHH:mm:ss" with an optional fraction and zone suffix (both ignored),
    //   "M/d/yyyy h:mm:ss tt" (AM/PM), "dd/MM/yyyy HH:mm:ss" (a 24-hour time without AM/PM),
    //   "dd.MM.yyyy HH:mm:ss", and any of these dates alone (midnight).
    // A slash date with AM/PM is month first; without, day first. Each form has that one order and no
    // other: a text that is no date in it is refused (the game itself writes only the stored form, so
    // only texts from elsewhere can be in doubt). Seconds may be left out.
    // Anything else, or an impossible date or time, gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

    // Reads an HTTP date header ("Tue, 15 Nov 1994 08:12:31 GMT"), answering universal time.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
    friend constexpr bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace engine
