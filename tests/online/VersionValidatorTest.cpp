// The version screen in the real main menu: the check at start-up, the two update popups, retries
// and the fail-open path, driven by a scripted studio server and the pointer.

#include "StudioFixture.h"
#include "engine/PointerTap.h"

#include "online/VersionValidator.h"
#include "scenes/SceneRegistry.h"
#include "ui/PopupRegistry.h"

#include "infra/LocalizationManager.h"
#include "infra/SceneNames.h"
#include "persistence/HardCurrencyManager.h"
#include "progression/StyleManager.h"

#include "engine/platform/Input.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <functional>

namespace tessara::testing {
namespace {

// Loads the real main menu and records what the player would notice outside it: `indicator`
// collects the connection hooks in the order they fire, `opened` collects what the platform was
// asked to launch. A test sets the answer first, then calls LoadMenu, because the check starts
// with the menu.
class VersionScreenTest : public StudioTest {
protected:
    engine::ScriptedInput input{engine.input()};
    std::vector<std::string> indicator;
    std::vector<std::string> opened;

    void SetUp() override {
        // The base goes first: it resets the player data, which the gift date below is then
        // written into.
        StudioTest::SetUp();
        StyleManager::ResetForTests();
        HardCurrencyManager::ResetForTests();
        LocalizationManager::Instance()->SetLanguage(SystemLanguage::English, false);
        PlayerDataManager::SetGiftDate(engine.clock().Now()); // today's gift is taken
        OnlineStatusHooks& hooks = OnlineStatusHooks::Current();
        hooks.beginConnection = [this] { indicator.push_back("begin"); };
        hooks.connectionCompleted = [this] { indicator.push_back("completed"); };
        hooks.connectionFailed = [this](const std::string& condition, const std::string&) {
            indicator.push_back("failed: " + condition);
        };
        // Nothing is launched. The last argument, which is the link, is recorded, and true reports
        // a successful launch to the caller.
        engine.platform().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }

    // The minimum comes first here, although the answer lists the current version first. The text
    // goes into the JSON unescaped, so it must hold no quotes or backslashes. The whole entry is
    // replaced, so extras such as a delay have to be set after this call.
    void Version(const char* min, const char* current, const char* text = "Please update") {
        answers["VersionController.php"] =
            Text(std::string(R"({"current_version":")") + current + R"(","min_version":")" + min +
                 R"(","display_text":")" + text + "\"}");
    }
    void LoadMenu(int frames = 3) {
        // A test may load the menu more than once, but the scenes are registered with its engine
        // on the first load only.
        if (!engine.scenes().Has(MainMenuSceneName)) RegisterScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadSceneNow(MainMenuSceneName));
        Frames(frames);
    }
    static bool Shown(const char* name) { return engine::ui::FindObject(name, false) != nullptr; }
    bool Tap(const char* name) {
        return engine::testing::TapObject(input, name, [this](int n) { Frames(n); });
    }
    std::string App() { return engine.platform().AppVersion(); }
};

// Characters are compared from the left, not numbers. "1.10" against "1.9" is settled at the third
// character, where '1' sorts before '9', so "1.10" is not newer. If one text begins with the
// other, the longer one is newer: "1.2.1" beats "1.2", while "0" does not beat "0.1.0". Equal
// texts are not newer.
TEST(VersionTexts, AreComparedAsTexts) {
    struct Case {
        const char* required;
        const char* application;
        bool newer;
    };
    const Case cases[] = {{"1.10", "1.9", false}, {"1.9", "1.10", true}, {"1.2", "1.2", false},
                          {"1.2.1", "1.2", true}, {"0", "0.1.0", false}, {"", "1.0", false}};
    for (const Case& c : cases)
        EXPECT_EQ(VersionValidator::IsNewerVersionText(c.required, c.application), c.newer)
            << c.required << " vs " << c.application;
}

TEST_F(VersionScreenTest, APassingCheckReleasesTheMenuWithItsLeaderboard) {
    Version("0", App().c_str());
    LoadMenu();
    EXPECT_FALSE(Shown("VersionScreen"));
    EXPECT_TRUE(Shown("PlayButton"));
    EXPECT_TRUE(Shown("LeaderboardButton"));
    EXPECT_TRUE(Db().versionRequirementMet);
    EXPECT_EQ(indicator, (std::vector<std::string>{"begin", "completed"}));
    auto check = server->Sent("/VersionController.php");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0]->form(), (engine::WebForm{{"app_name", "Tessara_ANDROID"}}));

    // A later menu load in the same run asks nothing.
    LoadMenu();
    // The count is still 1 after the second load, so a passed check holds for the rest of the run.
    EXPECT_EQ(server->Sent("/VersionController.php").size(), 1u);
    EXPECT_TRUE(Shown("LeaderboardButton"));
}

TEST_F(VersionScreenTest, AnAutomaticLoginKeepsTheScreenUntilItEnds) {
    Version("0", App().c_str());
    std::function<void()> finish;
    OnlineStatusHooks::Current().launchLogin = [&](engine::Transform& screen,
                                                   std::function<void()> finished) {
        EXPECT_EQ(screen.gameObject().name, "VersionScreen");
        // The callback is kept instead of called, which leaves the login pending for as long as
        // the test wants. Returning true tells the game that a login has started, so the screen
        // waits for the callback.
        finish = std::move(finished);
        return true;
    };
    LoadMenu();
    ASSERT_TRUE(finish);
    EXPECT_TRUE(Shown("VersionScreen"));
    EXPECT_FALSE(Shown("PlayButton"));
    finish();
    Frames(2);
    EXPECT_FALSE(Shown("VersionScreen"));
    EXPECT_TRUE(Shown("PlayButton"));
}

TEST_F(VersionScreenTest, AForcedUpdateKeepsTheMenuHiddenAndOpensTheStore) {
    Version("9.9", "9.9", "Version 9.9 is required");
    // With 30 pumps of delay the answer is still out after the 10 frames of LoadMenu and has
    // arrived after 40 more. Both the waiting screen and the popup can thus be seen.
    answers["VersionController.php"].delayPumps = 30; // the spinner turns meanwhile
    LoadMenu(10);
    ASSERT_TRUE(Shown("LoadingImage"));
    EXPECT_FALSE(Shown("PlayButton"));
    Frames(40);
    EXPECT_FALSE(Shown("LoadingImage"));
    ASSERT_TRUE(Shown("UpdatePopup"));
    EXPECT_FALSE(Shown("LaterButton"));
    EXPECT_FALSE(Shown("PlayButton"));
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>("DisplayText")->text(), "Version 9.9 is required");
    EXPECT_FALSE(Db().versionRequirementMet);
    ASSERT_TRUE(Tap("UpdateButton"));
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.tessara.game"}));
    // Opening the store also ends the game, as an application below the minimum may not go on.
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(VersionScreenTest, ASuggestedUpdateCanBeClosed) {
    Version("0", "9.9", "Something new");
    LoadMenu();
    ASSERT_TRUE(Shown("UpdatePopup"));
    EXPECT_FALSE(Shown("PlayButton"));
    // The minimum is met, so this already holds while the popup is still open; "LaterButton" just
    // closes the screen.
    EXPECT_TRUE(Db().versionRequirementMet);
    ASSERT_TRUE(Tap("LaterButton"));
    EXPECT_FALSE(Shown("VersionScreen"));
    EXPECT_TRUE(Shown("PlayButton"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(VersionScreenTest, MalformedAnswersAreRetriedTwiceThenTheGameRunsOn) {
    // The capture has to exist before the menu loads, since the retries are logged during those
    // frames.
    engine::LogCapture log;
    // The answer is valid JSON but has no display_text, which is enough to count as malformed. One
    // first attempt and two retries make the three requests expected below.
    answers["VersionController.php"] = Text(R"({"current_version":"1","min_version":"1"})");
    LoadMenu(10);
    EXPECT_EQ(server->Sent("/VersionController.php").size(), 3u);
    EXPECT_TRUE(log.Contains("Retrying 1/2"));
    EXPECT_TRUE(log.Contains("Retrying 2/2"));
    EXPECT_FALSE(log.Contains("Retrying 3/2"));
    EXPECT_TRUE(log.Contains("is not a valid response"));
    EXPECT_FALSE(Shown("VersionScreen"));
    EXPECT_TRUE(Shown("PlayButton"));
    // The game runs on without a passed check, but the leaderboard stays away and the requirement
    // is not marked as met.
    EXPECT_FALSE(Shown("LeaderboardButton"));
    EXPECT_FALSE(Db().versionRequirementMet);
    ASSERT_EQ(indicator.size(), 2u);
    EXPECT_EQ(indicator[1].rfind("failed: '{", 0), 0u) << indicator[1];
}

TEST_F(VersionScreenTest, ASilentServerTimesOutEachAttempt) {
    answers["VersionController.php"].never = true;
    LoadMenu(3);
    EXPECT_TRUE(Shown("VersionScreen"));
    // 31 * 60 frames of 1/60 second are 31 seconds of game time, stepped without waiting. Three
    // attempts must time out within it, which leaves each a little over 10 seconds on average.
    Frames(31 * 60);
    EXPECT_EQ(server->Sent("/VersionController.php").size(), 3u);
    EXPECT_FALSE(Shown("VersionScreen"));
    EXPECT_EQ(indicator.back(), "failed: Validator connection timed out");
}

TEST_F(VersionScreenTest, WithoutInternetTheScreenClosesAtOnce) {
    engine.platform().SetInternetReachable(false);
    LoadMenu(1);
    EXPECT_FALSE(Shown("VersionScreen"));
    EXPECT_TRUE(Shown("PlayButton"));
    // With no network no request is even tried, so there are no retries to wait for and a single
    // frame is enough. The hooks still fire as a pair, so an indicator that was started is also
    // ended.
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(indicator, (std::vector<std::string>{"begin", "failed: Network not reachable"}));
}

} // namespace
} // namespace tessara::testing
