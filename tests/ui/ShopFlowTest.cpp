/*
 * Buys through the menu, the shop and the offers as a player would, and checks the balance, the
 * stored rights and what the menu shows afterwards. The fixture first lets the purchase handler
 * start up while online and then goes offline; a test opens the menu, presses a buy button and
 * answers the store sheet. The popups report back through callbacks, while currency and player
 * state are read from their managers. Partner banners and links are tested here too, as purchases
 * and prizes decide whether they show. The last test does without the fixture and runs two engines
 * in turn on one data folder.
 */
#include "engine/PointerTap.h"
#include "ui/FrontDoorFixture.h"

#include "infra/EventAggregator.h"

#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "monetisation/PurchaseHandler.h"
#include "services/DynamicLinks.h"
#include "services/LocalStore.h"
#include "ui/BuyUnlimitedGameplayController.h"
#include "ui/MainMenuUI.h"
#include "ui/SceneController.h"
#include "ui/ShopPopup.h"

#include "engine/PlatformTempFolder.h"

#include <tuple>

namespace tessara::testing {
namespace {

// The menu with the real local store of the assets, bought from through its sheet.
class ShopFlowTest : public FrontDoorTest {
protected:
    // Collects every address of the test in the order of opening, so a comparison with the whole
    // list also finds an extra or missing one.
    std::vector<std::string> opened;

    void SetUp() override {
        FrontDoorTest::SetUp();
        // The store is reached over the internet, which a test engine starts without; the rest of the
        // menu is tested offline unless a test says otherwise.
        engine.platform().SetInternetReachable(true);
        engine.platform().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        // The first use creates the handler and starts the connection to the store, which needs
        // time to finish. The internet must be on before this line and may go off only after the
        // check that follows.
        PurchaseHandler::Instance();
        Seconds(1);
        // A fatal failure in SetUp keeps the test's body from running, so no test buys from a
        // store that is not ready.
        ASSERT_TRUE(PurchaseHandler::IsInitialized());
        engine.platform().SetInternetReachable(false);
    }
    void OpenMenu() {
        PlayerDataManager::SetGiftDate(engine.clock().Now());
        Load(MainMenuSceneName);
    }
    // Looks at the object's own switch and also finds objects that are switched off. Shown would
    // say no for a banner that is merely covered by something else.
    static bool Active(const std::string& name) {
        engine::GameObject* object = engine::ui::FindObject(name, true);
        return object && object->activeSelf();
    }
    // A missing label gives a text that matches no price or amount, so the comparison fails with a
    // readable message.
    std::string Label(const std::string& name) {
        engine::Text* text = engine::ui::FindWidget<engine::Text>(name, false);
        return text ? text->text() : "<none>";
    }
    // Presses `button`, then the store sheet's `answer` button.
    void BuyThrough(const std::string& button, const char* answer = "StoreBuyButton") {
        // ASSERT leaves only this helper when it fails. The calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(Tap(button)) << button;
        ASSERT_TRUE(Shown("StoreSheet")) << button;
        ASSERT_TRUE(Tap(answer));
        ASSERT_FALSE(Shown("StoreSheet"));
    }
};

TEST_F(ShopFlowTest, TwoMediumPacksInOneVisitAdd240AndCloseWithTwoDone) {
    OpenMenu();
    // Stays empty until the shop calls back, so the comparison at the end also proves that the
    // callback ran.
    std::optional<std::tuple<int, int, int>> closed;
    ShopPopup* shop = ShopPopup::Instance(&Find("Canvas")->transform());
    ASSERT_NE(shop, nullptr);
    shop->Init([&](int done, int aborted, int failed) { closed = {done, aborted, failed}; });
    Frames(2);
    EXPECT_EQ(Label("MediumEnergyPackBuyButtonLabel"), "EUR 3.99");
    EXPECT_EQ(Label("LargeEnergyPackBuyButtonLabel"), "EUR 19.99");
    EXPECT_FALSE(Shown("ExtraLargeEnergyPackBuyButton")) << "not sold";
    // The menu may start with any balance; only the difference of 2 x 120 counts.
    const int before = HardCurrencyManager::Amount();
    BuyThrough("MediumEnergyPackBuyButton");
    EXPECT_TRUE(Shown("ShopPopup")) << "the shop stays open";
    EXPECT_FALSE(Shown("LoadingPopup"));
    BuyThrough("MediumEnergyPackBuyButton");
    EXPECT_EQ(HardCurrencyManager::Amount() - before, 240);
    ASSERT_TRUE(Tap("CloseButton"));
    // The counts cover the whole visit and arrive when the shop closes, not after each purchase.
    EXPECT_EQ(closed, std::make_tuple(2, 0, 0));
    EXPECT_EQ(Label("EnergyText"), std::to_string(before + 240));
}

TEST_F(ShopFlowTest, ACancelCountsAsAbortedAndShowsNoError) {
    OpenMenu();
    std::optional<std::tuple<int, int, int>> closed;
    ShopPopup* shop = ShopPopup::Instance(&Find("Canvas")->transform());
    shop->Init([&](int done, int aborted, int failed) { closed = {done, aborted, failed}; });
    Frames(2);
    // Started only after the menu and shop are open, so it counts just the errors of the cancelled
    // purchase.
    engine::LogCapture log;
    BuyThrough("TinyEnergyPackBuyButton", "StoreCancelButton");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(Shown("ErrorMessage"));
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_EQ(closed, std::make_tuple(0, 1, 0));
}

TEST_F(ShopFlowTest, ADeclinedPaymentCountsAsFailedAndIsReported) {
    std::shared_ptr<LocalStore> store = PurchaseHandler::MakeLocalStore();
    // Makes the store decline the payment, so that the sheet's buy button leads to a failure
    // instead of a purchase.
    store->SetBehaviour(*LocalStore::ParseDecline("payment-declined"));
    // The fixture already started the handler with another store. The new one has to be set first
    // and then initialised, again with the internet on and a second to finish.
    PurchaseHandler::UseStore(store);
    engine.platform().SetInternetReachable(true);
    PurchaseHandler::InitializePurchasing(nullptr);
    Seconds(1);
    engine.platform().SetInternetReachable(false);
    OpenMenu();
    std::optional<std::tuple<int, int, int>> closed;
    ShopPopup::Instance(&Find("Canvas")->transform())->Init([&](int d, int a, int f) { closed = {d, a, f}; });
    BuyThrough("SmallEnergyPackBuyButton");
    // The error reporter's popup says why; the shop hears of the failure once it is closed.
    ASSERT_TRUE(Shown("ErrorMessage"));
    EXPECT_EQ(Label("ErrorMessage"), "Purchase failed.\n\nPayment Declined");
    // The shop gives way to the error and returns when that is closed, with its counts for the
    // visit kept.
    EXPECT_FALSE(Shown("ShopPopup"));
    ASSERT_TRUE(Tap("QuitButton"));
    EXPECT_FALSE(Shown("ErrorMessage"));
    ASSERT_TRUE(Shown("ShopPopup"));
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    // Only a completed purchase makes a payer; the attempt alone must not.
    EXPECT_FALSE(PlayerDataManager::IsPayingUser());
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_EQ(closed, std::make_tuple(0, 0, 1));
}

TEST_F(ShopFlowTest, TheStarterPackCountsDownAndItsPurchaseEndsTheOffer) {
    engine::DateTime now = *engine::DateTime::Parse("2026-05-01 10:00:00");
    // Captures `now` by reference, so assigning to it moves the game's clock at once, apart from
    // the frame time.
    engine.clock().SetOverride([&now] { return now; });
    PlayerDataManager::SetAcceleratorUsed();
    OpenMenu();
    ASSERT_TRUE(Tap("StarterPackButton"));
    ASSERT_TRUE(Shown("Popup.StarterPack"));
    // Turns "HH:MM:SS" into seconds by fixed positions, so it relies on two digits for the hours:
    // "71:59:59" gives 71 * 3600 + 59 * 60 + 59 = 259199.
    auto left = [this] {
        const std::string text = Label("StarterPackTimer");
        return std::stoi(text.substr(0, 2)) * 3600 + std::stoi(text.substr(3, 2)) * 60 +
               std::stoi(text.substr(6, 2));
    };
    const int first = left();
    // Allows one second less than 72 hours, so both 72:00:00 and 71:59:59 pass.
    EXPECT_GE(first, 72 * 3600 - 1);
    EXPECT_EQ(Label("BuyButtonLabel"), "EUR 2.99");
    now = now.AddSeconds(61);
    // The frame time only gives the label a chance to refresh. The countdown itself follows the
    // clock, so the difference is exactly 61 and not 62.
    Seconds(1.1f);
    EXPECT_EQ(first - left(), 61);
    // A cancel leaves the offer open and changes nothing.
    BuyThrough("BuyButton", "StoreCancelButton");
    EXPECT_TRUE(Shown("Popup.StarterPack"));
    EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    BuyThrough("BuyButton");
    EXPECT_FALSE(Shown("Popup.StarterPack"));
    EXPECT_TRUE(Shown("UiGroup"));
    // The pack pays out both currency and a temporary right to unlimited play, which the next
    // check looks at.
    EXPECT_EQ(HardCurrencyManager::Amount(), 55);
    EXPECT_TRUE(PlayerDataManager::HasTemporaryUnlimitedPlay());
    Frames(2);
    EXPECT_FALSE(Shown("StarterPackButton")) << "the offer is over";
    EXPECT_TRUE(Shown("StarterPackActive"));
}

TEST_F(ShopFlowTest, ThePartnerBannerTakesItsFormFromTheConnectionAndNeverShowsToPayers) {
    // Online the backup form shows, offline the other one. A payer sees neither in both states,
    // and so does a player who has had the prize.
    const struct {
        bool paying, hadPrize, internet;
        bool banner, backup;
    } cases[] = {
        {false, false, true, false, true},  {false, false, false, true, false},
        {true, false, true, false, false},  {true, false, false, false, false},
        {false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.paying << c.hadPrize << c.internet);
        // Undoes the payer state of earlier rows, in the settings and in memory. If it stayed, the
        // last row would see no banner because of the payment and prove nothing about the prize.
        Settings().DeleteKey(PlayerDataManager::paying_user_key);
        PlayerDataManager::ResetForTests();
        if (c.paying) PlayerDataManager::SetPayingUser();
        if (c.hadPrize) PlayerDataManager::SorvantoRewardReceived();
        // Set before the menu loads, since the menu is expected to come up with the right form.
        engine.platform().SetInternetReachable(c.internet);
        OpenMenu();
        // Online, the version check may cover the menu: the banners' own state is what counts.
        EXPECT_EQ(Active("SorvantoBanner"), c.banner);
        EXPECT_EQ(Active("SorvantoBannerBackup"), c.backup);
    }
}

TEST_F(ShopFlowTest, BannersOpenThePartnersStorePageOrItsLinkAndAPurchaseHidesTheLinkForm) {
    engine.platform().SetInternetReachable(true);
    OpenMenu();
    // Online, the version check may cover the menu, so the store form's button is pressed directly.
    ASSERT_TRUE(Active("SorvantoBannerBackup"));
    // Runs the click handlers without a tap, so it works even if something lies over the button.
    engine::ui::FindWidget<engine::Button>("SorvantoBannerBackup")->onClick.Invoke();
    engine.platform().SetInternetReachable(false);
    OpenMenu();
    ASSERT_TRUE(Tap("SorvantoBanner"));
    // The backup form opened the store page first, then the other form opened the link.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.sorvanto.app",
                                        "https://link.sorvanto.app/tessara"}));
    ASSERT_TRUE(Tap("OpenShopButton"));
    BuyThrough("TinyEnergyPackBuyButton");
    ASSERT_TRUE(Tap("CloseButton"));
    // Checked in the same menu, without loading it again: the purchase itself must hide the
    // banner.
    EXPECT_FALSE(Shown("SorvantoBanner"));
    // The store form is left as it is.
    engine.platform().SetInternetReachable(true);
    // The purchase above made the player a payer, which would keep the banner from showing at all.
    Settings().DeleteKey(PlayerDataManager::paying_user_key);
    OpenMenu();
    ASSERT_TRUE(Active("SorvantoBannerBackup"));
    // Sends only the message, without a purchase, to show that the menu's reaction to it leaves
    // this form alone.
    Events::EventAggregator::Publish(Events::PurchaseCompletedMessage{});
    EXPECT_TRUE(Active("SorvantoBannerBackup"));
}

TEST_F(ShopFlowTest, ThePartnersDeepLinkGrantsThePrizeOnceAndOtherLinksNothing) {
    // The link of the start arrives before there is a menu to show the prize.
    DynamicLinks::Instance().Receive("https://link.sorvanto.app/tessara?campaign=spring");
    engine.platform().SetInternetReachable(false);
    OpenMenu();
    ASSERT_TRUE(Shown("SorvantoPrizePopup"));
    // Seeing the prize is not enough: the banner goes, and the reward is granted, only with the OK
    // button.
    EXPECT_TRUE(engine::ui::FindObject("SorvantoBanner")->activeSelf()) << "not before the prize is taken";
    ASSERT_TRUE(Tap("SorvantoOkButton"));
    EXPECT_FALSE(Shown("SorvantoPrizePopup"));
    EXPECT_EQ(HardCurrencyManager::Amount(), 55);
    EXPECT_TRUE(PlayerDataManager::GotSorvantoReward());
    EXPECT_FALSE(Shown("SorvantoBanner"));
    for (const char* link : {"https://link.sorvanto.app/tessara", "https://link.sorvanto.app/tessarax",
                             "https://elsewhere.example/tessara"}) {
        OpenMenu();
        // Unlike the first link these arrive while the menu is already open, so one frame is
        // enough for a popup to appear.
        DynamicLinks::Instance().Receive(link);
        Frames(1);
        EXPECT_FALSE(Shown("SorvantoPrizePopup")) << link;
    }
    EXPECT_EQ(HardCurrencyManager::Amount(), 55);
}

TEST_F(ShopFlowTest, TheMoreGamesPopupOpensEachGamesStorePage) {
    OpenMenu();
    ASSERT_TRUE(Tap("SponsorButton"));
    ASSERT_TRUE(Shown("Popup.MoreGames"));
    // The popup has to stay open after each tap, or the next button could not be pressed.
    for (const char* button : {"SorvantoButton", "GameButton1", "GameButton2", "GameButton3"})
        ASSERT_TRUE(Tap(button)) << button;
    const std::string page = "https://play.google.com/store/apps/details?id=";
    // The fixed order ties each page to its button; two swapped addresses would fail.
    EXPECT_EQ(opened,
              (std::vector<std::string>{page + "com.sorvanto.app", page + "com.tessara.hexaloom",
                                        page + "com.tessara.driftgarden", page + "com.tessara.pocketorbit"}));
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(Shown("Popup.MoreGames"));
    EXPECT_TRUE(Shown("UiGroup"));
}

TEST_F(ShopFlowTest, TheUnlimitedPlayOfferIsDueBetweenGamesUntilItIsBought) {
    // Writes the count that is due for a first offer straight into the settings, so the menu's
    // controller finds it without three games being played. It must happen before the menu loads.
    Settings().SetInt(SceneController::PLAYED_SESSIONS_KEY, 3);
    OpenMenu();
    ASSERT_TRUE(Tap("PlayButton"));
    ASSERT_TRUE(Shown("Popup.PurchaseUnlimitedGameplay"));
    // The play button alone does not start the game: the offer holds it back until it is closed.
    EXPECT_EQ(Scene(), MainMenuSceneName);
    // A cancelled purchase keeps the offer open; closing it goes on into the game.
    BuyThrough("BuyButton", "StoreCancelButton");
    ASSERT_TRUE(Shown("Popup.PurchaseUnlimitedGameplay"));
    ASSERT_TRUE(Tap("CloseButton"));
    Frames(2);
    EXPECT_EQ(Scene(), GameplaySceneName);

    PlayerDataManager::SetUnlimitedPlay();
    // Far beyond the limit of eight, so that only the ownership can be the reason for no offer.
    Settings().SetInt(SceneController::PLAYED_SESSIONS_KEY, 20);
    OpenMenu();
    ASSERT_TRUE(Tap("PlayButton"));
    Frames(2);
    EXPECT_EQ(Scene(), GameplaySceneName) << "no offer for an owner";
}

// Two runs of the game on one data folder: what the first bought, the second still has.
TEST(ShopRestartTest, UnlimitedPlayBoughtInTheMenuSurvivesARestart) {
    // Declared first so that it outlives both runs; the data they share lies in it.
    engine::testing::TempFolder folder;
    // One start of the game, from an engine on the given data folder to the open menu.
    struct Run {
        engine::Engine engine;
        // Built from the engine above it. Members are created in the order of their declaration,
        // so the two must not change places.
        engine::ScriptedInput input{engine.input()};
        explicit Run(const std::string& dir)
            : engine([&] {
                  // The lambda is called on the spot, because the engine needs its finished
                  // configuration when it is constructed.
                  engine::EngineConfig config;
                  config.dataDir = dir;
                  config.assetsDir = TESSARA_SOURCE_ASSETS;
                  return config;
              }()) {
            // These managers keep their values in the process, beyond the life of an engine.
            // Without the resets the second run could still see the first one's purchase in memory
            // and pass without reading anything from the folder.
            PlayerDataManager::ResetForTests();
            StyleManager::ResetForTests();
            HardCurrencyManager::ResetForTests();
            RegisterPopups(engine.resources());
            LocalizationManager::Instance()->SetLanguage(SystemLanguage::English, false);
            RegisterScenes(engine.scenes());
            PurchaseHandler::Instance();
            // 60 steps of 1/60 make one second, the same time the fixture gives the store to start
            // up.
            Frames(60);
            // Offline from here on, so the version check does not cover the menu.
            engine.platform().SetInternetReachable(false);
            PlayerDataManager::SetGiftDate(engine.clock().Now());
            engine.scenes().LoadSceneNow(MainMenuSceneName);
            Frames(2);
        }
        void Frames(int n) {
            for (int i = 0; i < n; ++i)
                engine.Step(1.0f / 60);
        }
        bool Tap(const char* name) {
            // The tap needs frames to take effect, so it gets a way to run this engine's.
            return engine::testing::TapObject(input, name, [this](int n) { Frames(n); });
        }
    };
    {
        // The scope closes the first engine before the second opens the same folder.
        Run first(folder.path().string());
        ASSERT_TRUE(first.Tap("UnlimitedPlayButton"));
        EXPECT_EQ(engine::ui::FindWidget<engine::Text>("BuyButtonLabel", false)->text(), "EUR 4.99");
        ASSERT_TRUE(first.Tap("BuyButton"));
        ASSERT_TRUE(first.Tap("StoreBuyButton"));
        EXPECT_EQ(engine::ui::FindObject("Popup.PurchaseUnlimitedGameplay", false), nullptr);
        EXPECT_EQ(engine::ui::FindObject("UnlimitedPlayButton", false), nullptr) << "hidden at once";
        EXPECT_EQ(first.engine.settings().GetInt(PurchaseHandler::removeAdsKey, 0), 1);
    }
    // From here on the purchase can only be known from the folder.
    Run second(folder.path().string());
    EXPECT_EQ(engine::ui::FindObject("UnlimitedPlayButton", false), nullptr);
    // The object must exist for this check, only switched off; the search therefore includes
    // inactive ones.
    EXPECT_FALSE(engine::ui::FindObject("SorvantoBannerBackup", true)->activeSelf()) << "a paying player";
    EXPECT_FALSE(engine::ui::FindObject("SorvantoBanner", true)->activeSelf());
    EXPECT_TRUE(PlayerDataManager::HasUnlimitedPlay());
    EXPECT_TRUE(PurchaseHandler::HasBought(PurchaseHandler::unlimitedPlayID));
    EXPECT_EQ(second.engine.settings().GetInt(PurchaseHandler::removeAdsKey, 0), 1);
    // A new controller decides from the restored state alone that an owner gets no offer.
    EXPECT_FALSE(BuyUnlimitedGameplayController().ShouldShow());
}

} // namespace
} // namespace tessara::testing
