// The end-of-game confirmation: it opens when no shape fits but a booster or an undo could still help,
// either answer ends the game, and using the help instead closes it and the game goes on.

#include "GameplaySceneFixture.h"

#include "persistence/GameStateSaver.h"
#include "ui/UndoReminderPopup.h"
#include "ui/YesNoPopup.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

// The popup says what it does: both buttons end the game, a booster or an undo below can still save
// it; it leaves the score, the board and the boosters in view.
TEST_F(GameplayConfirmation, SaysABoosterCanStillSaveTheGameAndLeavesTheScoreInView) {
    NoFitButTheDrillCanHelp();
    YesNoPopup* popup = manager->ConfirmationEndInstance();
    ASSERT_NE(popup, nullptr);
    std::vector<engine::Text*> texts;
    popup->gameObject().GetComponentsInChildren(texts, false);
    std::string all;
    for (engine::Text* text : texts)
        all += text->text() + "\n";
    EXPECT_NE(all.find("booster"), std::string::npos) << all;
    EXPECT_NE(all.find("undo"), std::string::npos) << all;
    EXPECT_EQ(all.find('?'), std::string::npos) << "nothing asks as if one answer went on: " << all;
    EXPECT_NE(all.find("END GAME"), std::string::npos) << all;

    auto screenRect = [](engine::Component* c) {
        return c->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    };
    auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    auto* panel = engine::ui::FindObject(&popup->gameObject(), "Panel");
    ASSERT_NE(panel, nullptr);
    const engine::UiRect spot = panel->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_TRUE(score->scoreText->gameObject().activeInHierarchy()) << "the score stays in view";
    EXPECT_FALSE(overlap(spot, screenRect(score->scoreText.Get())));
    EXPECT_FALSE(overlap(spot, screenRect(score->highscoreText.Get())));
    for (BoosterType type : {BoosterType::Drill, BoosterType::Detonator, BoosterType::Undo}) {
        if (std::optional<engine::Vec2> at = boosters->BoosterScreenPosition(type)) {
            EXPECT_FALSE(spot.Contains(*at)) << "booster " << static_cast<int>(type) << " is covered";
        }
    }
    for (GridCoord cell :
         {GridCoord{0, 0}, GridCoord{7, 7}, GridCoord{0, 7}, GridCoord{7, 0}, GridCoord{4, 4}}) {
        const engine::Vec2 at =
            engine::Camera::main()
                ->WorldToScreenPoint(board->GetTileAt(cell.x, cell.y)->transform().position())
                .xy();
        EXPECT_FALSE(spot.Contains(at)) << "cell " << cell.x << ", " << cell.y << " is covered";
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
