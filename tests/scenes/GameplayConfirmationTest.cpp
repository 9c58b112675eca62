// The end-of-game confirmation: it opens when no shape fits but a booster or an undo could still help,
// either answer ends the game, and using the help instead closes it and the game goes on.

#include "GameplaySceneFixture.h"

#include "persistence/GameStateSaver.h"
#include "ui/UndoReminderPopup.h"
#include "ui/YesNoPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiQueries.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

class GameplayConfirmation : public GameplaySceneTest {
protected:
    // A full board and a dot on offer: nothing fits, but the drill could still make room.
    void NoFitButTheDrillCanHelp() {
        LoadScene();
        FillAllBut({});
        Offer({Def("Dot", {{0, 0}})});
        Frames(2);
    }
};

TEST_F(GameplayConfirmation, OpensWhenABoosterCanStillHelpAndEitherAnswerEndsTheGame) {
    for (const char* answer : {"YesButton", "NoButton"}) {
        SCOPED_TRACE(answer);
        MessageCounter<Events::EndSessionMessage> ended;
        NoFitButTheDrillCanHelp();
        YesNoPopup* popup = manager->ConfirmationEndInstance();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(manager->IsGameOver());
        EXPECT_TRUE(manager->GetGameOverFlag());
        EXPECT_FALSE(manager->topUI->activeSelf());
        EXPECT_TRUE(tray->IsInputBlocked());
        EXPECT_FALSE(boosters->IsInputBlocked()) << "the boosters stay usable";

        // A second report while it is open opens no second one.
        tray->ScanBoard();
        Frames(2);
        EXPECT_EQ(manager->ConfirmationEndInstance(), popup);
        EXPECT_EQ(ended.count, 0);

        ASSERT_TRUE(
            engine::ui::ClickButton(engine::ui::FindWidget<engine::Button>(&popup->gameObject(), answer)));
        EXPECT_TRUE(manager->IsGameOver());
        EXPECT_EQ(ended.count, 1);
        engine.Advance(manager->gameOverDelay + 0.1);
        EXPECT_NE(manager->GameOverInstance(), nullptr);
        EXPECT_EQ(ended.count, 1);
    }
}

TEST_F(GameplayConfirmation, UsingTheDrillClosesItAndTheGameGoesOn) {
    MessageCounter<Events::EndSessionMessage> ended;
    NoFitButTheDrillCanHelp();
    ASSERT_NE(manager->ConfirmationEndInstance(), nullptr);

    ASSERT_TRUE(DropBoosterOn(BoosterType::Drill, {3, 3}));
    ASSERT_TRUE(
        engine.StepUntil([this] { return manager->ConfirmationEndInstance() == nullptr; }, 600, Frame));
    Frames(2);
    EXPECT_FALSE(manager->GetGameOverFlag());
    EXPECT_TRUE(manager->topUI->activeSelf());
    EXPECT_FALSE(tray->IsInputBlocked()) << "the booster drag's end hands the pointer back";
    EXPECT_EQ(board->GetTileAt(3, 3)->StackSize(), 0);
    EXPECT_FALSE(manager->IsGameOver());
    EXPECT_EQ(ended.count, 0);
}

TEST_F(GameplayConfirmation, AnAvailableUndoOffersItAndTheUndoneMoveIsPlayableAgain) {
    HardCurrencyManager::SetAmount(3);
    UndoReminderPopup::SetDontRemindMe(true);
    LoadScene();
    auto* saver = engine.world().FindObjectOfType<GameStateSaver>();
    ASSERT_NE(saver, nullptr);
    SpendBoosters();
    // Three free cells, (0,0), (1,0) and (0,1): a dot on (0,0) completes no line and leaves two
    // diagonal holes, where the domino on offer next cannot go in any turn.
    FillAllBut({{0, 0}, {1, 0}, {0, 1}});
    Offer({Def("Dot", {{0, 0}}), Def("Domino", {{0, 0}, {1, 0}})});
    Frames(1);
    ASSERT_TRUE(DropOn(0, {0, 0}));
    Frames(2);
    ASSERT_TRUE(saver->HasAvailableUndo());
    ASSERT_NE(manager->ConfirmationEndInstance(), nullptr);

    saver->Undo();
    EXPECT_EQ(manager->ConfirmationEndInstance(), nullptr);
    EXPECT_FALSE(manager->GetGameOverFlag());
    EXPECT_FALSE(tray->IsInputBlocked());
    EXPECT_EQ(HardCurrencyManager::Amount(), 2);
    EXPECT_EQ(board->GetTileAt(0, 0)->StackSize(), 0);
    Frames(2);
    EXPECT_FALSE(manager->IsGameOver());
    EXPECT_EQ(manager->ConfirmationEndInstance(), nullptr) << "the dot fits again";
}

} // namespace
