#include "engine/platform/LocalClock.h"

#include <ctime>

namespace engine {

namespace {
DateTime FromTm(const std::tm& tm) {
    // A leap second (tm_sec 60) is reported as the last second of its minute.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
            tm.tm_hour,        tm.tm_min,     tm.tm_sec > 59 ? 59 : tm.tm_sec};
}
} // namespace

DateTime LocalClock::Now() const {
    if (override_) return override_();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return DateTime::FromUnixSeconds(now);
    return FromTm(local);
}

DateTime LocalClock::UtcNow() const {
    if (override_) return override_();
    std::time_t now = std::time(nullptr);
    return DateTime::FromUnixSeconds(now);
}

} // namespace engine
