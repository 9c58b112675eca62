// Reduced motion through the real input path: the board turns at once, cleared blocks fade where they
// are instead of flying away, and a shape let go off the board is back in its slot at once. Each case
// runs with the setting off too, so the test shows it is the setting that stops the motion.

#include "GameplaySceneFixture.h"

#include "core/Shape.h"
#include "persistence/AccessibilitySettings.h"

#include "engine/scene/Transform.h"

#include <cmath>

using namespace tessara;
using namespace tessara::testing;

namespace {

class GameplayReducedMotion : public GameplaySceneTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        AccessibilitySettings::SetReducedMotion(GetParam());
        LoadScene();
        Frames(2);
    }
    bool reduced() const { return GetParam(); }
};

TEST_P(GameplayReducedMotion, TheBoardTurnsAtOnceFromTheArrowKey) {
    const float before = board->transform().localEulerAngles().z;
    input.KeyPress(engine::Key::Right);
    Frames(2);
    const float after = board->transform().localEulerAngles().z;
    // Degrees turned so far, whichever way round the angle is written.
    const float turned = std::fabs(std::remainder(after - before, 360.0f));
    if (reduced())
        EXPECT_NEAR(turned, 90, 0.5f);
    else
        EXPECT_LT(turned, 89) << "a normal turn swings round over several frames";
    EXPECT_TRUE(engine.StepUntil([this] { return !board->IsRotating(); }, 600, Frame));
}

TEST_P(GameplayReducedMotion, ClearedBlocksFadeWhereTheyAreInsteadOfFlyingAway) {
    for (int x = 1; x < board->Size; ++x)
        Stack(x, 0);
    TileContent* watched = board->GetTileAt(4, 0)->Contents().front();
    engine::Ref<TileContent> block(watched);
    const engine::Vec3 start = watched->transform().position();
    Offer({Def("Dot", {{0, 0}})});
    Frames(1);
    ASSERT_TRUE(DropOn(0, {0, 0}));
    ASSERT_EQ(board->GetTileAt(4, 0)->StackSize(), 0) << "the row cleared";

    float moved = 0, lowestAlpha = 1;
    for (int i = 0; i < 120 && block; ++i) {
        moved = std::max(moved, engine::Vec3::Distance(block->transform().position(), start));
        lowestAlpha = std::min(lowestAlpha, block->Color().a);
        Frames(1);
    }
    EXPECT_FALSE(block) << "the block is gone in the end";
    if (reduced()) {
        EXPECT_LT(moved, 0.01f);
        EXPECT_LT(lowestAlpha, 0.5f) << "it fades out instead";
    } else {
        EXPECT_GT(moved, 0.5f) << "a normal clear flies the blocks away";
    }
}

TEST_P(GameplayReducedMotion, AShapeLetGoOffTheBoardIsBackInItsSlotAtOnce) {
    Offer({Def("Domino", {{0, 0}, {1, 0}})});
    Frames(1);
    Shape* shape = tray->GetShapeAt(0);
    const engine::Vec2 slot = *tray->ShapeScreenPosition(0);
    input.Press(slot);
    Frames(1);
    ASSERT_TRUE(tray->IsDraggingShape());
    // Up and away from the board, above the tray: no cell to drop on.
    const engine::Vec2 away{slot.x + 150, slot.y + 60};
    input.Move(away);
    Frames(20);
    input.Release(away);
    Frames(2);
    ASSERT_FALSE(tray->IsDraggingShape());
    const float gap = engine::Vec3::Distance(shape->transform().localPosition(), shape->initialPosition);
    if (reduced())
        EXPECT_LT(gap, 0.01f);
    else
        EXPECT_GT(gap, 0.01f) << "a normal shape slides back";
    Frames(30);
    EXPECT_LT(engine::Vec3::Distance(shape->transform().localPosition(), shape->initialPosition), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Setting, GameplayReducedMotion, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Reduced" : "Normal";
                         });

} // namespace
