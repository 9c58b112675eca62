// The accelerated start: the head-start arithmetic, when it is offered, and what using it costs.

#include "ScoreTestSupport.h"

#include "core/AcceleratorManager.h"
#include "engine/platform/SettingsStore.h"
#include "infra/Messages.h"
#include "persistence/HardCurrencyManager.h"

#include <climits>

using namespace tessara;
using namespace tessara::testing;

namespace {

class AcceleratorManagerTest : public ScoreFixture {
protected:
    void TearDown() override {
        // The flag lives for the whole program run; leave it as a fresh run has it.
        AcceleratorManager::SetUseAcceleratorFlag(false);
        ScoreFixture::TearDown();
    }
};

} // namespace

TEST(AcceleratorArithmeticTest, HeadStartIsWholeHundredsTimesPower) {
    struct Case {
        int highScore;
        int headStart;
    };
    const Case cases[] = {{0, 0},        {99, 0},      {100, 60},
                          {3999, 2340},  {4000, 2400}, {4150, 2460},
                          {10099, 6000}, {-250, 0},    {INT_MAX, INT_MAX / 100 * 60}};
    for (const Case& c : cases)
        EXPECT_EQ(AcceleratorManager::GetAcceleratedScore(c.highScore), c.headStart) << c.highScore;
}

TEST_F(AcceleratorManagerTest, OfferedOnlyAboveTheMinimumHighScore) {
    EXPECT_FALSE(AcceleratorManager::CanUseAccelerator());
    PlayerDataManager::OverrideHighscore(AcceleratorManager::MinHighscore, false);
    EXPECT_FALSE(AcceleratorManager::CanUseAccelerator()) << "exactly 4000 is not enough";
    PlayerDataManager::OverrideHighscore(AcceleratorManager::MinHighscore + 1, false);
    EXPECT_TRUE(AcceleratorManager::CanUseAccelerator());
}

TEST_F(AcceleratorManagerTest, UsingItClearsTheFlagTakesOneEnergyAndRecordsTheUse) {
    ReceivedMessages<Events::HardCurrencyAmountChangedMessage> currency;
    HardCurrencyManager::SetAmount(3);
    AcceleratorManager::SetUseAcceleratorFlag(true);
    ASSERT_TRUE(AcceleratorManager::UseAccelerator());

    AcceleratorManager::AcceleratorUsed();
    EXPECT_FALSE(AcceleratorManager::UseAccelerator());
    EXPECT_EQ(engine().settings().GetInt(HardCurrencyManager::_prefsKey), 2);
    EXPECT_EQ(currency.received.size(), 2u); // one for setting up the balance, one for the spend
    EXPECT_TRUE(PlayerDataManager::Data().acceleratorUsed);
}
