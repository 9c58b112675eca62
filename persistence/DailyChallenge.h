#pragma once
// The daily challenge: one seed per calendar day, the same on every machine. The day is the UTC date
// (so two players anywhere play the same game at the same moment), written "yyyy-MM-dd", and the seed
// is a fixed function of that text alone: 64-bit FNV-1a over its ten characters, then the SplitMix64
// finaliser so that neighbouring days get unrelated seeds. The menu's daily button asks for it; the
// next new game then starts from today's seed and is filed as that day's daily challenge.

#include "engine/platform/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessara {

class DailyChallenge {
public:
    DailyChallenge() = delete;

    // "yyyy-MM-dd" of a date-time (its time of day is ignored).
    static std::string DateText(const engine::DateTime& date);
    // The seed of a "yyyy-MM-dd" text; pure.
    static std::uint64_t SeedFor(std::string_view dateText);
    // Today's UTC date from the engine's clock.
    static std::string Today();

    // The next new game is the daily challenge of `date` (the menu's button).
    static void Request(const std::string& date) { requested_ = date; }
    static bool IsRequested() { return requested_.has_value(); }
    // The requested date, once: the request is cleared.
    static std::optional<std::string> TakeRequest();

private:
    static inline std::optional<std::string> requested_;
};

} // namespace tessara
