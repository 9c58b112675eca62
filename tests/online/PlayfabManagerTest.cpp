/*
 * Drives the backend session through login, high score sync, leaderboards, friend notifications,
 * push registration, avatar files and unlinking. A demo backend, a local studio connection and a
 * fixed login answer inside the call, so no test here steps a frame: the results can be read as
 * soon as a call returns. Failures are queued on the two servers beforehand. An operation gets a
 * first attempt and two retries from one shared counter, and its third failure goes to the
 * indicator and the failure signal or callback, for logins and leaderboard fetches also to the
 * error popup.
 */
#include "online/OnlineFixture.h"

#include "online/ConnectionIndicator.h"
#include "online/ErrorManager.h"
#include "online/ErrorPopup.h"
#include "online/LocalStudioConnection.h"
#include "online/PlayfabManager.h"

#include "services/LocalDemoBackend.h"
#include "services/SocialLogin.h"

#include "infra/EventAggregator.h"
#include "infra/IHandle.h"
#include "infra/Messages.h"
#include "persistence/PlayerDataManager.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace tessara::testing {
namespace {

class PlayfabManagerTest : public OnlineTest {
protected:
    // The base setup comes first because it registers the popups and sets the language and clock.
    // Player data is then reset, so that a high score from an earlier test cannot decide a
    // comparison in this one.
    void SetUp() override {
        OnlineTest::SetUp();
        PlayerDataManager::ResetForTests();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        engine.resources().Instantiate(ConnectionIndicator::Path, &canvas->transform());
        auto owned = std::make_unique<LocalDemoBackend>();
        // The raw pointer is taken before the move, because the session owns the backend
        // afterwards. It is good only as long as the session keeps this backend.
        backend = owned.get();
        Session().SetBackend(std::move(owned));
        Session().SetStudioConnection(&studio);
        Session().SeedNames(7);
        // Each download is recorded and answered at once with a body built from its address, so a
        // cached file can be matched to the address it came from.
        Session().SetWebGet([this](const std::string& url, auto done) {
            downloads.push_back(url);
            done("", "picture of " + url);
        });
    }
    // The session keeps a plain pointer to the studio member. That member is destroyed before the
    // engine in the base class, so the pointer is cleared while both still exist.
    void TearDown() override { Session().SetStudioConnection(nullptr); }

    PlayfabManager& Session() { return *PlayfabManager::Instance(); }
    ErrorManager& Errors() { return *ErrorManager::Instance(); }
    bool ErrorShown() { return Errors()._errorCanvas->activeSelf(); }
    std::string ErrorText() { return Errors()._errorPopup->ErrorMessage->text(); }
    void CloseError() { Errors()._errorPopup->ClosePopup(); }
    // Reads the flag on the animator, which is what the player sees, and not a state kept by the
    // session.
    bool IndicatorFailed() {
        return ConnectionIndicator::Instance()->_animator->GetBool(ConnectionIndicator::failedFlag);
    }
    bool IndicatorSucceeded() {
        return ConnectionIndicator::Instance()->_animator->GetBool(ConnectionIndicator::successFlag);
    }
    // The profile fields are id, first name, middle name, last name and mail address. The default
    // gives the display name "Maria Ada Lovelace" before its random end, because the middle name
    // is put first.
    void UseLogin(SocialProfile profile = {"10203040", "Ada", "Maria", "Lovelace", "ada@example.org"}) {
        Session().SetSocialLogin(std::make_unique<FixedSocialLogin>(profile));
    }

    engine::GameObject* canvas = nullptr;
    LocalDemoBackend* backend = nullptr;
    LocalStudioConnection studio;
    std::vector<std::string> downloads;
};

TEST_F(PlayfabManagerTest, WithoutALoginProviderEveryLoginEndsAtOnceInTheCannotReachError) {
    engine.settings().SetString("fb_id", "10203040");
    int answers = 0;
    // Starts as true, so that the false checked at the end can only have come from the callback.
    bool answer = true;
    int failures = 0;
    auto failed = Session().ConnectionFailed.Connect([&] { ++failures; });

    // The call returns true although the login has already failed: it tells that a stored link was
    // found and tried. The failure also removes that link, which is why the second call below
    // returns false.
    ASSERT_TRUE(Session().LaunchFBLogin());
    EXPECT_FALSE(Session().IsLoggedIn());
    EXPECT_FALSE(engine.settings().HasKey("fb_id"));
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(ErrorText(), Errors().FbNotReachableError());
    EXPECT_EQ(Errors().logInfo()._logs.back().condition, "Failed to reach facebook.com");
    EXPECT_TRUE(IndicatorFailed());
    EXPECT_EQ(failures, 1);
    CloseError();
    // The next start-up does not try again.
    EXPECT_FALSE(Session().LaunchFBLogin());

    // A connect button: the caller hears false once the player closed the popup.
    Session().StartFacebookLogin([&](bool ok) {
        ++answers;
        answer = ok;
    });
    // The popup is still open here. The answer is held back until it closes, so that the caller
    // does not carry on underneath the error.
    EXPECT_EQ(answers, 0);
    CloseError();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    // Without a provider there is no identity to log in with, so the chain stops before its first
    // backend request.
    EXPECT_TRUE(backend->calls().empty());
}

struct ConnectCounter : Events::IHandle<Events::FacebookConnectMessage> {
    int count = 0;
    void Handle(const Events::FacebookConnectMessage&) override { ++count; }
};

// Follows one login from the provider's answer to the final upload. The device starts with 1200
// and the backend holds 5400 as its second statistic, so 5400 must end up on the device and in the
// upload.
TEST_F(PlayfabManagerTest, AReportedLoginRunsTheWholeSequenceAndSyncsTheHighScore) {
    UseLogin();
    PlayerDataManager::OverrideHighscore(1200, false);
    backend->storedStatistics = {{"gamesPlayed", 7}, {"highestScore2", 5400}};
    ConnectCounter connect;
    // The aggregator is given the address of a local object, so the test has to unsubscribe it
    // before the end of the scope.
    Events::EventAggregator::Subscribe(&connect);
    std::optional<bool> answer;
    int successes = 0;
    auto ok = Session().ConnectionSuccess.Connect([&] { ++successes; });
    engine::GameObject* loading = engine::GameObject::Create("Loading");
    // The session takes over closing this popup. No frame has run when the test looks at it, so
    // the object can still be read and shows its destruction as pending.
    Session().facebookLoadingPopup = loading;

    Session().StartFacebookLogin([&](bool result) { answer = result; });

    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(connect.count, 1);
    EXPECT_TRUE(loading->IsDestroyPending());
    EXPECT_TRUE(IndicatorSucceeded());
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(Session()._retryCount, 0);
    EXPECT_EQ(Session().playfab_id, LocalDemoBackend::playerId);

    // Comparing the whole list fixes the order as well as the calls. The statistics have to be
    // read before the upload, or the device's 1200 would be sent in place of the 5400.
    EXPECT_EQ(backend->calls(), (std::vector<std::string>{
                                    "LoginWithFacebook", "LinkCustomID(10203040)",
                                    "UpdateUserTitleDisplayName(" + backend->displayName + ")",
                                    "UpdateAvatarUrl(https://graph.facebook.com/10203040/"
                                    "picture?type=large&width=64&height=64)",
                                    "GetPlayerStatistics", "UpdatePlayerStatistics(highestScore2=5400)"}));
    EXPECT_TRUE(backend->lastLogin.CreateAccount && backend->lastLogin.GetPlayerProfile &&
                backend->lastLogin.GetUserAccountInfo && backend->lastLogin.ShowDisplayName);
    // "middle first last" and four characters of the alphabet.
    ASSERT_EQ(backend->displayName.size(), std::string("Maria Ada Lovelace").size() + 4);
    // The fixed part is 18 characters long, so the name has 22 in all. The end is checked only
    // against the alphabet, since its characters are drawn at random.
    EXPECT_EQ(backend->displayName.substr(0, 18), "Maria Ada Lovelace");
    EXPECT_EQ(backend->displayName.substr(18).find_first_not_of(PlayfabManager::nameAlphabet),
              std::string::npos);
    // The backend's higher score won; the studio server got the download and the upload.
    EXPECT_EQ(PlayerDataManager::HighScore(), 5400);
    EXPECT_EQ(studio.downloads, 1);
    EXPECT_EQ(studio.uploads, 1);
    EXPECT_EQ(engine.settings().GetString("fb_id"), "10203040");
    Events::EventAggregator::Unsubscribe(&connect);
}

// The choice goes by position and not by name. In the first case highestScore2 stands alone in
// first place and its 9000 is ignored; in the third the 99999 in first place is ignored and 500
// loses to 1000.
TEST_F(PlayfabManagerTest, TheSecondStatisticDecidesTheHighScoreUnlessTheServerOrdersAnOverwrite) {
    struct Case {
        std::vector<StatisticValue> statistics;
        bool overwrite;
        int expected;
    } cases[] = {
        {{{"highestScore2", 9000}}, false, 1000},              // one statistic: unchanged
        {{{"a", 1}, {"highestScore2", 9000}}, false, 9000},    // the second is higher
        {{{"a", 99999}, {"highestScore2", 500}}, false, 1000}, // the second is lower
        {{{"a", 1}, {"highestScore2", 9000}}, true, 1000},     // overwrite: not read at all
    };
    UseLogin();
    for (const Case& c : cases) {
        // The same session and player serve all the cases, so the score goes back to 1000 each
        // time. Otherwise the 9000 won in the second case would hide the result of the third.
        PlayerDataManager::OverrideHighscore(1000, false);
        backend->storedStatistics = c.statistics;
        backend->ClearCalls();
        studio.overwriteHighscore = c.overwrite;
        Session().StartFacebookLogin();
        EXPECT_EQ(PlayerDataManager::HighScore(), c.expected);
        // After an overwrite ordered by the studio server the backend's statistics are not even
        // requested, so an old higher score there cannot undo the order.
        EXPECT_EQ(backend->CallCount("GetPlayerStatistics"), c.overwrite ? 0 : 1);
        // The resulting score is uploaded in every case, also when it has not changed.
        EXPECT_EQ(backend->statistics, (std::vector<StatisticValue>{{"highestScore2", c.expected}}));
    }
}

TEST_F(PlayfabManagerTest, LongNamesAreCutToTwentyOneCharactersBeforeTheRandomEnd) {
    UseLogin({"1", "Bartholomew", "Maximilian", "Featherstonehaugh", ""});
    Session().StartFacebookLogin();
    // The full name has 40 characters. Cut to 21 it reads "Maximilian Bartholome", and the four
    // random characters bring it to 25, the longest display name PlayFab accepts.
    ASSERT_EQ(backend->displayName.size(), 25u);
    EXPECT_EQ(backend->displayName.substr(0, 21),
              std::string("Maximilian Bartholomew Featherstonehaugh").substr(0, 21));
    // ShownName drops the last four characters whatever they are, so a name of exactly four
    // becomes empty.
    EXPECT_EQ(PlayfabManager::ShownName(backend->displayName), backend->displayName.substr(0, 21));
    EXPECT_EQ(PlayfabManager::ShownName("abcd"), "");

    // A profile without a middle name gives no leading space.
    UseLogin({"2", "Ada", "", "Lovelace", ""});
    Session().StartFacebookLogin();
    EXPECT_EQ(PlayfabManager::ShownName(backend->displayName), "Ada Lovelace");
}

// A retry starts again from the login and not from the step that failed. In the first half the
// link fails (1/2), then the avatar (2/2), and the third login gets through, which makes three
// LoginWithFacebook calls. Success sets the counter back to 0, so the second half has its full
// three attempts.
TEST_F(PlayfabManagerTest, OneRetryCounterServesEveryStepAndTheThirdFailureEndsTheChain) {
    UseLogin();
    engine::LogCapture log;
    // Two failures in different steps: the third attempt gets through.
    backend->FailNext("LinkCustomID", 1, "link refused");
    backend->FailNext("UpdateAvatarUrl", 1, "avatar refused");
    std::optional<bool> answer;
    Session().StartFacebookLogin([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_TRUE(log.Contains("Login failed: link refused"));
    EXPECT_TRUE(log.Contains("Retrying login 1/2"));
    EXPECT_TRUE(log.Contains("Login failed: avatar refused"));
    EXPECT_TRUE(log.Contains("Retrying login 2/2"));
    EXPECT_EQ(backend->CallCount("LoginWithFacebook"), 3);
    EXPECT_EQ(Session()._retryCount, 0);

    // Three failures across the login, the download and the upload end the chain.
    backend->ClearCalls();
    answer.reset();
    // The failures fall in three different steps: attempt one stops at the login, attempt two at
    // the download and attempt three at the upload. Separate counters for each step would let this
    // chain go on.
    backend->FailNext("LoginWithFacebook", 1);
    studio.failDownloads = 1;
    studio.failUploads = 1;
    int failures = 0;
    auto failed = Session().ConnectionFailed.Connect([&] { ++failures; });
    Session().StartFacebookLogin([&](bool ok) { answer = ok; });
    EXPECT_TRUE(log.Contains("Get player data failed: The game data could not be downloaded"));
    // The third failure is final: it is not announced as a retry but reported.
    EXPECT_FALSE(log.Contains("Synch data failed"));
    EXPECT_EQ(Errors().logInfo()._logs.back().condition, "The game data could not be uploaded");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Session()._retryCount, 0);
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(ErrorText(), ErrorManager::_connectionErrorTryAgain);
    EXPECT_TRUE(IndicatorFailed());
    // As with a missing provider, the caller hears nothing until the popup is closed.
    EXPECT_FALSE(answer.has_value());
    CloseError();
    EXPECT_EQ(answer, std::optional<bool>(false));
}

TEST_F(PlayfabManagerTest, ALoginWithoutAnAnswerBodyCountsAsAFailure) {
    UseLogin();
    // Three empty answers use up the first attempt and both retries. With fewer, a later attempt
    // would succeed and nothing would be reported.
    backend->AnswerLoginWithoutBody(3);
    engine::LogCapture log;
    Session().StartFacebookLogin();
    EXPECT_TRUE(log.Contains("Login failed: null response"));
    EXPECT_EQ(Errors().logInfo()._logs.back().condition, "null response");
    // The steps after the login need data from its answer, so none of them may start without one.
    EXPECT_EQ(backend->CallCount("LinkCustomID"), 0);
}

TEST_F(PlayfabManagerTest, TheLeaderboardsAreFetchedInOrderWithTheirAvatarsCachedOnce) {
    backend->players()[3].score = 0; // a zero score stays in the service's answer; the screen drops it
    // The id is set by hand because no login runs here. It has to match the sample player changed
    // below for the player's own entry to be found.
    Session().playfab_id = LocalDemoBackend::playerId;
    for (auto& p : backend->players())
        if (p.id == LocalDemoBackend::playerId) {
            p.score = 20000;
            p.avatarUrl = "https://graph.facebook.com/424242/picture?type=large";
            p.displayName = "Me Myself abcd";
        }
    int done = 0;
    auto ok = Session().GetLeaderboardSuccess.Connect([&] { ++done; });
    Session().GetLeaderboardInfo();
    // The second fetch lists the same addresses again, which shows that a cached avatar is not
    // downloaded twice.
    Session().GetLeaderboardInfo();

    EXPECT_EQ(done, 2);
    EXPECT_TRUE(IndicatorSucceeded());
    ASSERT_EQ(backend->leaderboardRequests.size(), 6u);
    for (const LeaderboardRequest& r : backend->leaderboardRequests) {
        EXPECT_EQ(r.StatisticName, "highestScore2");
        EXPECT_EQ(r.MaxResultsCount, 100);
        EXPECT_TRUE(r.ShowAvatarUrl && r.ShowDisplayName);
    }
    // One fetch sends three requests, so 0 to 2 belong to the first and 3 to 5 to the second. The
    // first request of a fetch asks for all players and the third for Facebook friends.
    EXPECT_FALSE(backend->leaderboardRequests[0].IncludeFacebookFriends);
    EXPECT_TRUE(backend->leaderboardRequests[2].IncludeFacebookFriends);
    EXPECT_EQ(Session().leaderboardTop100.size(), backend->players().size());
    ASSERT_TRUE(Session().userLeaderboardEntry.has_value());
    EXPECT_EQ(Session().userLeaderboardEntry->StatValue, 20000);

    // Every address once, even though two fetches listed it in several lists.
    std::vector<std::string> unique = downloads;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(downloads.size(), 15u); // 14 sample avatars + the player's; one sample has none
    // The file is named after the first part of the path, here the 424242 set on the player above.
    EXPECT_EQ(*engine.files().ReadText("avatars/424242"),
              "picture of https://graph.facebook.com/424242/picture?type=large");
}

TEST_F(PlayfabManagerTest, ALeaderboardThatKeepsFailingClosesWithTheErrorPopup) {
    engine::LogCapture log;
    backend->FailNext("GetLeaderboard", 1, "first");
    // Five failures are more than the chain can use. The first request uses up one attempt and the
    // friends request the other two, so the last failure is final and the failed signal comes
    // once, not once for each attempt.
    backend->FailNext("GetFriendLeaderboardAroundPlayer", 5, "friends down");
    int failed = 0, succeeded = 0;
    auto f = Session().GetLeaderboardFailed.Connect([&] { ++failed; });
    auto s = Session().GetLeaderboardSuccess.Connect([&] { ++succeeded; });
    Session().GetLeaderboardInfo();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(log.Contains("Retrieved leaderboard failed: first"));
    EXPECT_TRUE(log.Contains("Retrying get leaderboard 2/2"));
    EXPECT_TRUE(log.Contains("Error: friends down"));
    EXPECT_EQ(Session()._retryCount, 0);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(IndicatorFailed());
}

TEST_F(PlayfabManagerTest, AFailedUploadIsRepeatedBeforeTheNextLeaderboardFetch) {
    engine::LogCapture log;
    // Exactly enough for the first attempt and both retries, so nothing is left over to disturb a
    // later upload. The caller's failure callback still runs only once.
    studio.failUploads = 3;
    int failCalls = 0;
    Session().UpdateGameData(nullptr, [&] { ++failCalls; });
    EXPECT_EQ(failCalls, 1);
    // This flag is what makes the next leaderboard fetch upload first. Without it the fetch would
    // show standings that lack the player's latest score.
    EXPECT_TRUE(Session()._lastUploadFailed);
    EXPECT_TRUE(log.Contains("Update player statistics failed: The game data could not be uploaded"));
    EXPECT_TRUE(IndicatorFailed());
    // The statistics upload failing is not a popup: it is tried again before the next fetch.
    EXPECT_FALSE(ErrorShown());

    // The fetch uploads first; when that upload fails for good the fetch fails with it.
    studio.failUploads = 3;
    int failed = 0;
    auto f = Session().GetLeaderboardFailed.Connect([&] { ++failed; });
    Session().GetLeaderboardInfo();
    EXPECT_EQ(failed, 1);
    // The report carries the fetch's own text and not the studio server's, and no leaderboard
    // request has gone out.
    EXPECT_EQ(Errors().logInfo()._logs.back().condition, "Unable to Update playerData");
    EXPECT_TRUE(backend->leaderboardRequests.empty());
    CloseError();

    // Once the upload goes through, the fetch follows.
    int succeeded = 0;
    auto s = Session().GetLeaderboardSuccess.Connect([&] { ++succeeded; });
    // The three queued failures are spent, so this fetch uploads successfully, clears the flag and
    // then sends its three requests.
    Session().GetLeaderboardInfo();
    EXPECT_EQ(succeeded, 1);
    EXPECT_FALSE(Session()._lastUploadFailed);
    EXPECT_TRUE(log.Contains("Update data success"));
    EXPECT_EQ(backend->leaderboardRequests.size(), 3u);
}

// Both limits are excluded. With 1000 before and 5000 now, F2 at 1001 and F3 at 4999 are told,
// while F1 at 1000 and F4 at 5000 only equal a limit and are not.
TEST_F(PlayfabManagerTest, FriendsStrictlyBetweenThePreviousAndTheNewHighScoreAreNotified) {
    PlayerDataManager::OverrideHighscore(5000, false);
    PlayerDataManager::SetPreviousHighScore(1000);
    Session().playfab_displayName = "Ada Lovelace wxyz";
    Session().aroundPlayerFriendLeaderboardEntries = {
        {"F1", "", 0, 1000, ""}, {"F2", "", 1, 1001, ""}, {"F3", "", 2, 4999, ""}, {"F4", "", 3, 5000, ""}};
    backend->cloudScriptAnswer.Logs = {"sent"};
    // The same answer, log and error together, serves both script calls. The error is logged but
    // stops neither the second call nor the update of the previous high score.
    backend->cloudScriptAnswer.Error = CloudScriptResult::ScriptError{"JavascriptException", "boom"};
    engine::LogCapture log;
    Session().CheckFriendsToNotify();
    ASSERT_EQ(backend->cloudScripts.size(), 2u);
    EXPECT_EQ(backend->cloudScripts[0].FunctionName, "scoreBeatenNotification");
    // Only the four random characters are cut from the name, so the space in front of them stays
    // in the message.
    EXPECT_EQ(nlohmann::json::parse(backend->cloudScripts[0].FunctionParameter),
              nlohmann::json({{"username", "Ada Lovelace "}, {"beatenPlayerID", "F2"}}));
    EXPECT_NE(backend->cloudScripts[1].FunctionParameter.find("F3"), std::string::npos);
    // Moving the previous score up to 5000 leaves an empty range, so a repeated check would not
    // notify the same friends again.
    EXPECT_EQ(PlayerDataManager::PreviousHighScore(), 5000);
    EXPECT_TRUE(log.Contains("sent"));
    EXPECT_TRUE(
        log.Contains("There was error in the Cloud Script function scoreBeatenNotification:\n Error Code: "
                     "JavascriptException\n Message: boom"));
}

TEST_F(PlayfabManagerTest, PushRegistrationNeedsATokenAndAPlayerAndIsRememberedOnce) {
    engine::LogCapture log;
    // With neither a token nor a player id the call writes its log line and stops before the
    // backend.
    Session().RegisterForPush();
    EXPECT_TRUE(log.Contains("RegisterForPush with pushToken "));
    EXPECT_TRUE(backend->pushRegistrations.empty());

    Session().pushToken = "tok";
    Session().playfab_id = "P1";
    backend->FailNext("AndroidDevicePushNotificationRegistration", 1, "no device");
    Session().RegisterForPush();
    EXPECT_TRUE(log.Contains("PlayFab: api error: no device"));
    // The mark is stored only after the backend has accepted the device. That is why the call
    // after the refused one registers again and succeeds.
    EXPECT_FALSE(engine.settings().HasKey("Notifications"));
    Session().RegisterForPush();
    EXPECT_EQ(engine.settings().GetInt("Notifications", 0), 1);
    EXPECT_EQ(backend->pushRegistrations.back().ConfirmationMessage,
              "Push notifications registered successfully");
}

// The file name is the first part of the path after the host: ".../1234/picture" gives
// "avatars/1234". A part that is empty, a dot name, or holds backslashes or percent signs as in
// these cases gives no file at all.
TEST_F(PlayfabManagerTest, AvatarFileNamesFromAddressesNeverLeaveTheFolder) {
    struct Case {
        const char* url;
        const char* file; // nullptr: refused
    } cases[] = {
        {"https://graph.facebook.com/1234/picture?type=large", "avatars/1234"},
        {"https://graph.facebook.com/../picture", nullptr},
        {"https://graph.facebook.com/./x", nullptr},
        {"https://graph.facebook.com/", nullptr},
        {"https://graph.facebook.com", nullptr},
        {"https://host/a\\..\\b/x", nullptr},
        {"https://host/%2e%2e/x", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> file = Session().AvatarFileFor(c.url);
        if (c.file)
            EXPECT_EQ(file, std::optional<std::string>(c.file)) << c.url;
        else
            EXPECT_FALSE(file) << c.url;
    }
    engine::LogCapture log;
    // SaveImage checks the name itself as well, since it can be called with one that did not come
    // from AvatarFileFor. A refusal shows only as a log line.
    Session().SaveImage("avatars", "bytes", "..");
    EXPECT_TRUE(log.Contains("Failed To Save Data to: avatars\\.."));
    EXPECT_FALSE(engine.files().Exists("bytes"));
    // The folder may also be given as a full path; the file is then found again by its path
    // relative to the data folder.
    Session().SaveImage(engine.files().root() + "/avatars", "png", "77");
    EXPECT_EQ(*engine.files().ReadText("avatars/77"), "png");
}

TEST_F(PlayfabManagerTest, UnlinkingForgetsTheLinkWithoutAskingTheBackend) {
    engine.settings().SetString("fb_id", "1");
    // The counter and the flag are set to other values first, so that the reset below can be seen.
    // Left in place, they would cost the next login its retries and make the next fetch upload
    // first.
    Session()._retryCount = 2;
    Session()._lastUploadFailed = true;
    int done = 0;
    auto c = Session().DisconnectionSuccess.Connect([&] { ++done; });
    Session().UnlinkFbAccount();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(engine.settings().HasKey("fb_id"));
    EXPECT_EQ(Session()._retryCount, 0);
    EXPECT_FALSE(Session()._lastUploadFailed);
    // Unlinking is local: the stored id goes, and no request tells the backend about it.
    EXPECT_TRUE(backend->calls().empty());
}

} // namespace
} // namespace tessara::testing
