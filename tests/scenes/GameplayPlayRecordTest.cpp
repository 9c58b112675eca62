// How a score was made, through real play: the undo tapped on the booster bar, the drill dragged onto
// the board and the fast start are counted, kept across a restart of the game, filed with the
// finished game and shown on the game-over screen; the high score keeps its own record and a daily
// challenge plays today's seed and keeps its own best.

#include "GameplaySceneFixture.h"

#include "core/AcceleratorManager.h"
#include "core/GameRandom.h"
#include "core/GameRecordKeeper.h"
#include "core/GameSeed.h"
#include "core/Shape.h"
#include "persistence/DailyChallenge.h"
#include "persistence/GameStateSaver.h"
#include "persistence/PlayHistory.h"
#include "ui/GameOverPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/UndoReminderPopup.h"

#include "engine/platform/SettingsStore.h"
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
    // The pause settings show it.
    manager->ShowSettingsScreen();
    auto* settings = engine.world().FindObjectOfType<SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->gameOriginText && settings->gameHelpText);
    EXPECT_EQ(settings->gameOriginText->text(), "Daily challenge " + today + " \xC2\xB7 Seed " +
                                                    std::to_string(DailyChallenge::SeedFor(today)));
    EXPECT_EQ(settings->gameHelpText->text(), "No undo, booster or fast start");
    settings->Close();
    Frames(2);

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

TEST_F(GameplayPlayRecord, TheShownSeedReplaysTheGame) {
    auto offered = [this] {
        std::vector<std::string> names;
        for (int i = 0; i < tray->numberOfShapes; ++i)
            if (Shape* shape = tray->GetShapeAt(i)) names.push_back(shape->ShapeData()->name);
        // The rest of the sequence too: the same seed is the same sequence from the same point.
        names.push_back(std::to_string(GameRandom::Instance().Draw(0, 1 << 30)));
        return names;
    };
    GameRandom::Instance().Seed(99);
    GameRandom::Instance().Draw(0, 10); // the menu or an earlier game drew from it
    LoadScene();
    Frames(2);
    const std::string seed = Keeper()->Record().seed;
    const std::vector<std::string> first = offered();
    ASSERT_EQ(first.size(), 4u);

    // A later run given that seed (--seed) plays the same game.
    for (const char* key : {GameStateSaver::gameStateKey, GameStateSaver::undoStackKey})
        if (engine.settings().HasKey(key)) engine.settings().DeleteKey(key);
    GameRandom::Instance().Seed(12345);
    GameRandom::Instance().Draw(0, 10);
    GameSeed::SetNext(std::stoull(seed));
    LoadScene();
    Frames(2);
    EXPECT_EQ(Keeper()->Record().seed, seed);
    EXPECT_EQ(offered(), first);
}

} // namespace
} // namespace tessara::testing
