/*
 * Checks the desktop's local store from connecting to receipts, with real engine frames and
 * scripted taps on the purchase sheet, then its catalogue reader and the address rewriting, which
 * need no engine. The purchase tests run Open until the store has answered, start a purchase, tap
 * Buy or Cancel and compare the answers the Recorder collected in order. Receipts live in the
 * engine's settings, so a second store on the same engine stands for the next run of the program.
 * The recorder is cleared wherever the init answer would get in the way.
 */
#include "services/LocalStore.h"
#include "engine/PointerTap.h"
#include "services/StoreAddress.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tessara::testing {
namespace {

using Reason = StorePurchaseFailureReason;

// Writes down what the store answered, in order ("init", "bought ts_energy_t", "failed x UserCancelled").
struct Recorder : StoreListener {
    std::vector<std::string> heard;
    void OnInitialized() override { heard.push_back("init"); }
    void OnInitializeFailed(StoreInitializationFailureReason r) override {
        heard.push_back(std::string("init failed ") + ToString(r));
    }
    void ProcessPurchase(const StoreProduct& p) override { heard.push_back("bought " + p.id); }
    void OnPurchaseFailed(const StoreProduct& p, Reason r) override {
        heard.push_back("failed " + p.id + " " + ToString(r));
    }
};

LocalStoreCatalogue Catalogue() {
    LocalStoreCatalogue catalogue;
    // Half a second is 30 frames of 1/60 s. 20 frames (about 0.33 s) therefore end before the
    // answer, and 40 frames (about 0.67 s) end after it.
    catalogue.initDelaySeconds = 0.5f;
    // ts_energy_xl is absent here although Open registers it, which gives the tests a product the
    // store knows but cannot sell.
    catalogue.products = {{"unlimited_play", "Unlimited play", 4.99, "EUR"},
                          {"ts_energy_t", "20 energy", 0.99, "EUR"}};
    return catalogue;
}

class LocalStoreTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        return config;
    }
    // Members are destroyed in reverse order, so the fixture lets go of the store before the
    // recorder it was given a pointer to. The engine goes last because the input was built from
    // it.
    engine::Engine engine{Config()};
    engine::ScriptedInput input{engine.input()};
    Recorder recorder;
    std::shared_ptr<LocalStore> store = std::make_shared<LocalStore>(Catalogue());

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 60);
    }
    // Runs 40 frames, 10 more than the delay in Catalogue() needs, so the store has answered on
    // return. That answer is left in the recorder's list.
    void Open(std::shared_ptr<LocalStore>& s) {
        s->Initialize({{"unlimited_play", StoreProductType::NonConsumable},
                       {"ts_energy_t", StoreProductType::Consumable},
                       {"ts_energy_xl", StoreProductType::Consumable}},
                      &recorder);
        Frames(40);
    }
    // The helper receives Frames so that it can advance this fixture's engine, since nothing else
    // here steps it during a tap.
    bool Tap(const char* name) {
        return engine::testing::TapObject(input, name, [this](int n) { Frames(n); });
    }
    static bool SheetShown() { return engine::ui::FindObject("StoreSheet", false) != nullptr; }
};

TEST_F(LocalStoreTest, TheStoreAnswersAfterItsDelayWithTheCataloguedProducts) {
    store->Initialize(
        {{"ts_energy_t", StoreProductType::Consumable}, {"ts_energy_xl", StoreProductType::Consumable}},
        &recorder);
    // A registered product is not found until the store has connected, so callers must expect null
    // before the init answer.
    EXPECT_EQ(store->WithId("ts_energy_t"), nullptr);
    Frames(20);
    EXPECT_TRUE(recorder.heard.empty()) << "still connecting";
    Frames(20);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"init"});
    ASSERT_NE(store->WithId("ts_energy_t"), nullptr);
    EXPECT_TRUE(store->WithId("ts_energy_t")->availableToPurchase);
    EXPECT_EQ(store->WithId("ts_energy_t")->isoCurrencyCode, "EUR");
    ASSERT_NE(store->WithId("ts_energy_xl"), nullptr);
    // Registered but not in the catalogue: the product can be found, only not bought. The reverse
    // case, catalogued but not registered, is not found at all.
    EXPECT_FALSE(store->WithId("ts_energy_xl")->availableToPurchase);
    EXPECT_EQ(store->WithId("unlimited_play"), nullptr) << "not registered";
}

TEST_F(LocalStoreTest, OnlyThePressOnBuyBuysAndNonConsumablesKeepAReceipt) {
    Open(store);
    recorder.heard.clear();
    store->InitiatePurchase("unlimited_play");
    Frames(30);
    EXPECT_TRUE(recorder.heard.empty()) << "the sheet waits for the player";
    ASSERT_TRUE(SheetShown());
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>("StorePrice")->text(), "EUR 4.99");
    ASSERT_TRUE(Tap("StoreBuyButton"));
    EXPECT_FALSE(SheetShown());
    store->InitiatePurchase("ts_energy_t");
    ASSERT_TRUE(Tap("StoreCancelButton"));
    store->InitiatePurchase("ts_energy_t");
    ASSERT_TRUE(Tap("StoreBuyButton"));
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"bought unlimited_play", "failed ts_energy_t UserCancelled",
                                        "bought ts_energy_t"}));
    // A store opened later on the same settings (the next run) knows the non-consumable only.
    auto next = std::make_shared<LocalStore>(Catalogue());
    // Asked before Initialize, so receipts have to be readable from the settings without a
    // connected store.
    EXPECT_TRUE(next->HasReceipt("unlimited_play"));
    EXPECT_FALSE(next->HasReceipt("ts_energy_t"));
    Open(next);
    recorder.heard.clear();
    // Restoring reports the owned product through ProcessPurchase like a fresh purchase and calls
    // back with the result afterwards, so a listener can be given a product it already has.
    next->RestoreTransactions(
        [this](bool ok) { recorder.heard.push_back(ok ? "restored" : "not restored"); });
    Frames(40);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"bought unlimited_play", "restored"}));
}

TEST_F(LocalStoreTest, PurchasesThatCannotStartFailAtOnceWithoutASheet) {
    Open(store);
    recorder.heard.clear();
    store->InitiatePurchase("ts_energy_xl");
    store->InitiatePurchase("nonsense");
    EXPECT_FALSE(SheetShown());
    // This purchase opens the sheet and stays undecided. The next one is refused with
    // ExistingPurchasePending instead of replacing it or waiting in line.
    store->InitiatePurchase("ts_energy_t");
    store->InitiatePurchase("unlimited_play");
    Frames(2);
    EXPECT_TRUE(SheetShown()) << "the first purchase still waits";
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"failed ts_energy_xl ProductUnavailable",
                                                        "failed nonsense ProductUnavailable",
                                                        "failed unlimited_play ExistingPurchasePending"}));
}

TEST_F(LocalStoreTest, TheTestersDeclineSettingEndsEveryBuyInItsReason) {
    const struct {
        const char* name;
        const char* heard;
    } cases[] = {
        {"purchasing-unavailable", "failed ts_energy_t PurchasingUnavailable"},
        {"existing-purchase-pending", "failed ts_energy_t ExistingPurchasePending"},
        {"product-unavailable", "failed ts_energy_t ProductUnavailable"},
        {"signature-invalid", "failed ts_energy_t SignatureInvalid"},
        {"payment-declined", "failed ts_energy_t PaymentDeclined"},
        {"duplicate-transaction", "failed ts_energy_t DuplicateTransaction"},
        {"unknown", "failed ts_energy_t Unknown"},
    };
    Open(store);
    for (const auto& c : cases) {
        std::optional<LocalStore::Behaviour> behaviour = LocalStore::ParseDecline(c.name);
        ASSERT_TRUE(behaviour) << c.name;
        // The setting changes how a press on Buy ends; the sheet still has to open and be tapped.
        // One store serves all cases, which also shows that a declined purchase does not block the
        // next.
        store->SetBehaviour(*behaviour);
        recorder.heard.clear();
        store->InitiatePurchase("ts_energy_t");
        ASSERT_TRUE(Tap("StoreBuyButton")) << c.name;
        EXPECT_EQ(recorder.heard, std::vector<std::string>{c.heard});
    }
    EXPECT_FALSE(LocalStore::ParseDecline("user-cancelled")) << "the sheet's Cancel button does that";
    EXPECT_FALSE(LocalStore::ParseDecline(""));

    auto failing = std::make_shared<LocalStore>(Catalogue());
    // This behaviour makes connecting itself fail, so it has to be set before Open.
    failing->SetBehaviour(*LocalStore::ParseDecline("init"));
    recorder.heard.clear();
    Open(failing);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"init failed PurchasingUnavailable"});
    auto empty = std::make_shared<LocalStore>(LocalStoreCatalogue{});
    recorder.heard.clear();
    Open(empty);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"init failed NoProductsAvailable"});
}

TEST_F(LocalStoreTest, DamagedReceiptsAreKeptAsideAndNothingIsOwned) {
    // The broken text is in place before the first question about receipts. It must count as
    // owning nothing, and the purchase below must still be recorded while the old text is kept
    // under a second key.
    engine.settings().SetString(LocalStore::receiptsKey, "{oops");
    EXPECT_FALSE(store->HasReceipt("unlimited_play"));
    Open(store);
    store->InitiatePurchase("unlimited_play");
    ASSERT_TRUE(Tap("StoreBuyButton"));
    EXPECT_TRUE(store->HasReceipt("unlimited_play"));
    EXPECT_EQ(engine.settings().GetString(std::string(LocalStore::receiptsKey) + ".unreadable"), "{oops");
}

TEST(LocalStoreCatalogueTest, AnUnusableCatalogueIsRefusedWithTheReason) {
    const struct {
        const char* text;
        const char* error; // empty: accepted
    } cases[] = {
        {R"({"products": [{"id": "a", "price": 1.5, "currency": "EUR"}]})", ""},
        {R"({"products": [{"id": "a"}], "initDelaySeconds": 0})", ""},
        {"[1, 2]", "not a JSON object"},
        {R"({"products": {}})", "\"products\" must be an array"},
        {R"({"products": [{"price": 1}]})", "non-empty \"id\""},
        {R"({"products": [{"id": "a", "price": -1}]})", "at least 0"},
        {R"({"products": [{"id": "a", "price": "1"}]})", "at least 0"},
        {R"({"products": [{"id": "a", "currency": "euro"}]})", "ISO 4217"},
        {R"({"products": [{"id": "a"}, {"id": "a"}]})", "listed twice"},
        {R"({"products": [], "initDelaySeconds": 600})", "0 to 60"},
    };
    for (const auto& c : cases) {
        std::string error;
        std::optional<LocalStoreCatalogue> catalogue = LocalStoreCatalogue::FromJson(c.text, error);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(catalogue) << c.text << ": " << error;
        } else {
            EXPECT_FALSE(catalogue) << c.text;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        }
    }
}

// Only a details address with a plain id is rewritten: com.sorvanto.app takes the place of {id} in
// the pattern. An address whose id is missing or followed by a further parameter comes back
// unchanged, as do addresses of other kinds.
TEST(StoreAddressTest, StoreAddressesOpenAsTheStoresWebPage) {
    const std::string pattern = "https://store.example/app?id={id}";
    const struct {
        const char* address;
        const char* opened;
    } cases[] = {
        {"market://details?id=com.sorvanto.app", "https://store.example/app?id=com.sorvanto.app"},
        {"market://details?id=com.x&evil=1", "market://details?id=com.x&evil=1"},
        {"market://details?id=", "market://details?id="},
        {"https://link.sorvanto.app/tessara", "https://link.sorvanto.app/tessara"},
        {"mailto:help@example.com", "mailto:help@example.com"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopAddress(c.address, pattern), c.opened) << c.address;
    EXPECT_EQ(DesktopAddress("market://details?id=com.a", ""), "market://details?id=com.a");
    EXPECT_EQ(StoreAddressOf("com.a"), "market://details?id=com.a");
}

} // namespace
} // namespace tessara::testing
