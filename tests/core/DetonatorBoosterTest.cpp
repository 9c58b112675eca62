// The detonator: greyed while the board holds no special block, active as soon as a placement brings
// one, and a drop anywhere on the board sets every bomb off.

#include "core/BoosterTestSupport.h"

namespace tessara::testing {
namespace {

using DetonatorBoosterTest = BoosterScene;

TEST_F(DetonatorBoosterTest, GreyWithoutSpecialTilesActiveOncePlacedAndSetsEveryBombOff) {
    BaseBooster* detonator = Booster(BoosterType::Detonator);
    EXPECT_FALSE(detonator->ShowsActive());
    EXPECT_TRUE(LooksGrey(*detonator));
    EXPECT_FALSE(detonator->IsSpinning());

    // A grey detonator cannot be picked up.
    int started = 0;
    engine::Connection onBoosterStartDragging = tray->OnBoosterStartDragging.Connect([&] { ++started; });
    input->Press(*tray->BoosterScreenPosition(BoosterType::Detonator));
    Step(3);
    EXPECT_EQ(started, 0);
    ReleaseAt(*tray->BoosterScreenPosition(BoosterType::Detonator));

    Stack(6, 1, 1);
    PlaceBombShape(1, 1);
    PlaceBombShape(6, 6);
    ASSERT_TRUE(board->HasSpecialTiles());
    EXPECT_TRUE(detonator->ShowsActive()) << "the bar re-checks after each placement";
    EXPECT_FALSE(LooksGrey(*detonator));
    EXPECT_TRUE(detonator->IsSpinning());

    int used = 0;
    engine::Connection onBoosterUsed = tray->OnBoosterUsed.Connect([&](BaseBooster* booster) {
        EXPECT_EQ(booster, detonator);
        ++used;
    });
    PickUpAndDrag(BoosterType::Detonator, Over(4, 4));
    EXPECT_EQ(started, 1);
    ReleaseAt(Over(4, 4));
    Advance(2);
    EXPECT_FALSE(board->HasSpecialTiles());
    EXPECT_EQ(Tile(1, 1)->StackSize(), 0);
    EXPECT_EQ(Tile(6, 6)->StackSize(), 0);
    EXPECT_EQ(Tile(6, 1)->StackSize(), 1) << "only the bombs' reach is cleared";
    EXPECT_EQ(used, 1);
    EXPECT_EQ(detonator->AmountOfUses(), 0);
    EXPECT_FALSE(detonator->gameObject().activeSelf());
    EXPECT_FALSE(PlayerDataManager::IsBoosterReady(BoosterType::Detonator));
    EXPECT_FALSE(tray->IsInputBlocked());
}

} // namespace
} // namespace tessara::testing
