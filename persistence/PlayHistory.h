#pragma once
// The honest side of the scores, kept in the settings store under keys of their own (nothing the
// high score or the saved game store changes):
//   "RunningGameRecord"   the running game's PlayRecord (seed, undos, boosters, accelerated start),
//                         rewritten whenever one of them changes, so a resumed game still knows them;
//   "PlayHistory"         {"games": [...]}: the records of the last HistoryLength finished games,
//                         newest first;
//   "HighscoreRecord"     the record of the game that set the current high score;
//   "DailyChallengeBest"  {"date": "yyyy-MM-dd", "score": N, "record": {...}}: the best daily
//                         challenge of that UTC date; a new day's first daily game starts it afresh.
// Unreadable texts are logged and read as absent; they are replaced only by the next record.

#include "persistence/PlayRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace tessara {

class PlayHistory {
public:
    static constexpr const char* RunningKey = "RunningGameRecord";
    static constexpr const char* HistoryKey = "PlayHistory";
    static constexpr const char* HighscoreKey = "HighscoreRecord";
    static constexpr const char* DailyBestKey = "DailyChallengeBest";
    static constexpr int HistoryLength = 20;

    struct DailyBest {
        std::string date;
        int score = 0;
        PlayRecord record;

        void Write(engine::JsonWriter& w) const {
            w.Put("date", date).Put("score", score).Put("record", record);
        }
        void Read(const engine::JsonReader& r) {
            r.Get("date", date);
            r.Get("score", score);
            r.Get("record", record);
        }
    };

    // What FinishGame changed.
    struct Outcome {
        bool newHighscoreRecord = false;
        bool newDailyBest = false;
    };

    explicit PlayHistory(engine::SettingsStore& store) : store_(store) {}

    std::optional<PlayRecord> Running() const;
    void SaveRunning(const PlayRecord& record);
    void ClearRunning();

    // Files a finished game: first in the history (the oldest beyond HistoryLength dropped), as the
    // high score's record when `setHighscore` (the game's score became the high score), and as the
    // day's daily best when it is a daily challenge scoring above that day's best. The running
    // record is cleared.
    Outcome FinishGame(const PlayRecord& record, bool setHighscore);

    std::vector<PlayRecord> History() const;
    std::optional<PlayRecord> HighscoreRecord() const;
    // The best daily challenge of `date`; nullopt when none of that date was played.
    std::optional<DailyBest> DailyBestOf(const std::string& date) const;

private:
    template <typename T>
    std::optional<T> Read(const char* key) const;

    engine::SettingsStore& store_;
};

} // namespace tessara
