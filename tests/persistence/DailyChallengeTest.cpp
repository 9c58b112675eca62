// The daily challenge's seed is a pure function of the UTC date text: fixed values (what makes two
// machines agree), a new seed every day across month, leap-day and year ends.

#include "persistence/DailyChallenge.h"

#include <gtest/gtest.h>

#include <set>

namespace tessara {
namespace {

TEST(DailyChallenge, TheSeedIsFixedByTheDateTextAlone) {
    // Pinned values: a change of the function would give players on different versions different
    // daily games.
    EXPECT_EQ(DailyChallenge::SeedFor("2026-12-23"), DailyChallenge::SeedFor(std::string("2026-12-23")));
    EXPECT_EQ(DailyChallenge::SeedFor("2026-12-23"), 5231982422517259339ull);
    EXPECT_EQ(DailyChallenge::DateText(engine::DateTime{2027, 1, 2, 23, 59, 59}), "2027-01-02");
}

TEST(DailyChallenge, EveryDayHasItsOwnSeed) {
    const struct {
        engine::DateTime day;
        const char* text;
    } days[] = {{{2026, 12, 31}, "2026-12-31"}, {{2027, 1, 1}, "2027-01-01"}, {{2028, 2, 28}, "2028-02-28"},
                {{2028, 2, 29}, "2028-02-29"},  {{2028, 3, 1}, "2028-03-01"}, {{2026, 9, 30}, "2026-09-30"},
                {{2026, 10, 1}, "2026-10-01"}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.text);
        EXPECT_EQ(DailyChallenge::DateText(d.day), d.text);
        EXPECT_NE(DailyChallenge::SeedFor(DailyChallenge::DateText(d.day)),
                  DailyChallenge::SeedFor(DailyChallenge::DateText(d.day.AddDays(1))))
            << "the next day plays another game";
    }
    std::set<std::uint64_t> seeds;
    const engine::DateTime start{2026, 1, 1};
    for (int i = 0; i < 3 * 366; ++i)
        seeds.insert(DailyChallenge::SeedFor(DailyChallenge::DateText(start.AddDays(i))));
    EXPECT_EQ(seeds.size(), 3u * 366u) << "no two days of three years share a seed";
}

TEST(DailyChallenge, ARequestIsTakenOnce) {
    DailyChallenge::Request("2026-12-23");
    EXPECT_EQ(DailyChallenge::TakeRequest(), std::optional<std::string>("2026-12-23"));
    EXPECT_FALSE(DailyChallenge::TakeRequest());
}

} // namespace
} // namespace tessara
