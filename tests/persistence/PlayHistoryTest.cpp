// The honest records in the settings store: the history keeps the newest games first and no more
// than its length, the daily best belongs to its date, and an unreadable text loses nothing else.

#include "persistence/PlayHistory.h"

#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

PlayRecord Game(int score, std::string daily = {}) {
    PlayRecord record;
    record.seed = std::to_string(1000 + score);
    record.score = score;
    record.dailyDate = std::move(daily);
    return record;
}

TEST(PlayHistory, KeepsTheNewestGamesFirstUpToItsLength) {
    engine::MemorySettingsStore store;
    PlayHistory history(store);
    for (int i = 1; i <= PlayHistory::HistoryLength + 5; ++i)
        history.FinishGame(Game(i), false);
    const std::vector<PlayRecord> games = history.History();
    ASSERT_EQ(games.size(), static_cast<std::size_t>(PlayHistory::HistoryLength));
    EXPECT_EQ(games.front().score, PlayHistory::HistoryLength + 5);
    EXPECT_EQ(games.back().score, 6);
    EXPECT_FALSE(history.HighscoreRecord());
}

TEST(PlayHistory, TheHighscoreAndTheDailyBestKeepTheirOwnRecords) {
    engine::MemorySettingsStore store;
    PlayHistory history(store);
    PlayRecord aided = Game(900, "2026-12-23");
    aided.undos = 2;
    EXPECT_TRUE(history.FinishGame(aided, true).newDailyBest);
    EXPECT_FALSE(history.FinishGame(Game(800, "2026-12-23"), false).newDailyBest) << "below the day's best";
    EXPECT_EQ(history.HighscoreRecord(), aided);
    ASSERT_TRUE(history.DailyBestOf("2026-12-23"));
    EXPECT_EQ(history.DailyBestOf("2026-12-23")->score, 900);
    EXPECT_EQ(history.DailyBestOf("2026-12-23")->record.undos, 2);

    // The next day starts afresh, even below yesterday's best.
    EXPECT_TRUE(history.FinishGame(Game(100, "2026-12-24"), false).newDailyBest);
    EXPECT_FALSE(history.DailyBestOf("2026-12-23"));
    EXPECT_EQ(history.DailyBestOf("2026-12-24")->score, 100);
}

TEST(PlayHistory, AnUnreadableTextIsReadAsAbsentAndReplacedByTheNextRecord) {
    engine::MemorySettingsStore store;
    store.SetString(PlayHistory::HistoryKey, "{not json");
    store.SetString(PlayHistory::RunningKey, "[1,2");
    PlayHistory history(store);
    EXPECT_TRUE(history.History().empty());
    EXPECT_FALSE(history.Running());
    history.FinishGame(Game(5), false);
    ASSERT_EQ(history.History().size(), 1u);
    EXPECT_FALSE(store.HasKey(PlayHistory::RunningKey)) << "the finished game's running record goes";
}

} // namespace
} // namespace tessara
