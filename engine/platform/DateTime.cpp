/*
 * Converts calendar dates to counts of seconds and back, and reads and writes them as text. Day
 * numbers link the two sides: DaysFromCivil and CivilFromDays count from 1970-01-01, and kEpochDay
 * shifts that to the class's own zero, 0001-01-01. The parsers move a Cursor over the text, gather
 * plain numbers and leave most range checks to Build, which goes through HourOf and Make.
 * Arithmetic works in seconds and returns through FromSeconds, whose clamp holds results between
 * that zero and MaxValue. No time zone is stored or applied.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace engine {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian), after H. Hinnant's algorithm.
long long DaysFromCivil(long long y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day comes last. 1970-01-01 becomes y = 1969, era 4, yoe 369, doy 306 and doe 135080; 4
    // * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to round down: y = -1
    // gives era -1 and yoe 399, not era 0 and yoe -1.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before the n-th month after March: 0, 31, 61, 92 and
    // so on, following the pattern of 31 and 30 day months without a table.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct CivilDate {
    long long year;
    int month;
    int day;
};

// Undoes DaysFromCivil step by step; the two must keep the same March-based year and the same
// constants.
CivilDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for doe 146096 the sum is 146096 - 100 + 4 - 1 = 145999, which gives year 399; without
    // it, 146000 / 365 would give 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Turns the March-based year back into a calendar year: mp 10 and 11 are January and February,
    // which belong to the next one.
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Works out to -719162. It must stay above kUnixOffsetSeconds, which is initialised from it in
// order of definition.
const long long kEpochDay = DaysFromCivil(1, 1, 1); // day number of 0001-01-01 from 1970-01-01
const long long kUnixOffsetSeconds = -kEpochDay * 86400;

// A cursor over the text being parsed.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The NUL returned at the end matches none of the characters the parsers ask for, so Take
    // fails there without a check of its own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    bool TakeAny(std::string_view chars, char& which) {
        if (AtEnd() || chars.find(Peek()) == std::string_view::npos) return false;
        which = text_[pos_++];
        return true;
    }
    void SkipSpaces() {
        // The cast matters: the character functions are undefined for negative values, which plain
        // char can hold for non-ASCII bytes.
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek())))
            ++pos_;
    }
    // Reads minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& out) {
        // Digits past maxDigits stay for the next step: reading "2026" with a maximum of 2 gives
        // 20 and leaves "26", so a separator expected next is not found. On failure the digits
        // read are still consumed, and callers give up. maxDigits must not exceed 9, or value
        // could overflow.
        int value = 0, count = 0;
        while (count < maxDigits && !AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (text_[pos_++] - '0');
            ++count;
        }
        out = value;
        return count >= minDigits;
    }
    // The count of digits at the cursor.
    std::size_t DigitRun() const {
        std::size_t n = 0;
        while (pos_ + n < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + n])))
            ++n;
        return n;
    }
    // Case-insensitive word at the cursor.
    bool TakeWord(std::string_view word) {
        // A mismatch leaves the cursor where it was, so callers can try several words in turn. The
        // end of the word is not checked: "Mar" also matches the start of "March".
        if (text_.size() - pos_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) !=
                std::tolower(static_cast<unsigned char>(word[i])))
                return false;
        pos_ += word.size();
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
    bool hasMeridiem = false;
    bool pm = false;
};

// "H:mm[:ss[.fff]]" then an optional " AM"/" PM".
bool ParseTime(Cursor& c, TimeOfDay& t) {
    // Checks digit counts only; a minute of 75 gets through here and is refused later by IsValid.
    if (!c.Number(1, 2, t.hour) || !c.Take(':') || !c.Number(2, 2, t.minute)) return false;
    if (c.Take(':')) {
        if (!c.Number(2, 2, t.second)) return false;
        char mark = 0;
        if (c.TakeAny(".,", mark)) {
            int ignored = 0;
            if (!c.Number(1, 9, ignored)) return false;
            // Fractions are dropped, not rounded, so "10:20:30.999" is second 30. Longer runs are
            // consumed nine digits at a time to stay within an int.
            while (c.DigitRun() > 0)
                c.Number(1, 9, ignored);
        }
    }
    // Spaces are consumed even when no AM or PM follows, which brings ParseHttpDate straight to
    // its zone word.
    c.SkipSpaces();
    if (c.TakeWord("AM")) {
        t.hasMeridiem = true;
    } else if (c.TakeWord("PM")) {
        t.hasMeridiem = t.pm = true;
    }
    return true;
}

// An ISO 8601 zone suffix: "Z", "+hh", "+hh:mm" or "+hhmm". It is read and ignored.
bool SkipZone(Cursor& c) {
    // The clock time stays as written: "14:00:00+02:00" is kept as 14:00. A missing zone is
    // accepted too.
    if (c.Take('Z') || c.Take('z')) return true;
    char sign = 0;
    if (!c.TakeAny("+-", sign)) return true;
    int hours = 0, minutes = 0;
    if (!c.Number(2, 2, hours)) return false;
    c.Take(':');
    if (c.DigitRun() > 0 && !c.Number(2, 2, minutes)) return false;
    return hours <= 14 && minutes <= 59;
}

// Applies AM/PM: 12 AM is midnight and 12 PM noon; a 12-hour time must be 1 to 12.
std::optional<int> HourOf(const TimeOfDay& t) {
    // Without AM or PM the hour passes unchecked, and Make refuses anything above 23. With it, 3
    // PM is 3 + 12 = 15, and 13 PM is refused.
    if (!t.hasMeridiem) return t.hour;
    if (t.hour < 1 || t.hour > 12) return std::nullopt;
    return (t.hour % 12) + (t.pm ? 12 : 0);
}

std::optional<DateTime> Build(int year, int month, int day, const TimeOfDay& t) {
    std::optional<int> hour = HourOf(t);
    if (!hour) return std::nullopt;
    return DateTime::Make(year, month, day, *hour, t.minute, t.second);
}

// Year first: "yyyy-MM-dd", "yyyy/MM/dd", with " " or "T" and a time.
std::optional<DateTime> ParseYearFirst(Cursor& c) {
    int year = 0, month = 0, day = 0;
    char sep = 0, sep2 = 0;
    if (!c.Number(4, 4, year) || !c.TakeAny("-/", sep) || !c.Number(1, 2, month) || !c.TakeAny("-/", sep2) ||
        sep2 != sep || !c.Number(1, 2, day))
        return std::nullopt;
    // The defaults make a date without a time midnight.
    TimeOfDay t;
    if (!c.AtEnd()) {
        const bool iso = c.Take('T') || c.Take('t');
        if (!iso) {
            if (c.Peek() != ' ') return std::nullopt;
            c.SkipSpaces();
        }
        if (!ParseTime(c, t)) return std::nullopt;
        // Only the "T" form may carry a zone; after a space, as in "2026-03-10 14:00:00Z", the
        // leftover "Z" fails the end check below.
        if (iso && !t.hasMeridiem && !SkipZone(c)) return std::nullopt;
    }
    if (!c.AtEnd()) return std::nullopt;
    return Build(year, month, day, t);
}

// Year last: "M/d/yyyy" (with AM/PM), "dd/MM/yyyy", "dd.MM.yyyy", "dd-MM-yyyy", with a time.
std::optional<DateTime> ParseYearLast(Cursor& c) {
    int first = 0, second = 0, year = 0;
    char sep = 0, sep2 = 0;
    // Both separators must match and the year needs four digits, so "3/10-2026" and "3/10/26" are
    // refused.
    if (!c.Number(1, 2, first) || !c.TakeAny("/.-", sep) || !c.Number(1, 2, second) ||
        !c.TakeAny("/.-", sep2) || sep2 != sep || !c.Number(4, 4, year))
        return std::nullopt;
    TimeOfDay t;
    if (!c.AtEnd()) {
        if (c.Peek() != ' ') return std::nullopt;
        c.SkipSpaces();
        if (!ParseTime(c, t) || !c.AtEnd()) return std::nullopt;
    }
    // One order per form, never a guess from the numbers: a slash date with AM/PM is the US
    // month-first form, every other one here is day first. A text that is no date in its form's order
    // is unreadable, so "12/31/2026 14:00:00" is refused rather than read as 31 December while
    // "03/10/2026 14:00:00" is 3 October.
    const bool monthFirst = sep == '/' && t.hasMeridiem;
    const int month = monthFirst ? first : second;
    const int day = monthFirst ? second : first;
    return Build(year, month, day, t);
}

void AppendNumber(std::string& out, int value, int width) {
    char buf[16];
    // The width is a minimum: 3 at width 2 gives "03", and 12 at width 1 is still "12".
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    out += buf;
}

} // namespace

// Returns only real dates. Filling the fields directly skips this check, so such a value needs
// IsValid before it is used in arithmetic.
std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
    DateTime dt{year, month, day, hour, minute, second};
    if (!dt.IsValid()) return std::nullopt;
    return dt;
}

bool DateTime::IsLeapYear(int y) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index, and the 0 makes every day of such a month invalid.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

long long DateTime::DayNumber() const {
    return DaysFromCivil(year, month, day) - kEpochDay;
}

// Counts from 1: 1 January is 1, and 31 December is 365 or 366.
int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

long long DateTime::ToSeconds() const {
    return DayNumber() * 86400 + hour * 3600LL + minute * 60LL + second;
}

DateTime DateTime::FromSeconds(long long seconds) {
    const long long maxSeconds = MaxValue().ToSeconds();
    // After the clamp nothing is negative, so / and % split the value cleanly: 90061 is 1 day and
    // 3661 seconds, or 0001-01-02 01:01:01. Negative input becomes 0001-01-01 00:00:00.
    seconds = std::clamp(seconds, 0LL, maxSeconds);
    const long long days = seconds / 86400;
    const long long rest = seconds % 86400;
    const CivilDate date = CivilFromDays(days + kEpochDay);
    return {static_cast<int>(date.year),
            date.month,
            date.day,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

long long DateTime::ToUnixSeconds() const {
    return ToSeconds() - kUnixOffsetSeconds;
}

DateTime DateTime::FromUnixSeconds(long long seconds) {
    // Keeps far-off values from overflowing before the clamp in FromSeconds.
    const long long limit = MaxValue().ToSeconds();
    // The lower bound lies one second before 0001-01-01, so anything earlier still becomes -1
    // after the shift and is clamped to the start.
    seconds = std::clamp(seconds, -kUnixOffsetSeconds - 1, limit);
    return FromSeconds(seconds + kUnixOffsetSeconds);
}

DateTime DateTime::AddSeconds(long long seconds) const {
    // One second more than the whole range is enough to push any valid date past either end, so
    // limiting the step avoids overflow without changing the clamped result.
    const long long limit = MaxValue().ToSeconds() + 1;
    seconds = std::clamp(seconds, -limit, limit);
    return FromSeconds(ToSeconds() + seconds);
}

std::string DateTime::ToString() const {
    return Format("yyyy-MM-dd HH:mm:ss");
}

std::string DateTime::Format(std::string_view pattern) const {
    struct Token {
        std::string_view text;
        int value;
        int width;
    };
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    // find_if takes the first match, so longer tokens must precede their shorter forms. With "M"
    // ahead of "MM", March would print as "33" instead of "03". Case separates months from
    // minutes.
    const std::array<Token, 13> tokens{{{"yyyy", year, 4},
                                        {"MM", month, 2},
                                        {"M", month, 1},
                                        {"dd", day, 2},
                                        {"d", day, 1},
                                        {"HH", hour, 2},
                                        {"H", hour, 1},
                                        {"hh", hour12, 2},
                                        {"h", hour12, 1},
                                        {"mm", minute, 2},
                                        {"m", minute, 1},
                                        {"ss", second, 2},
                                        {"s", second, 1}}};
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        std::string_view rest = pattern.substr(i);
        if (rest.starts_with("tt")) {
            out += hour < 12 ? "AM" : "PM";
            i += 2;
            continue;
        }
        auto token = std::find_if(tokens.begin(), tokens.end(),
                                  [&](const Token& t) { return rest.starts_with(t.text); });
        if (token == tokens.end()) {
            // Anything else is copied, including a lone "t" or "yy". There is no escape, so a
            // token letter inside a word is replaced: the "d" of "day" becomes the day number.
            out += pattern[i++];
            continue;
        }
        AppendNumber(out, token->value, token->width);
        i += token->text.size();
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = Trim(text);
    Cursor c(text);
    // Four leading digits can only be a year, since the other forms start with one or two. Empty
    // text goes to ParseYearLast and fails at its first number.
    if (c.DigitRun() == 4) return ParseYearFirst(c);
    return ParseYearLast(c);
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
    static constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    text = Trim(text);
    // A weekday before the comma is dropped without being compared with the date.
    if (std::size_t comma = text.find(','); comma != std::string_view::npos)
        text = Trim(text.substr(comma + 1));
    Cursor c(text);
    int day = 0, year = 0;
    if (!c.Number(1, 2, day) || !c.Take(' ')) return std::nullopt;
    int month = 0;
    // Stops at the first match, because a further TakeWord would start after the month name.
    for (std::size_t i = 0; i < kMonths.size() && month == 0; ++i)
        if (c.TakeWord(kMonths[i])) month = static_cast<int>(i) + 1;
    TimeOfDay t;
    if (month == 0 || !c.Take(' ') || !c.Number(4, 4, year) || !c.Take(' ') || !ParseTime(c, t) ||
        t.hasMeridiem)
        return std::nullopt;
    c.SkipSpaces();
    // Each accepted zone word means UTC, so the time needs no shift. The last AtEnd refuses
    // trailing text after it.
    if (!(c.TakeWord("GMT") || c.TakeWord("UTC") || c.TakeWord("+0000") || c.AtEnd()) || !c.AtEnd())
        return std::nullopt;
    return Build(year, month, day, t);
}

} // namespace engine
