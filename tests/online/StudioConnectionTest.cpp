// The studio server protocol as the game speaks it, against a scripted server: what each request
// sends, and what each answer does to the player's record.

#include "StudioFixture.h"

#include "online/StudioAnswers.h"

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

#include <optional>

namespace tessara::testing {
namespace {

// Runs one game data download at a time and keeps its outcome. An empty result means that the
// success callback did not run, which the tests need to tell apart from an answer of false.
class GameDataTest : public StudioTest {
protected:
    std::optional<bool> result;
    std::string failure;

    // Clears the previous outcome first, so a test can call it repeatedly without reading an old
    // answer. The three frames give the scripted server time to reply, but are far from enough for
    // a timeout.
    void Download() {
        result.reset();
        failure.clear();
        Game().GetGameData([this](bool flag) { result = flag; },
                           [this](const std::string& condition, const std::string&) { failure = condition; });
        Frames(3);
    }
};

TEST_F(GameDataTest, AnEmptyDownloadChangesNothingAndAnswersFalse) {
    Link("p1");
    PlayerData own;
    own.highestScore2 = 300;
    PlayerDataManager::OverrideData(own, "p1");
    // An empty body, an empty list and an empty list with white space around it all mean that the
    // server has no record. The device's 300 has to survive each of them.
    for (const char* empty : {"", "[]", "  []\n"}) {
        answers["GetGameData"] = Text(empty);
        Download();
        ASSERT_TRUE(result.has_value()) << "answer '" << empty << "'";
        EXPECT_FALSE(*result);
        EXPECT_EQ(PlayerDataManager::HighScore(), 300);
    }
    EXPECT_EQ(Sent("UpdateOvewriteFlag") + Sent("UpdatePayingUserFlag"), 0u);
    // A record of another player is not this player's: it starts afresh.
    Link("p2");
    // The last empty answer is still in place, so the score falls to 0 because the record belongs
    // to p1 and not because of anything the server sent.
    Download();
    EXPECT_EQ(result, false);
    EXPECT_EQ(PlayerDataManager::HighScore(), 0);
}

// Each case starts with 900 on the device and 120 as the previous high score. Order 1 takes the
// server's 500, order 2 goes back to 120, and 0 keeps 900. The result is true only when an order
// was carried out, and an order without a readable high score does not count as one.
TEST_F(GameDataTest, TheOverwriteFlagDecidesTheHighScore) {
    struct Case {
        const char* answer;
        int expectedHighScore;
        bool expectedResult;
        std::size_t resets;
    };
    const Case cases[] = {
        {R"({"overwrite":1,"highscore":500})", 500, true, 1},     // even below the device's 900
        {R"({"overwrite":"1","highscore":"500"})", 500, true, 1}, // integers as texts
        {R"({"overwrite":2,"highscore":500})", 120, true, 1},     // back to the previous high score
        {R"({"overwrite":0,"highscore":500})", 900, false, 0},
        {R"({"overwrite":1})", 900, false, 0}, // no high score: no order
        {R"({"overwrite":1,"highscore":"lots"})", 900, false, 0},
    };
    for (const Case& c : cases) {
        // Player data and settings are both cleared, since a score or flag left by one case would
        // change the starting point of the next.
        PlayerDataManager::ResetForTests();
        engine.settings().DeleteAll();
        PlayerDataManager::SetPreviousHighScore(120);
        PlayerDataManager::OverrideHighscore(900, false);
        Link("p1");
        // The server keeps its requests across the cases, so only the difference belongs to this
        // one.
        const std::size_t before = Sent("UpdateOvewriteFlag");
        answers["GetGameData"] = Text(c.answer);
        Download();
        ASSERT_TRUE(result.has_value()) << c.answer;
        EXPECT_EQ(*result, c.expectedResult) << c.answer;
        EXPECT_EQ(PlayerDataManager::HighScore(), c.expectedHighScore) << c.answer;
        EXPECT_EQ(Sent("UpdateOvewriteFlag") - before, c.resets) << c.answer;
    }
    // After carrying out an order the game sends the flag back as 0 for the same player, so that
    // the next download does not repeat it.
    auto reset = server->Sent("", "UpdateOvewriteFlag").back();
    EXPECT_EQ(engine::FormValue(*reset, "overwrite"), "0");
    EXPECT_EQ(engine::FormValue(*reset, "fb_id"), "p1");
}

// The flag travels from the device to the server only when the two differ: an answer of 1 causes
// no request, and a 0, here sent as text, causes one that carries 1.
TEST_F(GameDataTest, APayingDeviceTellsAServerThatDoesNotKnow) {
    Link("p1");
    PlayerDataManager::SetPayingUser();
    answers["GetGameData"] = Text(R"({"paying_user":1})");
    Download();
    EXPECT_EQ(Sent("UpdatePayingUserFlag"), 0u);
    answers["GetGameData"] = Text(R"({"paying_user":"0"})");
    Download();
    ASSERT_EQ(Sent("UpdatePayingUserFlag"), 1u);
    EXPECT_EQ(engine::FormValue(*server->Sent("", "UpdatePayingUserFlag")[0], "paying_user"), "1");
    // The result speaks only of a high score overwrite, so correcting the paying flag leaves it
    // false.
    EXPECT_EQ(result, false);
}

TEST_F(GameDataTest, TheServersRecordIsMergedAndItsDateStartsTheGiftDay) {
    Link("p1");
    PlayerDataManager::SetHighscore(100);
    // The record in user_data is itself JSON packed into a string, so it is parsed a second time.
    // With overwrite at 0 the 700 can only replace the 100 by the merge, and the result stays
    // false.
    answers["GetGameData"] = engine::FakeHttpTransport::Answer::Reply(
        200,
        R"({"user_data":"{\"highestScore2\":700,\"unlockedStyles\":[\"Classic\"]}","overwrite":0,"highscore":700})",
        {{"date", "Wed, 23 Dec 2026 19:30:00 GMT"}});
    Download();
    EXPECT_EQ(result, false);
    EXPECT_EQ(PlayerDataManager::HighScore(), 700);
    // Only the date part is compared. It comes from the date header of the reply and not from the
    // body.
    EXPECT_EQ(PlayerDataManager::Data().lastDailyGiftDate.substr(0, 10), "2026-12-23");
}

TEST_F(GameDataTest, FailuresAreReportedWithTheirTexts) {
    Link("p1");
    answers["GetGameData"] = engine::FakeHttpTransport::Answer::TransportError("Couldn't connect to server");
    Download();
    EXPECT_EQ(failure, "Database connection error: Couldn't connect to server");
    // The status alone decides the text; the error given in the body is not passed on.
    answers["GetGameData"] = engine::FakeHttpTransport::Answer::Reply(403, R"({"error":"wrong secret"})");
    Download();
    EXPECT_EQ(failure, "Database connection error: HTTP error 403");
    EXPECT_FALSE(result.has_value());

    // The server now never replies, so after the three frames of Download there is neither a
    // result nor a failure.
    answers["GetGameData"].never = true;
    Download();
    EXPECT_TRUE(failure.empty());
    // The timeout is in seconds and the game runs at 60 frames a second; two more frames carry it
    // past the limit. A timeout of 10 would give 602 frames.
    Frames(static_cast<int>(Game().Constants().timeOut * 60) + 2);
    EXPECT_EQ(failure, "Database connection timeout");
}

TEST_F(GameDataTest, HostileAnswersNeverCrashAndChangeNothing) {
    Link("p1");
    PlayerDataManager::OverrideHighscore(900, false);
    // Each of these has to end like an empty download: false, with the score still at 900. Two of
    // them order an overwrite, but one is cut off and the other gives 99999999999, which does not
    // fit an int, so neither order may be obeyed.
    const std::string hostile[] = {
        R"({"user_data":"{\"highestScore2\":)", // truncated
        R"({"overwrite":1,"highscore":)",
        R"({"user_data":42,"paying_user":[],"overwrite":{},"highscore":true})", // wrong types
        R"({"overwrite":1,"highscore":99999999999})",                           // beyond 32 bits
        R"({"user_data":"not a record"})",
        "<html>502 Bad Gateway</html>",
        std::string(200000, '[') + std::string(200000, ']'),             // nesting far beyond any record
        "{\"user_data\":\"" + std::string(3 * 1024 * 1024, 'x') + "\"}", // a huge body
        std::string("{\"a\":\"\xff\xfe\"}"),
    };
    for (const std::string& answer : hostile) {
        answers["GetGameData"] = Text(answer);
        Download();
        // The message shows only the first 60 characters, because some of these bodies are
        // megabytes long.
        EXPECT_EQ(result, false) << answer.substr(0, 60);
        EXPECT_EQ(PlayerDataManager::HighScore(), 900) << answer.substr(0, 60);
    }
    EXPECT_EQ(Sent("UpdateOvewriteFlag"), 0u);
}

TEST_F(StudioTest, AnUploadWithoutAnIdFailsAtOnceWithoutARequest) {
    std::string failure;
    Game().UpdateGameData([] { FAIL() << "no upload without an id"; },
                          [&](const std::string& condition, const std::string&) { failure = condition; });
    // The failure arrives inside the call, before any frame. The frames that follow show that no
    // request goes out late either.
    EXPECT_EQ(failure, "Database connection error: fb_id is null or empty");
    Frames(2);
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(StudioTest, AnUploadSendsTheRecordAndTheUnsentErrorLog) {
    Link("p1");
    PlayerDataManager::SetHighscore(250);
    bool hasLog = true, logSent = false;
    OnlineStatusHooks& hooks = OnlineStatusHooks::Current();
    // The three hooks stand in for the error manager. Once the log is reported as sent hasLog
    // turns false, which is why the second upload below sends no log.
    hooks.hasLogToSend = [&] { return hasLog; };
    hooks.logInfo = [] { return std::string(R"({"_logs":[],"_logSent":false})"); };
    hooks.errorLogSent = [&] {
        logSent = true;
        hasLog = false;
    };
    bool uploaded = false;
    Game().UpdateGameData([&] { uploaded = true; },
                          [](const std::string& c, const std::string&) { FAIL() << c; });
    Frames(3);
    EXPECT_TRUE(uploaded);
    EXPECT_TRUE(logSent);
    auto upload = server->Sent("/TessaraController.php", "UpdateGameData");
    ASSERT_EQ(upload.size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, value] : upload[0]->form())
        names.push_back(name);
    // The list fixes the order of the fields too. There is no secret among them, since the server
    // has not issued one in this test.
    EXPECT_EQ(names, (std::vector<std::string>{"function", "fb_id", "highscore", "styles", "user_data"}));
    EXPECT_EQ(engine::FormValue(*upload[0], "highscore"), "250");
    EXPECT_EQ(engine::FormValue(*upload[0], "user_data"), PlayerDataManager::GetUserDataJson());
    // The error log goes out as a request of its own beside the upload.
    EXPECT_EQ(Sent("UpdateErrorLog"), 1u);

    // A log already sent is not sent again.
    Game().UpdateGameData(nullptr, nullptr);
    // This upload has no callbacks, so the game must accept null for both of them.
    Frames(3);
    EXPECT_EQ(Sent("UpdateErrorLog"), 1u);
}

TEST_F(StudioTest, TheIssuedSecretIsKeptForItsIdSentLaterAndNeverLogged) {
    const std::string secret(64, 'a');
    answers["UpdateUser"] = Text(R"({"fb_id":"p1","secret":")" + secret + "\"}");
    // The capture starts before the registration, so the log check below covers the answer that
    // brings the secret as well as the request that sends it.
    engine::LogCapture log;
    Link("p1");
    Db().first_name = "Ada";
    bool registered = false;
    Db().StartRoutine(Db().RegisterOrUpdateIE([&] { registered = true; }, nullptr));
    Frames(3);
    ASSERT_TRUE(registered);
    EXPECT_TRUE(DBConnection_Ctl::LinkedFB());
    EXPECT_EQ(engine.settings().GetString("fb_id"), "p1");
    auto first = server->Sent("/UserController.php", "UpdateUser");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->form().size(), 8u); // no secret before one was issued
    EXPECT_EQ(engine::FormValue(*first[0], "first_name"), "Ada");

    answers["GetGameData"] = Text("[]");
    Game().GetGameData(nullptr, nullptr);
    Frames(3);
    auto download = server->Sent("", "GetGameData");
    ASSERT_EQ(download.size(), 1u);
    // Once issued, the secret is added as the last field of later requests for the same id.
    EXPECT_EQ(download[0]->form().back(), (std::pair<std::string, std::string>{"secret", secret}));
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;

    // Another id gets no secret of this one.
    Link("p2");
    // The secret is stored together with the id it was issued for. After the change to p2 it is
    // left out, although the p1 answer was the last one to bring a secret.
    Game().GetGameData(nullptr, nullptr);
    Frames(3);
    EXPECT_TRUE(engine::FormValue(*server->Sent("", "GetGameData").back(), "secret").empty());
}

TEST_F(StudioTest, TheServerAddressComesFromTheCommandLineTheSettingOrTheConfiguration) {
    EXPECT_EQ(ConnectionConstantsSO::Load().serverURL, "https://studio.tessara.example");
    engine.settings().SetString(ConnectionConstantsSO::serverUrlKey, "http://studio.local:8080//");
    EXPECT_EQ(ConnectionConstantsSO::Load().serverURL, "http://studio.local:8080");
    ConnectionConstantsSO::SetServerUrlOverride("https://127.0.0.1:8443");
    EXPECT_EQ(ConnectionConstantsSO::Load().serverURL, "https://127.0.0.1:8443");
    // An address that is no web address is refused with a log line; the one below it serves.
    ConnectionConstantsSO::SetServerUrlOverride("file:///etc");
    // The capture begins after the override is set, so the line that names --server-url must come
    // from Load, which checks the address each time it is used.
    engine::LogCapture log;
    EXPECT_EQ(ConnectionConstantsSO::Load().serverURL, "http://studio.local:8080");
    EXPECT_TRUE(log.Contains("--server-url"));
    for (const char* bad : {"", "https://", "http:// spaced", "studio.local", "javascript:x"})
        EXPECT_FALSE(ConnectionConstantsSO::NormalisedServerUrl(bad)) << bad;

    // The geolocation key is a setting, empty unless set, and the lookup does not send it.
    EXPECT_EQ(ConnectionConstantsSO::Load().ipsKey, "");
    engine.settings().SetString(ConnectionConstantsSO::geolocationKeyKey, "0123456789abcdef0123456789abcdef");
    // The constants are loaded again so that the lookup really has a key it could send; without
    // this the check on the address would prove nothing.
    Db().connectionConstants = ConnectionConstantsSO::Load();
    answers["VersionController.php"] = Text(R"({"country":{"code":"DE"}})");
    Db().StartRoutine(Db().GetGeoLocationRourine());
    Frames(3);
    EXPECT_EQ(Db().country, "DE");
    // Exactly one request makes it certain that the checks on index 0 cover everything the lookup
    // sent.
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0]->url().find("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(server->requests()[0]->form().empty());
}

// The version fields may be texts or numbers: 1.2 is read as "1.2". VersionData lists the minimum
// before the current version, the reverse of the answer. A list that merely contains the three
// names is refused, because they have to be keys of an object.
TEST(StudioAnswers, VersionAnswersNeedAllThreeKeys) {
    auto ok =
        StudioAnswers::ReadVersion(R"({"current_version":"1.4","min_version":1.2,"display_text":"New!"})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, (StudioAnswers::VersionData{"1.2", "1.4", "New!"}));
    for (const char* bad :
         {"", "[]", "null", R"({"current_version":"1","min_version":"1"})",
          R"(["current_version","min_version","display_text"])", R"({"current_version":"1",)"})
        EXPECT_FALSE(StudioAnswers::ReadVersion(bad)) << bad;
}

// A country that cannot be read becomes an empty text, while a missing or malformed secret gives
// no value at all. The secret is also stricter than the version fields: the number 7 is refused
// and not turned into text.
TEST(StudioAnswers, CountryAndSecretReadOnlyWhatTheyMustBe) {
    EXPECT_EQ(StudioAnswers::ReadCountry(R"({"country":{"code":"DE"}})"), "DE");
    EXPECT_EQ(StudioAnswers::ReadCountry(R"({"country":"DE"})"), "");
    EXPECT_EQ(StudioAnswers::ReadCountry("{"), "");
    EXPECT_FALSE(StudioAnswers::ReadSecret(R"({"fb_id":"p1"})"));
    EXPECT_FALSE(StudioAnswers::ReadSecret(R"({"secret":"with space"})"));
    EXPECT_FALSE(StudioAnswers::ReadSecret(R"({"secret":7})"));
    EXPECT_EQ(StudioAnswers::ReadSecret(R"({"secret":"abc123"})"), "abc123");
}

} // namespace
} // namespace tessara::testing
