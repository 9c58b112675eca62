// The undo booster: greyed until the saved-state keeper has recorded a move, then a tap hands the
// undo to the keeper and is reported as a use at once.

#include "core/BoosterTestSupport.h"
#include "core/GameStateBinding.h"

#include "core/UndoBooster.h"
#include "infra/EventAggregator.h"
#include "infra/IHandle.h"
#include "infra/Messages.h"
#include "persistence/GameStateSaver.h"

namespace tessara::testing {
namespace {

// Adds a saved-state keeper to the booster scene. The real keeper is used, with only its way to
// the shop replaced by a counter, so a test can tell that a tap got as far as the keeper.
class UndoBoosterTest : public BoosterScene {
protected:
    GameStateSaver* saver = nullptr;
    int shopOpened = 0;

    void SetUp() override {
        // The keeper sits above the bar, where the undo booster looks for it.
        StartGame([this] { saver = game->AddComponent<GameStateSaver>(); });
        saver->services.showShop = [this] { ++shopOpened; };
        GameStateBinding::Bind(*saver, board, nullptr, nullptr, tray);
        Step();
    }
};

// Collects the booster types reported through the event aggregator. The subscription lasts as long
// as the object, so the aggregator is not left with the address of a destroyed listener.
class UsedMessages : public Events::IHandle<Events::BoosterUsedMessage> {
public:
    UsedMessages() { Events::EventAggregator::Subscribe(this); }
    ~UsedMessages() override { Events::EventAggregator::Unsubscribe(this); }
    void Handle(const Events::BoosterUsedMessage& message) override { types.push_back(message.type); }
    std::vector<BoosterType> types;
};

TEST_F(UndoBoosterTest, GreyUntilTheFirstMoveThenATapAsksTheKeeperToUndo) {
    auto* undo = static_cast<UndoBooster*>(Booster(BoosterType::Undo));
    // No test code assigns this link; the booster has to find the keeper itself.
    ASSERT_EQ(undo->stateSaver.Get(), saver);
    EXPECT_FALSE(undo->IsDraggable());
    EXPECT_FALSE(undo->ShowsActive());
    EXPECT_TRUE(LooksGrey(*undo));

    UsedMessages messages;
    std::vector<BaseBooster*> used;
    engine::Connection onBoosterUsed =
        tray->OnBoosterUsed.Connect([&](BaseBooster* booster) { used.push_back(booster); });
    Tap(BoosterType::Undo);
    EXPECT_TRUE(used.empty()) << "nothing to undo yet";

    // The first move: a drilled stack.
    Stack(2, 2, 1);
    PickUpAndDrag(BoosterType::Drill, Over(2, 2));
    ReleaseAt(Over(2, 2));
    // The drill needs time to finish before its move is recorded, and the assertion below stops
    // the test if it has not been.
    Advance(2.5);
    ASSERT_TRUE(saver->HasAvailableUndo());
    Step();
    EXPECT_TRUE(undo->ShowsActive());
    EXPECT_FALSE(LooksGrey(*undo));

    // The drill was a booster use too, so both lists are emptied to leave only what the undo tap
    // reports.
    used.clear();
    messages.types.clear();
    const std::size_t recorded = static_cast<std::size_t>(saver->_undoStack->Count());
    // Connected only now, because the drill was dragged and would have been counted.
    int dragStarts = 0, dragStops = 0;
    engine::Connection starts = tray->OnBoosterStartDragging.Connect([&] { ++dragStarts; });
    engine::Connection stops = tray->OnBoosterStopDragging.Connect([&] { ++dragStops; });
    Tap(BoosterType::Undo);
    EXPECT_EQ(dragStarts, 0);
    EXPECT_EQ(dragStops, 0) << "a tap on a booster that is never dragged ends no drag";
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0], undo);
    EXPECT_EQ(messages.types, std::vector<BoosterType>{BoosterType::Undo});
    // The shop opening proves that the request reached the keeper. The undo itself does not go
    // through, yet the use has already been reported on both channels and is counted below.
    EXPECT_EQ(shopOpened, 1) << "without energy the keeper sends the player to the shop";
    EXPECT_EQ(static_cast<std::size_t>(saver->_undoStack->Count()), recorded)
        << "the tap itself is not a move";
    EXPECT_EQ(undo->AmountOfUses(), 1);
    EXPECT_TRUE(PlayerDataManager::IsBoosterReady(BoosterType::Undo));
}

} // namespace
} // namespace tessara::testing
