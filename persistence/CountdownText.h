#pragma once
// The "HH:MM:SS" text of the offer and pass countdowns, and the time left until a stored end time.

#include <optional>
#include <string>

namespace tessara {

class CountdownText {
public:
    CountdownText() = delete;

    // Shown when nothing is counting down or the time is over.
    static constexpr const char* zero = "00:00:00";

    // Whole hours (not capped), then minutes and seconds, each at least two digits. Negative spans
    // format as zero.
    static std::string Format(long long seconds);
    // The countdown with `secondsUntilEnd` left by the clock. The clock reads whole seconds and the
    // second it reads has already begun, so the full seconds still to come are one fewer: a fresh
    // 72-hour offer reads 71:59:59 from its first second, and the last second reads 00:00:00.
    static std::string FormatLeft(long long secondsUntilEnd) { return Format(secondsUntilEnd - 1); }
    // Seconds from the running engine's "now" until the stored date-time text `endTime` (negative
    // when it has passed); nullopt when the text does not read as a date-time.
    static std::optional<long long> SecondsUntil(const std::string& endTime);
};

} // namespace tessara
