// The energy balance: reading and storing under "hard_currency", the change message, spending and
// adding at the edges of the integer range, and stored values that are not a plain integer.

#include "persistence/HardCurrencyManager.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "infra/EventAggregator.h"
#include "infra/IHandle.h"
#include "infra/Messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tessara {
namespace {

// Keeps the settings in memory, so a test starts with an empty store and leaves nothing on disk.
engine::EngineConfig MemoryConfig() {
    engine::EngineConfig c;
    c.inMemorySettings = true;
    return c;
}

class HardCurrencyTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, and with it the engine. The balance itself
    // lives in static manager state, so these tests also rely on a new engine not inheriting the
    // cached balance of the last one.
    engine::Engine engine_{MemoryConfig()};
    engine::SettingsStore& settings() { return engine_.settings(); }
};

// Records, for every change message, what the balance and the store said at that moment.
struct BalanceWatcher : Events::IHandle<Events::HardCurrencyAmountChangedMessage> {
    struct Seen {
        int amount;
        int stored;
    };
    std::vector<Seen> seen;
    void Handle(const Events::HardCurrencyAmountChangedMessage&) override {
        // The default of -100 stands for "nothing stored yet". Zero would not do, as it is also a
        // valid balance.
        seen.push_back({HardCurrencyManager::Amount(),
                        engine::Engine::Instance().settings().GetInt(HardCurrencyManager::_prefsKey, -100)});
    }
};

TEST_F(HardCurrencyTest, MissingKeyIsZeroAndAChangeIsAnnouncedBeforeItIsStored) {
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    // Reading an absent balance must not create the key.
    EXPECT_FALSE(settings().HasKey("hard_currency"));

    auto watcher = std::make_shared<BalanceWatcher>();
    Events::EventAggregator::Subscribe(watcher);
    HardCurrencyManager::SetAmount(12);
    HardCurrencyManager::SetAmount(4);

    ASSERT_EQ(watcher->seen.size(), 2u);
    // The handler already sees the new balance, while the store still holds the previous one.
    EXPECT_EQ(watcher->seen[0].amount, 12);
    // No value had been stored when the first message arrived, hence the default.
    EXPECT_EQ(watcher->seen[0].stored, -100);
    EXPECT_EQ(watcher->seen[1].amount, 4);
    EXPECT_EQ(watcher->seen[1].stored, 12);
    EXPECT_EQ(settings().GetInt("hard_currency"), 4);
}

TEST_F(HardCurrencyTest, StoredBalanceIsReadOnceAndThenCached) {
    // Stored before the first call to Amount, which is the one that fills the cache.
    settings().SetInt("hard_currency", 30);
    EXPECT_EQ(HardCurrencyManager::Amount(), 30);
    // A write behind the manager's back is not seen: the cache is the live balance.
    settings().SetInt("hard_currency", 99);
    EXPECT_EQ(HardCurrencyManager::Amount(), 30);
    HardCurrencyManager::ResetForTests();
    EXPECT_EQ(HardCurrencyManager::Amount(), 99);
}

TEST_F(HardCurrencyTest, SpendingNeedsTheBalanceAndAPositiveAmount) {
    struct Case {
        int balance, spend;
        bool spent;
        int after;
    };
    // Refused spends leave the balance as it was, including zero and negative amounts, which would
    // otherwise leave it unchanged or raise it. INT_MIN is the extreme: subtracting it from 3
    // would overflow an int.
    const Case cases[] = {
        {5, 1, true, 4},
        {5, 5, true, 0},
        {5, 6, false, 5},
        {0, 1, false, 0},
        {5, 0, false, 5},
        {5, -3, false, 5},
        {INT_MAX, INT_MAX, true, 0},
        {3, INT_MIN, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("balance " + std::to_string(c.balance) + ", spend " + std::to_string(c.spend));
        HardCurrencyManager::SetAmount(c.balance);
        EXPECT_EQ(HardCurrencyManager::TrySpend(c.spend), c.spent);
        EXPECT_EQ(HardCurrencyManager::Amount(), c.after);
        // The store is checked as well, so a refused spend must leave the stored value alone too.
        EXPECT_EQ(settings().GetInt("hard_currency"), c.after);
    }
}

TEST_F(HardCurrencyTest, AddingHoldsTheBalanceWithinItsIntegerRange) {
    struct Case {
        int balance, add, after;
    };
    // The first row fixes the small pack at 55, since 7 + 55 = 62. A negative amount lowers the
    // balance, which may go below zero, and a sum outside the int range stops at the nearer end:
    // -10 + INT_MIN stays INT_MIN.
    const Case cases[] = {
        {7, HardCurrencyManager::smallPack, 62},
        {10, -4, 6},
        {INT_MAX - 5, HardCurrencyManager::largePack, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {-10, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("balance " + std::to_string(c.balance) + ", add " + std::to_string(c.add));
        HardCurrencyManager::SetAmount(c.balance);
        HardCurrencyManager::Add(c.add);
        EXPECT_EQ(HardCurrencyManager::Amount(), c.after);
        EXPECT_EQ(settings().GetInt("hard_currency"), c.after);
    }
}

TEST_F(HardCurrencyTest, UnreadableStoredValuesNeverStopTheGame) {
    struct Case {
        engine::SettingValue stored;
        int amount;
        bool keptAside;
    };
    // Whole numbers are accepted as text, even with spaces around them, and as floats. Trailing
    // letters, fractions and values outside the int range give a balance of 0, and the stored
    // value is kept under a second key.
    const Case cases[] = {
        {std::string(" 17 "), 17, false},
        {std::string("-2"), -2, false},
        {12.0f, 12, false},
        {std::string("lots"), 0, true},
        {std::string("12abc"), 0, true},
        {std::string(""), 0, true},
        {3.5f, 0, true},
        {1e20f, 0, true},
        // Beyond 32 bits: never shown wrapped (2^31 as a debt, 2^32 + 5 as 5).
        {std::string("2147483648"), 0, true},
        {std::string("4294967301"), 0, true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // Also removes the kept-aside key of the previous case; left there, it would let the next
        // unreadable value pass without being kept.
        settings().DeleteAll();
        // The visitor is compiled once for each type the setting can hold, and the compile-time
        // branches leave just the setter that fits, so the value is stored with its own type.
        std::visit(
            [this](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) settings().SetInt("hard_currency", v);
                if constexpr (std::is_same_v<V, float>) settings().SetFloat("hard_currency", v);
                if constexpr (std::is_same_v<V, std::string>) settings().SetString("hard_currency", v);
            },
            c.stored);
        // Without this, the balance cached by the previous case would be returned: 18 after the
        // first one, and the new stored value would not be read.
        HardCurrencyManager::ResetForTests();
        SCOPED_TRACE(::testing::Message() << "case with amount " << c.amount << ", kept " << c.keptAside);
        EXPECT_EQ(HardCurrencyManager::Amount(), c.amount);
        EXPECT_EQ(settings().HasKey(HardCurrencyManager::unreadableKey), c.keptAside);
        // The capture is new for each case, so the count covers this read alone.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.keptAside ? 1 : 0);
        // The next change writes a plain integer again.
        HardCurrencyManager::Add(1);
        EXPECT_EQ(settings().GetInt("hard_currency", -100), c.amount + 1);
    }
}

TEST(HardCurrencyEngines, BalanceLastsAcrossEnginesOnTheSameStoreAndNotBeyondIt) {
    const auto dataDir =
        std::filesystem::temp_directory_path() /
        ("tessara-currency-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The folder name can repeat between runs, as the seed may be the same, and a leftover store
    // would break the first expectation of 0.
    std::filesystem::remove_all(dataDir);
    engine::EngineConfig onDisk;
    onDisk.dataDir = dataDir.string();
    {
        // The block ends this engine before the next one starts, so the 42 can reach a later
        // engine through the folder alone.
        engine::Engine first(onDisk);
        EXPECT_EQ(HardCurrencyManager::Amount(), 0);
        HardCurrencyManager::SetAmount(42);
    }
    {
        // A new engine reads the balance from its own store, not from the previous engine's cache.
        engine::Engine memoryOnly(MemoryConfig());
        EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    }
    {
        engine::Engine second(onDisk);
        // Finding 42 also shows that the engine in between did not write its 0 to this store.
        EXPECT_EQ(HardCurrencyManager::Amount(), 42);
        EXPECT_TRUE(HardCurrencyManager::TrySpend(2));
    }
    {
        engine::Engine third(onDisk);
        EXPECT_EQ(HardCurrencyManager::Amount(), 40);
    }
    // Runs after the last engine has been destroyed, so no store still uses the folder.
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace tessara
