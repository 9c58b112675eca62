/*
 * Checks purchases from the buy request to what the player ends up with: energy, unlimited play,
 * the paying flag, the ad removal key, the completion message and the result callback. The fixture
 * hands a FakeStore and an error reporter to the handler's static functions, so a test plays both
 * the store, through Connect, Deliver and Fail, and the player who closes an error popup. Results
 * and popups are collected in two lists that grow until a test clears them.
 */
#include "monetisation/FakeStore.h"

#include "monetisation/PurchaseHandler.h"

#include "infra/EventAggregator.h"
#include "infra/IHandle.h"
#include "infra/Messages.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessara::testing {
namespace {

using Result = PurchaseHandler::PurchaseResult;
using Reason = StorePurchaseFailureReason;

struct PurchaseCounter : Events::IHandle<Events::PurchaseCompletedMessage> {
    int count = 0;
    void Handle(const Events::PurchaseCompletedMessage&) override { ++count; }
};

// One error popup the handler asked for. The closed callback is what the handler wants run once
// the player dismisses it; CloseReports skips an empty one.
struct Report {
    std::string condition, reason;
    std::function<void()> closed;
};

class PurchaseHandlerTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        return config;
    }
    engine::Engine engine{Config()};
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    PurchaseCounter purchases;
    std::vector<Report> reports;
    std::vector<Result> results;

    // Player data, energy, store and reporter are all reached through static functions, so each
    // test sets them afresh instead of inheriting what another test left.
    void SetUp() override {
        PlayerDataManager::ResetForTests();
        HardCurrencyManager::ResetForTests();
        // The store is reached over the internet, which a test engine starts without.
        engine.platform().SetInternetReachable(true);
        PurchaseHandler::UseStore(store);
        PurchaseHandler::SetErrorReporter([this](const std::string& condition, const std::string&,
                                                 const std::string& reason, std::function<void()> closed) {
            reports.push_back({condition, reason, std::move(closed)});
        });
        Events::EventAggregator::Subscribe(&purchases);
    }
    // The counter dies with the fixture, so it is taken off the aggregator first.
    void TearDown() override { Events::EventAggregator::Unsubscribe(&purchases); }

    void Connect() {
        PurchaseHandler::InitializePurchasing(nullptr);
        store->Connect(true);
    }
    void Buy(const std::string& id) {
        PurchaseHandler::Buy(id, [this](Result r) { results.push_back(r); });
    }
    // Closes every open error popup, oldest first.
    void CloseReports() {
        // The callback is emptied before it runs, so closing the reports a second time cannot
        // report the same failure twice.
        for (Report& report : reports)
            if (report.closed) std::exchange(report.closed, nullptr)();
    }
};

TEST_F(PurchaseHandlerTest, EachProductGrantsItsShareAndUnknownIdsGrantNothing) {
    struct Case {
        const char* delivered;
        int energy;
        bool unlimited, granted;
    };
    // The energy column is what one delivery adds. The id in capitals must grant nothing, so ids
    // are matched with their case.
    const Case cases[] = {
        {"ts_energy_t", 20, false, true},    {"ts_energy_s", 55, false, true},
        {"ts_energy_m", 120, false, true},   {"ts_energy_l", 750, false, true},
        {"ts_starterpack", 55, false, true}, {"unlimited_play", 0, true, true},
        {"ts_energy_xxxl", 0, false, false}, {"", 0, false, false},
        {"UNLIMITED_PLAY", 0, false, false},
    };
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delivered);
        // Energy and messages add up over the rows (20, then 75, then 195 and so on), so each row
        // compares differences.
        const int energyBefore = HardCurrencyManager::Amount();
        const int messagesBefore = purchases.count;
        results.clear();
        // The same product is asked for in each row while the delivered one changes: buying
        // ts_energy_t and receiving ts_energy_s must add 55, not 20. The grant follows the id the
        // store hands over.
        Buy("ts_energy_t");
        store->Deliver(c.delivered);
        EXPECT_EQ(HardCurrencyManager::Amount() - energyBefore, c.energy);
        EXPECT_EQ(purchases.count - messagesBefore, c.granted ? 1 : 0);
        EXPECT_EQ(results, c.granted ? std::vector<Result>{Result::Success} : std::vector<Result>{});
        if (c.unlimited) {
            EXPECT_TRUE(PlayerDataManager::HasUnlimitedPlay());
            EXPECT_EQ(engine.settings().GetInt(PurchaseHandler::removeAdsKey, 0), 1);
        }
        if (c.granted) {
            EXPECT_TRUE(PlayerDataManager::IsPayingUser());
        }
    }
    EXPECT_TRUE(PlayerDataManager::HasTemporaryUnlimitedPlay()) << "the starter pack's pass";
}

TEST_F(PurchaseHandlerTest, AnUnknownProductAloneLeavesThePlayerUnpaid) {
    Connect();
    Buy("ts_energy_t");
    store->Deliver("not_a_product");
    // Checked in a test of its own, because in the table above earlier rows have already marked
    // the player as paying.
    EXPECT_FALSE(PlayerDataManager::IsPayingUser());
    EXPECT_EQ(engine.settings().GetInt(PurchaseHandler::removeAdsKey, 0), 0);
    // The pending purchase still waits for its own answer.
    store->Deliver("ts_energy_t");
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
}

TEST_F(PurchaseHandlerTest, FailuresGoThroughTheErrorPopupAndACancelDoesNot) {
    struct Case {
        Reason reason;
        // An empty optional and an empty text differ: a row with a text, even an empty one, must
        // open a popup, and only the cancel row has none.
        std::optional<std::string> reported; // the popup's reason text; none: no popup
        Result result;
    };
    const Case cases[] = {
        {Reason::UserCancelled, std::nullopt, Result::Cancelled},
        {Reason::PurchasingUnavailable, "Purchasing Unavailable", Result::Failed},
        {Reason::ExistingPurchasePending, "Existing Purchase Pending", Result::Failed},
        {Reason::ProductUnavailable, "Product Unavailable", Result::Failed},
        {Reason::SignatureInvalid, "Signature Invalid", Result::Failed},
        {Reason::PaymentDeclined, "Payment Declined", Result::Failed},
        {Reason::DuplicateTransaction, "Duplicate Transaction", Result::Failed},
        {Reason::Unknown, "", Result::Failed},
    };
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.reason));
        reports.clear();
        results.clear();
        Buy("ts_energy_s");
        store->Fail("ts_energy_s", c.reason);
        if (!c.reported) {
            EXPECT_TRUE(reports.empty());
        } else {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].condition, "OnPurchaseFailed: FAIL. Product: 'ts_energy_s'");
            EXPECT_EQ(reports[0].reason, *c.reported);
            // The caller hears of the failure only when the player closes the popup.
            EXPECT_TRUE(results.empty());
            CloseReports();
        }
        // A cancel has delivered its result by now without a popup; the other rows got theirs from
        // CloseReports.
        EXPECT_EQ(results, std::vector<Result>{c.result});
    }
    // Checked after all the rows: no failure may have sent a completion message or added energy.
    EXPECT_EQ(purchases.count, 0);
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);
}

TEST_F(PurchaseHandlerTest, ABuyBeforeTheStoreIsReadyConnectsFirst) {
    struct Case {
        const char* name;
        bool internet;
        std::optional<bool> storeAnswer; // none: the store never hears of it
        bool purchaseStarted;
    };
    const Case cases[] = {
        {"no internet", false, std::nullopt, false},
        {"store fails", true, false, false},
        {"store connects", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row starts with no calls and no started purchases, so the counts
        // below belong to this row alone.
        store = std::make_shared<FakeStore>();
        PurchaseHandler::UseStore(store);
        reports.clear();
        results.clear();
        engine.platform().SetInternetReachable(c.internet);
        engine::LogCapture log;
        Buy("ts_energy_m");
        EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized. Retrying initialization"));
        if (c.storeAnswer) {
            // The handler's own start, meanwhile, must not drop the waiting purchase.
            PurchaseHandler::Instance();
            // The frame gives the handler object its chance to start up; the count must stay at 1,
            // so it joins the connection that Buy has already asked for.
            engine.Step(1.0f / 60);
            EXPECT_EQ(store->initializeCalls, 1);
            store->Connect(*c.storeAnswer);
        } else {
            // Without internet the handler gives up before it reaches the store, and the popup is
            // there without any Connect.
            EXPECT_EQ(store->initializeCalls, 0);
        }
        // No second Buy is made: once connected, the handler itself sends the waiting ts_energy_m
        // to the store.
        EXPECT_EQ(store->started,
                  c.purchaseStarted ? std::vector<std::string>{"ts_energy_m"} : std::vector<std::string>{});
        if (!c.purchaseStarted) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].condition, "BuyProductID FAIL");
            EXPECT_EQ(reports[0].reason, "Cannot Initialize Purchasing");
            CloseReports();
            EXPECT_EQ(results, std::vector<Result>{Result::Failed});
        }
        // An optional without a value equals neither false nor true, so the row without internet
        // skips both log checks.
        if (c.storeAnswer == false) {
            EXPECT_TRUE(log.Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
        }
        if (c.storeAnswer == true) {
            EXPECT_TRUE(log.Contains("Purchasing product asychronously: 'ts_energy_m'"));
        }
    }
}

TEST_F(PurchaseHandlerTest, TheLargestPacksAreNotSoldAndEndInProductUnavailable) {
    Connect();
    // The handler refuses these ids itself, after a successful connection, so the store's started
    // list stays empty. The condition has a colon here, \"BuyProductID: FAIL\", unlike the one for
    // a failed connection.
    for (const char* id : {PurchaseHandler::extraLargeEnergyID, PurchaseHandler::extraExtraLargeEnergyID}) {
        reports.clear();
        results.clear();
        Buy(id);
        ASSERT_EQ(reports.size(), 1u) << id;
        EXPECT_EQ(reports[0].condition, "BuyProductID: FAIL");
        EXPECT_EQ(reports[0].reason, "Product Unavailable");
        CloseReports();
        EXPECT_EQ(results, std::vector<Result>{Result::Failed});
    }
    EXPECT_TRUE(store->started.empty());
}

TEST_F(PurchaseHandlerTest, PriceTextsNeedAPriceAndACurrency) {
    struct Case {
        double price;
        const char* currency;
        const char* text;
    };
    // The currency code comes first and the price is rounded to two decimals, so 19.999 becomes
    // 20.00. A price of zero or less, or a missing currency, gives an empty text.
    const Case cases[] = {{0.99, "EUR", "EUR 0.99"}, {19.999, "USD", "USD 20.00"},
                          {5, "GBP", "GBP 5.00"},    {0, "EUR", ""},
                          {-1, "EUR", ""},           {2.5, "", ""}};
    EXPECT_EQ(PurchaseHandler::GetProductIDPrice("ts_energy_t"), "") << "before the store is ready";
    for (const Case& c : cases) {
        store = std::make_shared<FakeStore>();
        // The price must be in the catalogue before Connect, which copies it into the product the
        // handler looks up.
        store->catalogue["ts_energy_t"] = {c.price, c.currency};
        PurchaseHandler::UseStore(store);
        Connect();
        EXPECT_EQ(PurchaseHandler::GetProductIDPrice("ts_energy_t"), c.text) << c.price << " " << c.currency;
    }
    EXPECT_EQ(PurchaseHandler::GetProductIDPrice("ts_energy_zz"), "");
}

TEST_F(PurchaseHandlerTest, RestoringRunsOnlyOnApplePlatforms) {
    store->receipts = {"unlimited_play"};
    Connect();
    {
        // This capture ends with its block, so the one for the second attempt sees only its own
        // messages.
        engine::LogCapture log;
        PurchaseHandler::RestorePurchases();
        EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = Linux"));
        EXPECT_FALSE(PlayerDataManager::HasUnlimitedPlay());
    }
    // Overrides the platform name, which is Linux in this test run, to open the path that asks the
    // store.
    PurchaseHandler::SetPlatform("iOS");
    engine::LogCapture log;
    PurchaseHandler::RestorePurchases();
    EXPECT_TRUE(log.Contains("RestorePurchases started ..."));
    EXPECT_TRUE(
        log.Contains("RestorePurchases continuing: True. If no further messages, no purchases available "
                     "to restore."));
    // The fake store delivers its receipt during the call, so the restored product is granted by
    // the time RestorePurchases returns.
    EXPECT_TRUE(PlayerDataManager::HasUnlimitedPlay());
    EXPECT_TRUE(PurchaseHandler::HasBought("unlimited_play"));
    EXPECT_FALSE(PurchaseHandler::HasBought("ts_energy_t"));
}

} // namespace
} // namespace tessara::testing
