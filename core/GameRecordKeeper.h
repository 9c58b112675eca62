#pragma once
// Keeps the running game's PlayRecord: its seed (chosen by GameSeed when the game starts), whether it
// is a daily challenge, the undos applied, the boosters used and the accelerated start. It lives on
// the saved-state keeper's object (GameStateBinding adds it) and writes "RunningGameRecord" whenever
// the record changes, so a resumed game keeps its seed and its counts. Undone moves are never
// uncounted: an undo takes back the move, not the help it was.

#include "engine/scene/Component.h"
#include "persistence/PlayHistory.h"
#include "persistence/PlayRecord.h"

namespace tessara {

class GameRecordKeeper : public engine::Component {
public:
    // A new game: picks its seed (this restarts GameRandom) and starts a fresh record.
    void BeginNewGame();
    // A stored game was resumed: its record comes back (a game stored before records were kept gets
    // an empty one, its seed unknown).
    void Resume();
    void CountUndo();
    void CountBooster();
    void MarkAccelerated(int headStart);

    // The game is over: files the record with its final score and stage (see PlayHistory::FinishGame).
    // Only the first call files it.
    PlayHistory::Outcome Finish(int score, int stage, bool setHighscore);

    const PlayRecord& Record() const { return record_; }
    bool IsFinished() const { return finished_; }
    // BeginNewGame or Resume has run.
    bool HasStarted() const { return started_; }

private:
    void Save();

    PlayRecord record_;
    bool finished_ = false;
    bool started_ = false;
};

} // namespace tessara
