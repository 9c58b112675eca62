// A purchase tells the studio server at once that the player pays, when the player is linked to it.

#include "monetisation/FakeStore.h"
#include "online/StudioFixture.h"

#include "monetisation/PurchaseHandler.h"
#include "persistence/HardCurrencyManager.h"

namespace tessara::testing {
namespace {

TEST_F(StudioTest, APurchaseSendsThePayingFlagOnlyForALinkedPlayer) {
    HardCurrencyManager::ResetForTests();
    auto store = std::make_shared<FakeStore>();
    PurchaseHandler::UseStore(store);
    PurchaseHandler::InitializePurchasing(nullptr);
    store->Connect(true);
    Game();
    for (const char* fbId : {"", "p1"}) {
        Link(fbId);
        PurchaseHandler::Buy("ts_energy_t", nullptr);
        store->Deliver("ts_energy_t");
        Frames(3);
    }
    EXPECT_TRUE(PlayerDataManager::IsPayingUser());
    EXPECT_EQ(Sent("UpdatePayingUserFlag"), 1u);
}

} // namespace
} // namespace tessara::testing
