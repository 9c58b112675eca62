// The session driver on the real gameplay scene: scoring through dragged shapes, the game over when
// nothing can help, the high score and the session messages, and leaving for the menu.

#include "GameplaySceneFixture.h"

#include "ui/GameOverPopup.h"
#include "ui/Pressclick.h"
#include "ui/YesNoPopup.h"

#include "engine/platform/LocalClock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

using GameplaySession = GameplaySceneTest;

// Each case loads the scene anew, so the fixture's pointers refer to fresh objects and the rows of
// the case before are gone. The prepared rows lack only x = 0, and the shape dropped at (0, 0)
// fills that gap: the Dot closes row 0, the two cells of the domino close rows 0 and 1 in the same
// move.
TEST_F(GameplaySession, DraggedShapesScoreTheLinesTheyComplete) {
    const struct {
        const char* what;
        std::vector<int> fullRows; // rows filled but for x = 0
        ShapeDataPtr shape;
        int expectedScore;
    } cases[] = {
        {"one line", {0}, Def("Dot", {{0, 0}}), 60},
        {"two lines at once", {0, 1}, Def("VerticalDomino", {{0, 0}, {0, 1}}), 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadScene();
        for (int y : c.fullRows)
            for (int x = 1; x < board->Size; ++x)
                Stack(x, y);
        // Index 0 is the shape under test. The spare Dot stays in the tray after the drop and
        // still fits the emptied board, which keeps the game going for the check at the end.
        Offer({c.shape, Def("Dot", {{0, 0}})});
        // LoadScene leaves the first frame to the test, so the stacks and the offer are in place
        // before the driver is wired.
        Frames(1);
        ASSERT_TRUE(manager->IsWired());
        ASSERT_TRUE(DropOn(0, {0, 0}));
        // The score is polled for up to 120 frames, two seconds of play, and the wait stops as
        // soon as it equals the expected total.
        EXPECT_TRUE(engine.StepUntil([&] { return score->CurrentScore() == c.expectedScore; }, 120, Frame))
            << "score is " << score->CurrentScore();
        for (int y : c.fullRows)
            for (int x = 0; x < board->Size; ++x)
                EXPECT_EQ(board->GetTileAt(x, y)->StackSize(), 0) << x << ", " << y;
        EXPECT_FALSE(manager->IsGameOver());
    }
}

// Nothing fits and nothing can help: the game ends one frame after the report, without confirmation.
TEST_F(GameplaySession, NoMoveLeftEndsTheGameOneFrameLaterAndSavesTheHighscore) {
    LoadScene();
    // The counters must exist before the first frame: the start message is published while that
    // frame wires the session, and a later subscriber would miss it.
    MessageCounter<Events::EndSessionMessage> ended;
    MessageCounter<Events::NewHighscoreMessage> beaten;
    MessageCounter<Events::StartSessionMessage> started;
    bool gameOverRaised = false;
    engine::Connection onGameOver = manager->OnGameOver.Connect([&] { gameOverRaised = true; });
    score->SetCurrentScore(500, true);
    // An empty list of free cells means that every cell gets a block. With the boosters spent and
    // one Dot on offer, the very first scan finds neither a move nor any help.
    FillAllBut({});
    SpendBoosters();
    Offer({Def("Dot", {{0, 0}})});

    Frames(1); // wiring: the scan reports no move, the routine waits a frame
    EXPECT_EQ(started.count, 1);
    // The end comes in two stages. The flag goes up and the tray stops taking input in the first
    // frame, while IsGameOver turns true only in the second.
    EXPECT_TRUE(manager->GetGameOverFlag());
    EXPECT_TRUE(tray->IsInputBlocked());
    EXPECT_FALSE(manager->IsGameOver());

    Frames(1);
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_EQ(manager->ConfirmationEndInstance(), nullptr);
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(beaten.count, 1);
    EXPECT_EQ(PlayerDataManager::HighScore(), 500);
    // The old high score keeps the value from before this game, although 500 is already saved. The
    // game over screen shows that old value, hence the "0" expected below.
    EXPECT_EQ(manager->OldHighscore(), 0);
    EXPECT_FALSE(board->CanRotate());
    EXPECT_EQ(manager->GameOverInstance(), nullptr) << "the screen waits for the board's animation";

    // The extra tenth of a second carries the clock past the delay, so the check does not sit
    // exactly on its edge.
    engine.Advance(manager->gameOverDelay + 0.1);
    GameOverPopup* screen = manager->GameOverInstance();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(gameOverRaised);
    EXPECT_EQ(screen->currentScoreText->text(), "500");
    EXPECT_EQ(screen->highscoreText->text(), "0");
    EXPECT_FALSE(manager->game->activeSelf());
    EXPECT_FALSE(manager->uiGroup->activeSelf());

    // A later scan changes nothing: the game is over once.
    tray->ScanBoard();
    Frames(3);
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(beaten.count, 1);
}

TEST_F(GameplaySession, OnlyAStrictlyHigherTrustedScoreBecomesTheHighscore) {
    const struct {
        const char* what;
        int storedHighscore;
        int finalScore;
        // With this set, the case writes the currentScore field directly instead of calling
        // SetCurrentScore. The score then reads 0, so 900 does not replace the stored 100.
        bool tampered; // the score was changed behind the score manager's back
        int shownScore;
        int savedHighscore;
        int newHighscoreMessages;
    } cases[] = {
        {"beaten", 300, 301, false, 301, 301, 1},
        {"equal", 400, 400, false, 400, 400, 0},
        {"lower", 400, 100, false, 100, 400, 0},
        {"failed integrity check", 100, 900, true, 0, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test, not per case, so the stored data is wiped here. The tutorial
        // has to be marked completed again after the wipe, or the scene would open as a tutorial
        // instead of a normal game.
        engine.settings().DeleteAll();
        PlayerDataManager::ResetForTests();
        PlayerDataManager::SetTutorialCompleted();
        PlayerDataManager::SetHighscore(c.storedHighscore);
        LoadScene();
        // The counters live inside the loop body, so each case starts counting from zero.
        MessageCounter<Events::EndSessionMessage> ended;
        MessageCounter<Events::NewHighscoreMessage> beaten;
        if (c.tampered)
            score->currentScore = c.finalScore;
        else
            score->SetCurrentScore(c.finalScore, true);
        FillAllBut({});
        SpendBoosters();
        Offer({Def("Dot", {{0, 0}})});
        // The first frame wires the scene and reports that no move is left, the second ends the
        // game.
        Frames(2);
        engine.Advance(manager->gameOverDelay + 0.1);

        ASSERT_NE(manager->GameOverInstance(), nullptr);
        EXPECT_EQ(ended.count, 1);
        EXPECT_EQ(beaten.count, c.newHighscoreMessages);
        EXPECT_EQ(PlayerDataManager::HighScore(), c.savedHighscore);
        EXPECT_EQ(score->CurrentScore(), c.shownScore);
        EXPECT_EQ(manager->GameOverInstance()->currentScoreText->text(), std::to_string(c.shownScore));
        // The screen shows the high score that stood before the game: in the "beaten" case it
        // reads 300 while 301 is already saved.
        EXPECT_EQ(manager->GameOverInstance()->highscoreText->text(), std::to_string(c.storedHighscore));
    }
}

// The session's end is published twice on this path, once by the game over and once more by the
// menu button, so listeners have to cope with a repeated message.
TEST_F(GameplaySession, LeavingTheGameOverScreenForTheMenuEndsTheSessionAgain) {
    LoadScene();
    MessageCounter<Events::EndSessionMessage> ended;
    FillAllBut({});
    SpendBoosters();
    Offer({Def("Dot", {{0, 0}})});
    Frames(2);
    engine.Advance(manager->gameOverDelay + 0.1);
    GameOverPopup* screen = manager->GameOverInstance();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(engine::ui::ClickButton(screen->menuButton.Get())) << "hidden while the reward is offered";

    // The same button that refused the click above accepts it after another 7.6 seconds.
    engine.Advance(7.6);
    ASSERT_TRUE(engine::ui::ClickButton(screen->menuButton.Get()));
    EXPECT_TRUE(Pressclick::IsSet());
    EXPECT_EQ(ended.count, 2);
    // The scene change needs a frame to take effect. After it the old scene's GameManager no
    // longer registers as the instance.
    Frames(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), MainMenuSceneName);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

// No frame runs between a click and its checks, so opening and closing the shop must block and
// restore the tray, the board's turning and the game object within the click itself.
TEST_F(GameplaySession, TheShopHidesTheGameUntilItCloses) {
    LoadScene();
    Frames(1);
    ASSERT_TRUE(engine::ui::ClickButton(manager->buyButton.Get()));
    EXPECT_TRUE(tray->IsInputBlocked());
    EXPECT_FALSE(board->CanRotate());
    EXPECT_FALSE(manager->game->activeSelf());
    auto* close = engine::ui::FindWidget<engine::Button>(manager->hud.Get(), "CloseButton");
    ASSERT_TRUE(engine::ui::ClickButton(close));
    EXPECT_FALSE(tray->IsInputBlocked());
    EXPECT_TRUE(board->CanRotate());
    EXPECT_TRUE(manager->game->activeSelf());
    EXPECT_TRUE(manager->uiGroup->activeSelf());
}

TEST_F(GameplaySession, TheHudShowsTheEnergyAndFollowsItsChanges) {
    // The first amount is set before loading and tests the initial text. The second is set
    // afterwards with no frame in between, so the text has to follow the change itself and not a
    // per-frame refresh.
    HardCurrencyManager::SetAmount(7);
    LoadScene();
    Frames(1);
    EXPECT_EQ(manager->hardCurrencyAmountText->text(), "7");
    HardCurrencyManager::SetAmount(12);
    EXPECT_EQ(manager->hardCurrencyAmountText->text(), "12");
}

} // namespace

namespace {

// This test does not call the fixture's LoadScene, so manager, board and tray stay null here and
// helpers such as Stack, Offer and DropOn cannot be used.
TEST_F(GameplaySceneTest, TheMenuPlayButtonStartsAGame) {
    // Today's gift was taken already, so the menu opens without its window.
    PlayerDataManager::SetGiftDate(engine.clock().Now());
    RegisterScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadSceneNow(MainMenuSceneName));
    Frames(2);
    ASSERT_TRUE(engine::ui::ClickButton(engine::ui::FindWidget<engine::Button>("PlayButton")));
    Frames(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), GameplaySceneName);
    EXPECT_NE(GameManager::Instance(), nullptr);
}

} // namespace
