/*
 * Fills one PlayRecord over the life of a game and hands it to PlayHistory. BeginNewGame or Resume
 * sets the record and opens it for changes, each counted change is written out at once through
 * Save, and Finish closes it until the next start.
 */
#include "core/GameRecordKeeper.h"

#include "core/GameSeed.h"
#include "engine/Engine.h"
#include "engine/platform/LocalClock.h"

#include <string>

namespace tessara {
namespace {

PlayHistory Store() {
    return PlayHistory(engine::Engine::Instance().settings());
}

} // namespace

void GameRecordKeeper::BeginNewGame() {
    const GameSeed::Choice choice = GameSeed::BeginNewGame();
    record_ = PlayRecord{};
    record_.seed = std::to_string(choice.seed);
    record_.dailyDate = choice.dailyDate;
    finished_ = false;
    started_ = true;
    Save();
}

void GameRecordKeeper::Resume() {
    record_ = Store().Running().value_or(PlayRecord{});
    finished_ = false;
    started_ = true;
}

void GameRecordKeeper::CountUndo() {
    // A count that arrives after Finish is dropped, so a game already filed isn't saved again as
    // running.
    if (finished_) return;
    ++record_.undos;
    Save();
}

void GameRecordKeeper::CountBooster() {
    if (finished_) return;
    ++record_.boosters;
    Save();
}

void GameRecordKeeper::MarkAccelerated(int headStart) {
    if (finished_) return;
    record_.accelerated = true;
    record_.acceleratedScore = headStart;
    Save();
}

PlayHistory::Outcome GameRecordKeeper::Finish(int score, int stage, bool setHighscore) {
    // A repeated call gets a default Outcome.
    if (finished_) return {};
    finished_ = true;
    record_.score = score;
    record_.stage = stage;
    record_.endedAt = engine::Engine::Instance().clock().Now().ToString();
    return Store().FinishGame(record_, setHighscore);
}

void GameRecordKeeper::Save() {
    Store().SaveRunning(record_);
}

} // namespace tessara
