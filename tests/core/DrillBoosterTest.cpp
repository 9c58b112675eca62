// The drill through the real pointer path: drops that miss keep the use, a drop on a stack bores it
// out and sets off a bomb in it, and the last use hides the drill and starts its cooldown, which the
// next game shows and counts down to zero.

#include "core/BoosterTestSupport.h"

#include "core/DrillBooster.h"
#include "engine/ui/Text.h"
#include "infra/EventAggregator.h"
#include "infra/IHandle.h"
#include "infra/Messages.h"

namespace tessara::testing {
namespace {

// Records the type of each booster-used message handled while the object lives. It hands its own
// address to the aggregator, so the destructor has to unsubscribe; otherwise a later message would
// be delivered to a destroyed object. A test must create it before the drop it wants to observe.
class UsedMessages : public Events::IHandle<Events::BoosterUsedMessage> {
public:
    UsedMessages() { Events::EventAggregator::Subscribe(this); }
    ~UsedMessages() override { Events::EventAggregator::Unsubscribe(this); }
    void Handle(const Events::BoosterUsedMessage& message) override { types.push_back(message.type); }
    std::vector<BoosterType> types;
};

using DrillBoosterTest = BoosterScene;

TEST_F(DrillBoosterTest, DropThatFindsNoBlocksSnapsBackAndKeepsTheUse) {
    struct Case {
        const char* where;
        bool overBoard;
    };
    for (const Case& c : {Case{"an empty cell", true}, Case{"beside the board", false}}) {
        SCOPED_TRACE(c.where);
        // Looked up again in each pass, because StartGame at the end of the pass sets up a new
        // game and a pointer from the previous one must not be reused.
        BaseBooster* drill = Booster(BoosterType::Drill);
        int used = 0, stopped = 0;
        engine::Connection onBoosterUsed = tray->OnBoosterUsed.Connect([&](BaseBooster*) { ++used; });
        engine::Connection onBoosterStopDragging = tray->OnBoosterStopDragging.Connect([&] { ++stopped; });

        // The point beside the board is given directly in screen coordinates, while the cell case
        // goes through Over, which turns a cell into a pointer position.
        const engine::Vec2 target = c.overBoard ? Over(2, 2) : engine::Vec2{60, 700};
        PickUpAndDrag(BoosterType::Drill, target);
        if (c.overBoard) {
            // Over an empty cell the preview warns that nothing would be drilled.
            EXPECT_EQ(static_cast<DrillBooster*>(drill)->CurrentTile(), Tile(2, 2));
            EXPECT_EQ(Tile(2, 2)->PlateColor(), Tile(2, 2)->negativeHighlightColor);
        }
        ReleaseAt(target);
        // The drill needs a moment to travel back, so its position and scale are compared only
        // after 0.15 seconds.
        Advance(0.15);

        EXPECT_EQ(drill->AmountOfUses(), 1);
        EXPECT_FALSE(drill->IsActivating());
        EXPECT_EQ(used, 0);
        // The end of a drag is reported even when the drop misses. Only the used event depends on
        // a hit, so listeners must not treat the two as equal.
        EXPECT_EQ(stopped, 1);
        EXPECT_TRUE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));
        EXPECT_NEAR(engine::Vec3::Distance(drill->GraphicsParent()->localPosition(), engine::Vec3::Zero()), 0,
                    1e-4f);
        EXPECT_FLOAT_EQ(drill->GraphicsParent()->localScale().x, drill->InitialScale());
        EXPECT_NE(Tile(2, 2)->PlateColor(), Tile(2, 2)->negativeHighlightColor);
        EXPECT_FALSE(LooksGrey(*drill));
        StartGame();
    }
}

TEST_F(DrillBoosterTest, DrillingAStackWithABombClearsItAndTheBombExplodes) {
    // The drilled stack has three blocks with the bomb on top. Its neighbour (4, 3) holds two that
    // only the blast can remove, and (6, 6) shows that the blast has a limit.
    Stack(3, 3, 3, /*bombOnTop=*/true);
    Stack(4, 3, 2);
    Stack(6, 6, 1); // out of the bomb's reach
    UsedMessages messages;
    std::vector<BaseBooster*> used;
    engine::Connection onBoosterUsed =
        tray->OnBoosterUsed.Connect([&](BaseBooster* booster) { used.push_back(booster); });
    BaseBooster* drill = Booster(BoosterType::Drill);

    PickUpAndDrag(BoosterType::Drill, Over(3, 3));
    ReleaseAt(Over(3, 3));
    EXPECT_TRUE(drill->IsActivating());
    // Input stays blocked from the drop until the drilling is over; the check after the wait
    // confirms that it is released again.
    EXPECT_TRUE(tray->IsInputBlocked());
    EXPECT_EQ(Tile(3, 3)->StackSize(), 3) << "the stack goes only when the bit reaches it";

    Advance(2.5);
    EXPECT_EQ(Tile(3, 3)->StackSize(), 0);
    EXPECT_EQ(Tile(4, 3)->StackSize(), 0) << "the bomb's blast reaches the neighbour";
    EXPECT_EQ(Tile(6, 6)->StackSize(), 1);
    EXPECT_FALSE(board->HasSpecialTiles());
    // The two blocks counted here are those of (4, 3). The three in the drilled stack are not part
    // of this number.
    EXPECT_EQ(board->NumberOfClearedSpecialTiles(), 2);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0], drill);
    // The tray's event and the aggregator's message are separate channels, and one use must give
    // exactly one notice on each.
    EXPECT_EQ(messages.types, std::vector<BoosterType>{BoosterType::Drill});
    EXPECT_FALSE(tray->IsInputBlocked());
    EXPECT_FALSE(drill->IsActivating());
}

TEST_F(DrillBoosterTest, LastUseHidesTheDrillAndItsCooldownShowsInTheNextGameUntilItEnds) {
    Stack(1, 1, 2);
    PickUpAndDrag(BoosterType::Drill, Over(1, 1));
    ReleaseAt(Over(1, 1));
    Advance(2.5);
    EXPECT_EQ(Tile(1, 1)->StackSize(), 0);
    EXPECT_FALSE(Booster(BoosterType::Drill)->gameObject().activeSelf());
    EXPECT_TRUE(tray->HasUsedBooster());
    EXPECT_FALSE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));

    // The next game: a new engine on the same store, one hour later.
    now = now.AddHours(1);
    StartGame();
    // The drill is fetched anew after StartGame; the one hidden at the end of the previous game
    // belongs to that game.
    BaseBooster* drill = Booster(BoosterType::Drill);
    EXPECT_TRUE(drill->gameObject().activeSelf());
    EXPECT_EQ(drill->AmountOfUses(), 1);
    EXPECT_TRUE(drill->IsOnCooldown());
    ASSERT_TRUE(drill->cooldownObject);
    EXPECT_TRUE(drill->cooldownObject->activeInHierarchy());
    const float cooldown = BoosterDataController::GetBoosterCooldown(BoosterType::Drill);
    // One hour has already passed, so a cooldown of an hour or less would be over by now and the
    // remaining time below would not be positive.
    ASSERT_GT(cooldown, 3600);
    // The cast drops fractions of a second. With a cooldown of 7200, for example, 3600 seconds
    // would be left.
    const auto left = std::chrono::seconds(static_cast<long long>(cooldown) - 3600);
    EXPECT_EQ(drill->cooldownText->text(), BaseBooster::FormatCooldown(left));
    EXPECT_TRUE(tray->HasActiveBooster()) << "a booster on cooldown with a target still counts";
    EXPECT_TRUE(tray->HasUsableBoosterOnCooldown());

    // Touching it offers the reset once per touch, however long the finger stays; it is not dragged.
    int tapped = 0;
    engine::Connection onBoosterCooldownTapped =
        tray->OnBoosterCooldownTapped.Connect([&](BaseBooster* booster) {
            EXPECT_EQ(booster, drill);
            ++tapped;
        });
    input->Press(*tray->BoosterScreenPosition(BoosterType::Drill));
    // Ten frames with the finger down must still give a single tap event.
    Step(10);
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(tray->DraggingBooster(), nullptr);
    ReleaseAt(*tray->BoosterScreenPosition(BoosterType::Drill));

    // Together with the hour added earlier, the clock is now a full hour past the end of the
    // cooldown, so the fraction lost in the cast cannot matter.
    now = now.AddSeconds(static_cast<long long>(cooldown));
    Step();
    EXPECT_FALSE(drill->IsOnCooldown());
    EXPECT_FALSE(drill->cooldownObject->activeSelf());
    EXPECT_FALSE(tray->HasUsableBoosterOnCooldown());
    EXPECT_TRUE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));
}

TEST_F(DrillBoosterTest, BoosterLimitedToOneCellPreviewsAndActsOnlyThere) {
    // Both cells hold a block, so a refusal at (2, 2) can come only from the limit and not from an
    // empty cell.
    Stack(2, 2, 1);
    Stack(5, 5, 1);
    tray->LimitBoosterToTile(BoosterType::Drill, Tile(5, 5));
    auto* drill = static_cast<DrillBooster*>(Booster(BoosterType::Drill));

    PickUpAndDrag(BoosterType::Drill, Over(2, 2));
    EXPECT_EQ(drill->CurrentTile(), nullptr);
    ReleaseAt(Over(2, 2));
    // Waits as long as a successful drilling is given elsewhere, so a drill wrongly started here
    // would have removed the block before the check.
    Advance(2.5);
    EXPECT_EQ(Tile(2, 2)->StackSize(), 1);
    EXPECT_EQ(drill->AmountOfUses(), 1);

    PickUpAndDrag(BoosterType::Drill, Over(5, 5));
    EXPECT_EQ(drill->CurrentTile(), Tile(5, 5));
    ReleaseAt(Over(5, 5));
    Advance(2.5);
    EXPECT_EQ(Tile(5, 5)->StackSize(), 0);
    EXPECT_EQ(drill->AmountOfUses(), 0);
}

} // namespace
} // namespace tessara::testing
