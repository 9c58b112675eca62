/*
 * Turns a span of seconds into clock-style text and measures the span from the engine's clock to a
 * stored end time.
 */
#include "persistence/CountdownText.h"

#include "engine/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/LocalClock.h"

namespace tessara {

namespace {

std::string TwoDigits(long long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::string CountdownText::Format(long long seconds) {
    if (seconds <= 0) return zero;
    // 3661 seconds give 01:01:01, and 360000 give 100:00:00, because hours do not roll over into
    // days.
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

std::optional<long long> CountdownText::SecondsUntil(const std::string& endTime) {
    std::optional<engine::DateTime> end = engine::DateTime::Parse(endTime);
    if (!end) return std::nullopt;
    return end->SecondsSince(engine::Engine::Instance().clock().Now());
}

} // namespace tessara
