// Lines at once on a real board: the tiles a bomb blows away in the same move count with the line.

#include "core/BoardTestSupport.h"

#include "progression/BaseAch.h"

#include "services/FakeAchievementsService.h"

using namespace tessara;
using namespace tessara::testing;

TEST_F(BoardFixture, ABombInAClearedLineHelpsALinesAtOnceAchievement) {
    auto service = std::make_shared<services::FakeAchievementsService>();
    service->SetSignedIn(true);
    auto make = [&](int rows) {
        std::shared_ptr<BaseAch> ach = BaseAch::FromJson({{"kind", "ClearRowConcurrentAch"},
                                                          {"androidId", "rows" + std::to_string(rows)},
                                                          {"targetRows", rows}},
                                                         "Rows");
        ach->SetService(service);
        ach->Init();
        return ach;
    };
    std::shared_ptr<BaseAch> two = make(2);
    std::shared_ptr<BaseAch> three = make(3);
    MessageLog<Events::LineClearedMessage> messages;

    // Row 0 of a side-4 board with a bomb on (0, 0); beside the blast (0, 1) holds 3 blocks, (1, 1) 2.
    BuildBoard(4);
    Stack(0, 0, 1, true);
    Stack(1, 0, 1);
    Stack(2, 0, 1);
    Stack(0, 1, 3);
    Stack(1, 1, 2);
    Drop(NewShape({{{0, 0}, 1}}), 3, 0);

    ASSERT_EQ(messages.received.size(), 1u);
    EXPECT_EQ(messages.received[0].lineTilesAmount, 4) << "one line of 4 by itself is not two";
    EXPECT_EQ(messages.received[0].tilesAmount, 9);
    EXPECT_EQ(messages.received[0].boardSize, 4);
    EXPECT_TRUE(two->IsComplete()) << "9 tiles reach 2 x 4";
    EXPECT_FALSE(three->IsComplete()) << "but not 3 x 4";
}
