// Undo: the energy rules, the explanation's answers, the first move, boosters given back, and the
// explanation popup with its don't-remind-me box.

#include "GameStateScene.h"
#include "ui/PopupRegistry.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQueries.h"
#include "ui/PopupTemplates.h"
#include "ui/UndoReminderPopup.h"

#include <gtest/gtest.h>

using namespace tessara;
using namespace tessara::testing;

namespace {

class UndoTest : public ::testing::Test, public GameStateScene {
protected:
    int shopOpened = 0;
    int videos = 0;
    std::function<void()> pendingReward;
    bool adReady = false;
    bool tutorial = false;
    std::function<void(bool)> pendingAnswer;
    int explanations = 0;

    void SetUp() override {
        GameRandom::Instance().Seed(11);
        StartGame();
        WireServices();
    }
    void WireServices() {
        saver->services.isTutorial = [this] { return tutorial; };
        saver->services.rewardedReady = [this] { return adReady; };
        saver->services.showRewarded = [this](std::function<void()> reward) {
            ++videos;
            pendingReward = std::move(reward);
        };
        saver->services.showShop = [this] { ++shopOpened; };
        saver->services.showUndoReminder = [this](std::function<void(bool)> answer) {
            ++explanations;
            pendingAnswer = std::move(answer);
        };
    }
    int Uses(BoosterType type) const {
        for (auto [kind, amount] : boosters->GetBoosterAmounts())
            if (kind == type) return amount;
        return -1;
    }
    void Answer(bool ok) {
        ASSERT_TRUE(pendingAnswer) << "the explanation should be open";
        auto answer = std::move(pendingAnswer);
        pendingAnswer = nullptr;
        answer(ok);
    }
};

// A stored 8 x 8 game at 40 points whose first line lacks only cell (0, 0), with one single-cell shape.
std::string LineMissingOneCell() {
    std::string cols;
    for (int y = 0; y < 8; ++y)
        cols += std::string(y ? "," : "") + R"({"tileList":)" + (y ? "[0]" : "[]") + "}";
    std::string rows = R"({"Cols":[)" + cols + "]}";
    std::string empty;
    for (int y = 0; y < 8; ++y)
        empty += std::string(y ? "," : "") + R"({"tileList":[]})";
    for (int x = 1; x < 8; ++x)
        rows += R"(,{"Cols":[)" + empty + "]}";
    return R"({"boardData":{"Rows":[)" + rows + R"(]},"currentShapes":[{"name":"Single",)" +
           R"("baseCoordinates":[{"x":0,"y":0}]}],"currentScore":40,"scoreStack":[40]})";
}

TEST_F(UndoTest, AnUndoInTheFrameAfterAClearingDropCancelsThatClearsScoringPass) {
    StartGame([this] { Settings().SetString(GameStateSaver::gameStateKey, LineMissingOneCell()); });
    WireServices();
    ASSERT_EQ(score->CurrentScore(), 40);
    ASSERT_EQ(BlocksOnBoard(), 7);
    ASSERT_EQ(tray->ShapeCount(), 1);

    // The drop by hand: the clear is scored in the frame after the release, and the undo comes first.
    std::optional<engine::Vec2> at = tray->ShapeScreenPosition(0);
    ASSERT_TRUE(at);
    input->Press(*at);
    Frames(1);
    std::optional<engine::Vec2> target = tray->PointerPositionForCell(0, {0, 0});
    ASSERT_TRUE(target);
    input->Move(*target);
    ASSERT_TRUE(engine->StepUntil([this] { return tray->HasDraggedShapeArrived(); }, 120, Frame));
    input->Release(*target);
    Frames(1);
    ASSERT_EQ(board->NumberOfShapesPlaced(), 1);
    ASSERT_TRUE(score->IsPlayingLineClearCoroutine()) << "the clear waits for its scoring pass";

    HardCurrencyManager::SetAmount(1);
    saver->Undo();
    Answer(true);
    Frames(3);
    EXPECT_EQ(score->CurrentScore(), 40);
    EXPECT_EQ(BlocksOnBoard(), 7);
    EXPECT_EQ(score->LineClearAmount(), 0);
    // The next clear is scored on its own, without the undone one's tiles.
    ASSERT_TRUE(DropOn(0, {0, 0}));
    EXPECT_EQ(score->CurrentScore(), 40 + score->CalculateScore(8));
}

TEST_F(UndoTest, TheFirstMoveUndoesToTheStartOfTheGame) {
    const std::string start = PlayDigest();
    ASSERT_TRUE(PlayMove());
    ASSERT_EQ(saver->_undoStack->Count(), 1);
    HardCurrencyManager::SetAmount(1);
    int undos = 0;
    engine::Connection onUndo = saver->OnUndo.Connect([&] { ++undos; });
    saver->Undo();
    Answer(true);
    EXPECT_EQ(PlayDigest(), start);
    EXPECT_EQ(BlocksOnBoard(), 0);
    EXPECT_EQ(board->NumberOfPlacedTiles(), 0);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    EXPECT_FALSE(saver->HasAvailableUndo());
    // Nothing left to undo: the booster's action does nothing at all.
    saver->Undo();
    EXPECT_EQ(explanations, 1);
    EXPECT_EQ(shopOpened, 0);
}

TEST_F(UndoTest, EnergyRulesDecideBetweenShopRewardedVideoAndExplanation) {
    ASSERT_TRUE(PlayMove());
    ASSERT_TRUE(PlayMove());
    const std::string afterMoves = PlayDigest();

    // No energy and no advertisement: the shop opens and nothing is undone.
    HardCurrencyManager::SetAmount(0);
    saver->Undo();
    EXPECT_EQ(shopOpened, 1);
    EXPECT_EQ(explanations, 0);
    EXPECT_EQ(PlayDigest(), afterMoves);
    EXPECT_EQ(saver->_undoStack->Count(), 2);

    // No energy but a video: nothing is paid until it has been watched; then one energy, and
    // cancelling the explanation keeps it and the game.
    adReady = true;
    saver->Undo();
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    EXPECT_EQ(explanations, 0);
    ASSERT_TRUE(pendingReward);
    pendingReward();
    EXPECT_EQ(HardCurrencyManager::Amount(), 1);
    Answer(false);
    EXPECT_EQ(PlayDigest(), afterMoves);
    EXPECT_EQ(HardCurrencyManager::Amount(), 1);

    // With energy the explanation opens at once; confirming spends it.
    saver->Undo();
    EXPECT_EQ(videos, 1);
    Answer(true);
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    EXPECT_EQ(saver->_undoStack->Count(), 1);
    EXPECT_NE(PlayDigest(), afterMoves);

    // The tutorial's undo is free and asks nothing.
    tutorial = true;
    adReady = false;
    saver->Undo();
    EXPECT_EQ(explanations, 2);
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    EXPECT_FALSE(saver->HasAvailableUndo());
    EXPECT_EQ(shopOpened, 1);
}

TEST_F(UndoTest, UndoingADrillUseGivesTheBoosterBackWithoutCooldownAndTheUndoBoosterIsNoMove) {
    ASSERT_TRUE(PlayMove());
    BaseBooster* drill = boosters->GetBooster(BoosterType::Drill);
    ASSERT_NE(drill, nullptr);
    const int before = saver->_undoStack->Count();
    const std::string beforeDrill = PlayDigest();
    const int uses = Uses(BoosterType::Drill);
    // The drill's last use: the bar reports it, the cooldown starts.
    boosters->OverrideBoosterAmount(BoosterType::Drill, 0);
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Drill);
    boosters->OnBoosterUsed.Invoke(drill);
    EXPECT_EQ(saver->_undoStack->Count(), before + 1);
    ASSERT_FALSE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));

    if (BaseBooster* undoBooster = boosters->GetBooster(BoosterType::Undo)) {
        boosters->OnBoosterUsed.Invoke(undoBooster);
        EXPECT_EQ(saver->_undoStack->Count(), before + 1) << "the undo booster's use is not a move";
    }

    HardCurrencyManager::SetAmount(3);
    saver->Undo();
    Answer(true);
    EXPECT_EQ(PlayDigest(), beforeDrill);
    EXPECT_EQ(Uses(BoosterType::Drill), uses);
    EXPECT_TRUE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));
}

TEST_F(UndoTest, ExplanationPopupAnswersAndRemembersDontRemindMe) {
    RegisterPopups(engine->resources());
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };

    UndoReminderPopup::Show(nullptr, record);
    Frames(1);
    ASSERT_NE(UndoReminderPopup::GetInstance(nullptr), nullptr);
    EXPECT_EQ(UndoReminderPopup::GetInstance(nullptr), UndoReminderPopup::GetInstance(nullptr))
        << "one live instance";
    EXPECT_TRUE(engine::ui::ClickButton(engine::ui::FindWidget<engine::Button>("CancelButton")));
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(engine::ui::FindObject("Popup.ExplainUndo"), nullptr) << "the popup destroys itself";

    UndoReminderPopup::Show(nullptr, record);
    Frames(1);
    EXPECT_TRUE(engine::ui::ClickToggle(engine::ui::FindWidget<engine::Toggle>("DontRemindMeToggle")));
    EXPECT_EQ(Settings().GetInt(UndoReminderPopup::_prefsKey), 1);
    EXPECT_TRUE(engine::ui::ClickButton(engine::ui::FindWidget<engine::Button>("OkButton")));
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // Dismissed for good: the answer is OK at once and nothing opens.
    UndoReminderPopup::Show(nullptr, record);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(engine::ui::FindObject("Popup.ExplainUndo"), nullptr);
}

} // namespace
