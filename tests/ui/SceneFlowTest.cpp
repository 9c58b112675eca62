/*
 * Follows the player from the splash into the menu and then tests what may come between the menu
 * and a game: offers and the rating request. The first tests load real scenes and act by taps,
 * keys and time. The later ones build a SceneController or RateUsPopupController themselves, feed
 * it sessions or taps and count how often its callbacks run. Settings and PlayerDataManager carry
 * state from one step to the next, so loops over cases clear what they use before each case.
 */
#include "ui/FrontDoorFixture.h"

#include "scenes/SceneLook.h"
#include "scenes/SplashScene.h"
#include "ui/IncentiveController.h"
#include "ui/RateUsPopup.h"
#include "ui/SceneController.h"
#include "ui/SplashScreen.h"
#include "ui/audio/ButtonAudio.h"

#include "infra/EventAggregator.h"
#include "infra/Messages.h"

#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"

#include <memory>
#include <vector>

namespace tessara::testing {
namespace {

TEST_F(FrontDoorTest, AFirstStartShowsOnlyThePrivacyPanelUntilItIsAccepted) {
    Load(SplashSceneName);
    EXPECT_TRUE(Shown("PrivacyPanel"));
    EXPECT_FALSE(Shown("SplashGroup"));
    EXPECT_FALSE(Shown("SplashBlock"));
    // Taps beside the panel, keys and time do not get past it.
    TapAt({5, 5});
    Key(engine::Key::Space);
    Seconds(10);
    EXPECT_EQ(Scene(), SplashSceneName);
    EXPECT_TRUE(Shown("PrivacyPanel"));

    ASSERT_TRUE(Tap("AcceptButton"));
    EXPECT_EQ(Settings().GetInt(SplashScreen::privacyPolicyKey), 1);
    EXPECT_FALSE(Shown("PrivacyPanel"));
    EXPECT_TRUE(Shown("SplashGroup"));
    EXPECT_TRUE(Shown("SplashBlock"));
    // The first splash is not skipped; the menu comes after six seconds.
    TapAt({5, 5});
    Seconds(5);
    EXPECT_EQ(Scene(), SplashSceneName);
    // 5 + 1.2 seconds pass the six-second wait with a little to spare, while the check after 5
    // seconds shows that the tap did not shorten it.
    Seconds(1.2f);
    EXPECT_EQ(Scene(), MainMenuSceneName);
}

TEST_F(FrontDoorTest, LaterStartsGoFromTheSplashToTheMenuAndATapSkipsTheWait) {
    // The stored acceptance is what makes this a later start; it has to be there before the scene
    // loads.
    Settings().SetInt(SplashScreen::privacyPolicyKey, 1);
    Load(SplashSceneName);
    EXPECT_FALSE(Shown("PrivacyPanel"));
    EXPECT_TRUE(Shown("SplashGroup"));
    Seconds(6.2f);
    EXPECT_EQ(Scene(), MainMenuSceneName);

    // Each load starts the wait again, so the tap and the key are tried separately, and neither
    // gets any time to let the wait run out.
    Load(SplashSceneName);
    TapAt({200, 200});
    EXPECT_EQ(Scene(), MainMenuSceneName);
    Load(SplashSceneName);
    Key(engine::Key::Return);
    EXPECT_EQ(Scene(), MainMenuSceneName);
}

TEST_F(FrontDoorTest, EveryButtonOfTheFrontDoorClicksAlsoInPopupsOpenedLater) {
    // Returns names instead of a count, so a failed comparison prints which buttons lack the
    // sound.
    auto silentButtons = [this] {
        std::vector<std::string> silent;
        for (engine::Button* button : engine.world().FindObjectsOfType<engine::Button>(true))
            if (!button->GetComponent<ButtonAudio>()) silent.push_back(button->gameObject().name);
        return silent;
    };
    Load(SplashSceneName);
    EXPECT_EQ(silentButtons(), std::vector<std::string>{}) << "splash and privacy panel";
    PlayerDataManager::SetGiftDate(engine.clock().Now());
    Load(MainMenuSceneName);
    EXPECT_EQ(silentButtons(), std::vector<std::string>{}) << "menu";
    ASSERT_TRUE(Tap("SettingsButton"));
    Frames(2);
    ASSERT_TRUE(Shown("SettingsPopup"));
    EXPECT_EQ(silentButtons(), std::vector<std::string>{}) << "settings popup";
}

TEST_F(FrontDoorTest, ReadingThePolicyOpensItsAddress) {
    std::vector<std::string> opened;
    // Records the last argument, which is the address, and reports success without starting
    // anything.
    engine.platform().SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    Load(SplashSceneName);
    ASSERT_TRUE(Tap("ReadPolicyButton"));
    ASSERT_EQ(opened.size(), 1u);
    // rfind with position 0 can only match at the start, so the result 0 means "begins with".
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_TRUE(Shown("PrivacyPanel"));
}

// An offer that is always due and records how often it was shown.
class DueOffer : public IncentiveController {
public:
    // Keeps a pointer to the caller's counter, which must therefore outlive the offer.
    explicit DueOffer(int& shown, bool due = true) : shown_(&shown), due_(due) {}
    bool ShouldShow() override { return due_; }
    // Calls back before it returns, as if the player had closed the offer at once, so Play needs
    // no further frame to go on.
    void ShowPopup(engine::Transform*, std::function<void()> callback) override {
        ++*shown_;
        if (callback) callback();
    }

private:
    int* shown_;
    bool due_;
};

// Sessions reach the controller only as messages here, so the callers build it before they call
// this.
void PlaySessions(int count) {
    for (int i = 0; i < count; ++i)
        Events::EventAggregator::Publish(Events::StartSessionMessage{false});
}

TEST_F(FrontDoorTest, IncentiveAndRateUsTiming) {
    // Sessions counted before each entry into a game, the high score, and what that entry shows.
    struct Entry {
        int sessionsBefore;
        int highScore;
        int offersShown; // total so far
        int rateUsSeen;  // total so far (the rate-us request is answered with its cross)
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
    };
    // Two counts run side by side. The offer count starts again at 0 after an offer: 2 + 1 reaches
    // three, then 7 + 1 reaches eight. The rating limits look at the running total: 29 + 1 = 30, +
    // 59 + 1 = 90, + 90 = 180. When both are due in one entry, the rating comes first and the
    // offer waits for the next, which is why the second case shows its offer after 0 more
    // sessions.
    const Case cases[] = {
        {"first offer after three sessions, then after eight more",
         {{2, 0, 0, 0}, {1, 0, 1, 0}, {7, 0, 1, 0}, {1, 0, 2, 0}}},
        {"a high score of 15000 asks for a rating once, and the offers wait",
         {{3, 15000, 0, 1}, {0, 15000, 1, 1}, {0, 15000, 1, 1}}},
        {"session limits 30, 90 and 180 ask once each",
         {{29, 0, 1, 0}, {1, 0, 1, 1}, {59, 0, 2, 1}, {1, 0, 2, 2}, {90, 0, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case's high score of 15000 would reach the third, whose 0 cannot
        // lower it because the loop below only raises the score.
        Settings().DeleteAll();
        PlayerDataManager::ResetForTests();
        // Declared before the controller so that it is destroyed after it; the offer writes
        // through a pointer to it.
        int offers = 0;
        std::vector<std::unique_ptr<IncentiveController>> controllers;
        controllers.push_back(std::make_unique<DueOffer>(offers));
        SceneController controller(std::move(controllers));
        engine::GameObject* canvas = CreateCanvas();
        int rateUs = 0;
        for (const Entry& e : c.entries) {
            PlaySessions(e.sessionsBefore);
            if (e.highScore > PlayerDataManager::HighScore())
                PlayerDataManager::OverrideHighscore(e.highScore, false);
            controller.Play(&canvas->transform());
            Frames(1);
            if (Shown("Popup.RateUs")) {
                ++rateUs;
                // The cross answers the request. The offer count is checked after it, so an offer
                // that followed in the same entry would be noticed.
                ASSERT_TRUE(Tap("XButton"));
            }
            EXPECT_EQ(offers, e.offersShown);
            EXPECT_EQ(rateUs, e.rateUsSeen);
            Frames(1);
        }
    }
}

TEST_F(FrontDoorTest, OffersTakeTurnsAndOneNotDueKeepsItsPlace) {
    int first = 0, second = 0;
    std::vector<std::unique_ptr<IncentiveController>> controllers;
    controllers.push_back(std::make_unique<DueOffer>(first, false));
    controllers.push_back(std::make_unique<DueOffer>(second));
    {
        // Lives only in this scope, so the sessions published further down are counted by `idle`
        // alone.
        SceneController controller(std::move(controllers));
        PlaySessions(3);
        // No parent is needed, as DueOffer ignores it.
        controller.Play(nullptr);
        EXPECT_EQ(second, 1);
        // Number 0 was passed over as not due and still stands first in the stored order.
        EXPECT_EQ(Settings().GetString(SceneController::ORDER_KEY), R"({"list":[0,1]})");
        EXPECT_EQ(controller.playedSessions(), 0);
    }
    // Nothing due (the unlimited-play offer is not, for a player who owns it): the session count is
    // kept and the check repeats next time.
    PlayerDataManager::SetUnlimitedPlay();
    // Takes up the state the first controller left behind: a count of 0, the order and the fact
    // that an offer was already shown.
    SceneController idle;
    PlaySessions(9);
    idle.Play(nullptr);
    // 9 is past the limit of eight, yet the count is not set back because no offer was shown.
    EXPECT_EQ(idle.playedSessions(), 9);
    EXPECT_TRUE(idle.firstTimeShown());
    EXPECT_EQ(idle.orderList().list, (std::vector<int>{0, 1}));
}

TEST_F(FrontDoorTest, RateUsAnswersBanOrKeepTheRequest) {
    struct Case {
        std::vector<const char*> taps;
        bool banned;
        const char* opened; // address prefix, or empty
    };
    // A path "page/button" names the page first. Only the cross and the "No" after a positive
    // answer leave the request alive for a later time; both negative answers end it, with or
    // without a mail.
    const Case cases[] = {
        {{"XButton"}, false, ""},
        {{"Question/Yes", "Positive/No"}, false, ""},
        {{"Question/Yes", "Positive/Yes"}, true, "market://details?id=com.tessara.game"},
        {{"Question/No", "Negative/Yes"}, true, "mailto:support@"},
        {{"Question/No", "Negative/No"}, true, ""},
    };
    for (const Case& c : cases) {
        // Removes the ban that an earlier row may have stored.
        Settings().DeleteAll();
        std::vector<std::string> opened;
        engine.platform().SetLauncher([&](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        RateUsPopupController controller(15000, {30, 90, 180}, 300);
        int closed = 0;
        controller.ShowPopup(&CreateCanvas()->transform(), [&] { ++closed; });
        Frames(1);
        for (const char* path : c.taps) {
            const std::string s(path);
            const auto slash = s.find('/');
            // Every page has buttons called Yes and No, so the search for the button starts inside
            // the named page instead of the whole scene.
            engine::GameObject* page = slash == std::string::npos ? nullptr : Find(s.substr(0, slash));
            engine::GameObject* target = slash == std::string::npos
                                             ? Find(s)
                                             : engine::ui::FindObject(page, s.substr(slash + 1), false);
            ASSERT_NE(target, nullptr) << path;
            TapAt(engine::ui::ScreenCenter(*target));
        }
        // Exactly once, however many pages the player went through.
        EXPECT_EQ(closed, 1) << c.taps.back();
        EXPECT_EQ(controller.bannedFromReview(), c.banned) << c.taps.back();
        EXPECT_EQ(Settings().GetInt(RateUsPopupController::BANNED_FROM_REVIEW_KEY), c.banned ? 1 : 0);
        // Tests the first character: an empty string means that nothing may have been opened.
        if (*c.opened) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].rfind(c.opened, 0), 0u) << opened[0];
        } else {
            EXPECT_TRUE(opened.empty());
        }
        EXPECT_FALSE(Shown("Popup.RateUs"));
    }
}

TEST_F(FrontDoorTest, AMissingRateUsTemplateEntersTheGameAtOnce) {
    RateUsPopupController controller(15000, {30, 90, 180}, 300);
    int closed = 0;
    // With a null template there is no popup that could call back later. The callback has to run
    // inside ShowPopup, as no frame passes before the check; otherwise the player would never get
    // into the game.
    engine.resources().RegisterTemplate(RateUsPopup::Path, nullptr);
    controller.ShowPopup(nullptr, [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shown("Popup.RateUs"));
}

} // namespace
} // namespace tessara::testing
