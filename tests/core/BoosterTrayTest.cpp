// The booster bar: its layout, the look of a dragged booster, amounts and hiding, blocked input,
// lookups of missing kinds, the cooldown text, and unlimited play in the next game.

#include "core/BoosterTestSupport.h"
#include "infra/BoosterKinds.h"

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiQueries.h"

#include <utility>

namespace tessara::testing {
namespace {

using BoosterTrayTest = BoosterScene;

// Checks the cooldown text by itself, then drives the booster bar in a scene with a camera, a
// board and scripted pointer input. The fixture starts a game before each test, and calling
// StartGame again opens the next game on the same stored settings. That replaces the engine, the
// board and the bar, so booster pointers from before must be fetched anew. Pointer input takes
// effect when a frame is stepped, and a drag goes from press to move to release once the model has
// caught up.
TEST(BoosterCooldownText, ShowsTheHoursComponentMinutesAndSecondsInTwoDigits) {
    // 3661 is 3600 + 60 + 1, one of each unit, and 86399 is the last second before a full day. 25
    // hours lose their whole day and leave 1 hour, and a negative time reads as zero.
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},        {3661, "01:01:01"},
        {86399, "23:59:59"}, {25 * 3600, "01:00:00"}, // whole days are not shown
        {-5, "00:00:00"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(BaseBooster::FormatCooldown(std::chrono::seconds(seconds)), text) << seconds;
}

TEST_F(BoosterTrayTest, SpreadsTheBoostersOverItsLengthWithABackdropBehindEach) {
    const std::vector<BaseBooster*> boosters = tray->BoosterInstances();
    // Stops on a wrong count, because the loop below indexes an array of three with the same i.
    ASSERT_EQ(boosters.size(), 3u);
    const BoosterType order[] = {BoosterType::Drill, BoosterType::Detonator, BoosterType::Undo};
    for (std::size_t i = 0; i < boosters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boosters[i]->Type(), order[i]);
        // Three boosters cut the length into four equal parts, so with length L they sit at -L/4,
        // 0 and L/4 around the bar's centre.
        const float x = tray->trayLength / 4 * static_cast<float>(i + 1) - tray->trayLength / 2;
        EXPECT_FLOAT_EQ(boosters[i]->transform().localPosition().x, x);
        EXPECT_FLOAT_EQ(boosters[i]->transform().localScale().x, board->TileSize);
        // Two scales multiply here: the booster takes the board's tile size and its graphics the
        // bar's own factor. Only the inner one changes to 1 during a drag.
        EXPECT_FLOAT_EQ(boosters[i]->GraphicsParent()->localScale().x, tray->boosterScale);
        engine::GameObject* backdrop =
            engine::ui::FindObject(std::string(BoosterTray::BackgroundName) + std::to_string(i + 1));
        ASSERT_NE(backdrop, nullptr);
        EXPECT_NE(backdrop->GetComponent<engine::SpriteRenderer>(), nullptr);
        EXPECT_FLOAT_EQ(backdrop->transform().localPosition().x, x);
    }
    EXPECT_EQ(tray->GetBoosterAmounts(),
              (std::vector<std::pair<BoosterType, int>>{
                  {BoosterType::Drill, 1}, {BoosterType::Detonator, 1}, {BoosterType::Undo, 1}}));
}

TEST_F(BoosterTrayTest, DraggedModelIsSeeThroughAtFullSizeAndFloatsAboveTheFinger) {
    BaseBooster* drill = Booster(BoosterType::Drill);
    EXPECT_TRUE(drill->IsSpinning()) << "an active booster spins while it rests";
    // Over gives the pointer position that puts the model on the cell, not the cell's own screen
    // position, since the model floats above the finger.
    PickUpAndDrag(BoosterType::Drill, Over(0, 7));
    EXPECT_EQ(tray->DraggingBooster(), drill);
    EXPECT_FLOAT_EQ(drill->GraphicsParent()->localScale().x, 1);
    for (const engine::RendererComponent* renderer : drill->GraphicRenderers())
        EXPECT_FLOAT_EQ(renderer->color.a, BaseBooster::DraggedAlpha);
    const engine::Vec3 model = drill->GraphicsParent()->position();
    const engine::Vec3 cell = Tile(0, 7)->transform().position();
    // Only x and y are compared, so the test says nothing about the model's depth.
    EXPECT_NEAR(model.x, cell.x, 1e-3f);
    EXPECT_NEAR(model.y, cell.y, 1e-3f);
    ReleaseAt(Over(0, 7));
    for (const engine::RendererComponent* renderer : drill->GraphicRenderers())
        EXPECT_FLOAT_EQ(renderer->color.a, 1);
}

TEST_F(BoosterTrayTest, OverriddenAmountsHideAndShowBoostersAndBlockedInputIgnoresPresses) {
    tray->OverrideBoosterAmount(BoosterType::Detonator, 0);
    // An amount of 0 hides the booster and makes the bar count as used; raising it to 2 below
    // undoes both.
    EXPECT_FALSE(Booster(BoosterType::Detonator)->gameObject().activeSelf());
    EXPECT_TRUE(tray->HasUsedBooster());
    tray->OverrideBoosterAmount(BoosterType::Detonator, 2);
    EXPECT_TRUE(Booster(BoosterType::Detonator)->gameObject().activeSelf());
    EXPECT_FALSE(tray->HasUsedBooster());
    EXPECT_EQ(tray->GetBoosterAmounts()[1], std::make_pair(BoosterType::Detonator, 2));

    tray->BlockInput();
    input->Press(*tray->BoosterScreenPosition(BoosterType::Drill));
    Step(3);
    EXPECT_EQ(tray->DraggingBooster(), nullptr);
    // Released while input is still blocked, so that unblocking does not meet a pointer that is
    // held down.
    ReleaseAt(*tray->BoosterScreenPosition(BoosterType::Drill));
    tray->UnblockInput();

    tray->DeactivateBoosters();
    for (BaseBooster* booster : tray->BoosterInstances())
        EXPECT_FALSE(booster->gameObject().activeSelf());
    // Brings back the one kind it is given, so the Drill must stay hidden.
    tray->ReactivateBooster(BoosterType::Undo);
    EXPECT_TRUE(Booster(BoosterType::Undo)->gameObject().activeSelf());
    EXPECT_FALSE(Booster(BoosterType::Drill)->gameObject().activeSelf());
}

TEST_F(BoosterTrayTest, LookupOfAKindNotInTheBarLogsAndGivesNone) {
    barTemplates = {BoosterPath(BoosterType::Drill)};
    // The bar reads its templates only while a game is being started, so the changed list needs a
    // new game.
    StartGame();
    engine::LogCapture log;
    EXPECT_EQ(tray->GetBoosterTransform(BoosterType::Undo), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find booster of type Undo"));
    EXPECT_EQ(tray->GetBoosterTransform(BoosterType::Drill), &Booster(BoosterType::Drill)->transform());
    // A template path without a builder is reported and leaves the rest of the bar intact.
    barTemplates = {"Boosters/Missing", BoosterPath(BoosterType::Drill)};
    // Drops the Undo error from above, so the next check can only match messages from the new
    // start.
    log.Clear();
    StartGame();
    EXPECT_TRUE(log.Contains("Could not load resource at Boosters/Missing"));
    // A failed template leaves no empty slot behind: two paths give one booster, not two entries
    // with a null.
    EXPECT_EQ(tray->BoosterInstances().size(), 1u);
}

TEST_F(BoosterTrayTest, WithUnlimitedPlayASpentBoosterIsReadyInTheNextGame) {
    // Gives the drill a block to work on, so that releasing it there spends the booster.
    Stack(4, 4, 1);
    PickUpAndDrag(BoosterType::Drill, Over(4, 4));
    ReleaseAt(Over(4, 4));
    Advance(2.5);
    // The injected time never moves in this test, so the cooldown cannot run out by itself and
    // readiness below must come from unlimited play.
    ASSERT_FALSE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));
    // Has to be written before StartGame, which discards this engine; the value reaches the next
    // one through the settings in the temporary folder.
    engine->settings().SetInt(PlayerDataManager::unlimitedPlayKey, 1);

    StartGame();
    BaseBooster* drill = Booster(BoosterType::Drill);
    EXPECT_FALSE(drill->IsOnCooldown());
    EXPECT_FALSE(drill->cooldownObject->activeSelf());
    EXPECT_TRUE(drill->CanActivate());
}

} // namespace
} // namespace tessara::testing
