// How a score was made, through real play: the undo tapped on the booster bar, the drill dragged onto
// the board and the fast start are counted, kept across a restart of the game, filed with the
// finished game and shown on the game-over screen; the high score keeps its own record and a daily
// challenge plays today's seed and keeps its own best.

#include "GameplaySceneFixture.h"

#include "core/AcceleratorManager.h"
#include "core/GameRandom.h"
#include "core/GameRecordKeeper.h"
#include "persistence/DailyChallenge.h"
#include "persistence/GameStateSaver.h"
#include "persistence/PlayHistory.h"
#include "ui/GameOverPopup.h"
#include "ui/UndoReminderPopup.h"

#include "engine/ui/Text.h"

namespace tessara::testing {
namespace {

class GameplayPlayRecord : public GameplaySceneTest {
protected:
    GameRecordKeeper* Keeper() {
        auto* saver = engine.world().FindObjectOfType<GameStateSaver>();
        return saver ? saver->gameObject().GetComponent<GameRecordKeeper>() : nullptr;
    }

    // Leaves the player nothing that could help and ends the game on the next scan.
    GameOverPopup* EndGame() {
        SpendBoosters();
        if (auto* saver = engine.world().FindObjectOfType<GameStateSaver>()) saver->_undoStack.reset();
        FillAllBut({});
        Offer({Def("Dot", {{0, 0}})});
        tray->ScanBoard();
        Frames(3);
        engine.Advance(manager->gameOverDelay + 0.1);
        return manager->GameOverInstance();
    }

    PlayHistory History() { return PlayHistory(engine.settings()); }
};

TEST_F(GameplayPlayRecord, UndosBoostersAndTheFastStartAreCountedKeptAcrossARestartAndShown) {
    PlayerDataManager::SetHighscore(5000);
    HardCurrencyManager::SetAmount(5);
    UndoReminderPopup::SetDontRemindMe(true);
    AcceleratorManager::SetUseAcceleratorFlag(true);
    LoadScene();
    Frames(2);
    GameRecordKeeper* keeper = Keeper();
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->Record().accelerated);
    EXPECT_EQ(keeper->Record().acceleratedScore, 3000);
    EXPECT_EQ(keeper->Record().seed, std::to_string(GameRandom::Instance().CurrentSeed()));

    // An undo tapped on the bar.
    Offer({Def("Dot", {{0, 0}})});
    ASSERT_TRUE(DropOn(0, {3, 3}));
    Frames(2);
    std::optional<engine::Vec2> undo = boosters->BoosterScreenPosition(BoosterType::Undo);
    ASSERT_TRUE(undo);
    input.Press(*undo);
    Frames(1);
    input.Release(*undo);
    Frames(2);
    ASSERT_EQ(board->GetTileAt(3, 3)->StackSize(), 0) << "the move is undone";
    EXPECT_EQ(keeper->Record().undos, 1);

    // The drill dragged onto a stack.
    Stack(5, 5, 2);
    Frames(1);
    ASSERT_TRUE(DropBoosterOn(BoosterType::Drill, {5, 5}));
    engine.Advance(3);
    EXPECT_EQ(keeper->Record().boosters, 1);
    const PlayRecord before = keeper->Record();

    // The game is kept as on quitting and comes back in a new scene with its record.
    engine.world().FindObjectOfType<GameStateSaver>()->SaveState();
    LoadScene();
    Frames(2);
    ASSERT_NE(Keeper(), keeper);
    EXPECT_EQ(Keeper()->Record(), before);

    GameOverPopup* screen = EndGame();
    ASSERT_NE(screen, nullptr);
    const std::vector<PlayRecord> games = History().History();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].undos, 1);
    EXPECT_EQ(games[0].boosters, 1);
    EXPECT_TRUE(games[0].accelerated);
    EXPECT_EQ(games[0].seed, before.seed);
    EXPECT_EQ(games[0].score, score->CurrentScore());
    EXPECT_EQ(screen->recordText->text(), "Undos: 1 \xC2\xB7 Boosters: 1 \xC2\xB7 Fast start +3000");
    EXPECT_EQ(screen->originText->text(), "Seed " + before.seed);
    EXPECT_FALSE(History().HighscoreRecord()) << "the high score was not beaten";
    EXPECT_EQ(screen->bestRecordText->text(), "");
}

TEST_F(GameplayPlayRecord, ADailyChallengePlaysTodaysSeedAndKeepsItsOwnBestBesideTheHighscoresRecord) {
    const std::string today = DailyChallenge::Today();
    DailyChallenge::Request(today);
    LoadScene();
    Frames(2);
    ASSERT_NE(Keeper(), nullptr);
    EXPECT_EQ(Keeper()->Record().dailyDate, today);
    EXPECT_EQ(Keeper()->Record().seed, std::to_string(DailyChallenge::SeedFor(today)));

    score->SetCurrentScore(700, true);
    GameOverPopup* screen = EndGame();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(PlayerDataManager::HighScore(), 700) << "a daily game counts for the high score as any game";
    ASSERT_TRUE(History().DailyBestOf(today));
    EXPECT_EQ(History().DailyBestOf(today)->score, 700);
    ASSERT_TRUE(History().HighscoreRecord());
    EXPECT_EQ(History().HighscoreRecord()->dailyDate, today);
    EXPECT_EQ(screen->recordText->text(), "No undo, booster or fast start");
    EXPECT_EQ(screen->bestRecordText->text(), "No undo, booster or fast start");
    EXPECT_EQ(screen->originText->text(), "Daily challenge " + today + " \xC2\xB7 Seed " +
                                              std::to_string(DailyChallenge::SeedFor(today)) +
                                              " \xC2\xB7 Today's best 700");
}

} // namespace
} // namespace tessara::testing
