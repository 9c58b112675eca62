/*
 * Connects a game with its play record. The record keeper is looked up as a component on the
 * saver's own object; without a saver or keeper the three methods do nothing. Filing hands the
 * keeper the score, the stage and a high-score flag, and the other two methods read the keeper's
 * record for the game-over screen and the pause settings. Tutorial games are left out throughout.
 */
#include "ui/GameManager.h"

#include "core/GameRecordKeeper.h"
#include "core/ScoreManager.h"
#include "persistence/GameStateSaver.h"
#include "persistence/PlayHistory.h"
#include "persistence/PlayerDataManager.h"
#include "ui/GameOverPopup.h"
#include "ui/SettingsPopup.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace tessara {
namespace {

GameRecordKeeper* KeeperOf(const engine::Ref<GameStateSaver>& saver) {
    GameStateSaver* keeper = saver.Get();
    return keeper ? keeper->gameObject().GetComponent<GameRecordKeeper>() : nullptr;
}

} // namespace

void GameManager::FilePlayRecord() {
    GameRecordKeeper* keeper = KeeperOf(gameStateSaver);
    const ScoreManager* score = scoreManager.Get();
    // The tutorial is no game of the player's: nothing of it is filed.
    if (!keeper || !score || IsTutorial()) return;
    // Stage 0 is filed as 1. The comparison is strict: with an old high score of 900, a score of
    // 900 is no new one and 901 is.
    keeper->Finish(score->CurrentScore(), CurrentStage() + 1, score->CurrentScore() > oldHighscore_);
}

void GameManager::ShowPlayRecord(GameOverPopup& popup) const {
    const GameRecordKeeper* keeper = KeeperOf(gameStateSaver);
    if (!keeper || IsTutorial()) return;
    const PlayRecord& record = keeper->Record();
    PlayHistory history(engine::Engine::Instance().settings());
    std::optional<int> dailyBest;
    if (record.IsDaily())
        if (std::optional<PlayHistory::DailyBest> best = history.DailyBestOf(record.dailyDate))
            dailyBest = best->score;
    // A record left from a high score that has since been reset belongs to no score.
    std::optional<PlayRecord> best = history.HighscoreRecord();
    if (best && best->score != PlayerDataManager::HighScore()) best.reset();
    popup.ShowPlayRecord(record, best, dailyBest);
}

void GameManager::ShowGameLine(SettingsPopup& popup) const {
    const GameRecordKeeper* keeper = KeeperOf(gameStateSaver);
    if (!keeper || IsTutorial()) return;
    popup.ShowGameLines(keeper->Record());
}

} // namespace tessara
