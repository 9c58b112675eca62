#pragma once
// How one game's score was made: the seed its shapes were drawn from, whether it was a daily
// challenge, and the help the player took (undos applied, boosters used, an accelerated start).
// The running game keeps its record under "RunningGameRecord"; a finished game's record goes to the
// player's history ("PlayHistory"), and the game that set the high score keeps its own copy
// ("HighscoreRecord"). See PlayHistory.

#include "engine/platform/JsonRecord.h"

#include <cstdint>
#include <string>

namespace tessara {

struct PlayRecord {
    // The seed as decimal text (a 64-bit number does not survive every JSON reader); empty when the
    // game started before seeds were kept.
    std::string seed;
    // The daily challenge of this UTC date ("yyyy-MM-dd"); empty for a normal game.
    std::string dailyDate;
    int undos = 0;
    int boosters = 0;
    bool accelerated = false;
    // The head start's points when accelerated.
    int acceleratedScore = 0;
    // Filled when the game ends.
    int score = 0;
    // The stage as the player sees it (the first is 1).
    int stage = 0;
    // Local date-time text of the game's end.
    std::string endedAt;

    bool IsDaily() const { return !dailyDate.empty(); }
    // No undo, no booster and no accelerated start.
    bool Unaided() const { return undos == 0 && boosters == 0 && !accelerated; }

    void Write(engine::JsonWriter& w) const {
        w.Put("seed", seed)
            .Put("dailyDate", dailyDate)
            .Put("undos", undos)
            .Put("boosters", boosters)
            .Put("accelerated", accelerated)
            .Put("acceleratedScore", acceleratedScore)
            .Put("score", score)
            .Put("stage", stage)
            .Put("endedAt", endedAt);
    }
    void Read(const engine::JsonReader& r) {
        r.Get("seed", seed);
        r.Get("dailyDate", dailyDate);
        r.Get("undos", undos);
        r.Get("boosters", boosters);
        r.Get("accelerated", accelerated);
        r.Get("acceleratedScore", acceleratedScore);
        r.Get("score", score);
        r.Get("stage", stage);
        r.Get("endedAt", endedAt);
    }
    bool operator==(const PlayRecord&) const = default;
};

} // namespace tessara
