/*
 * Drives a running studio server over HTTP and through its admin command, and checks that both
 * work on the same stored data. A typical test starts the server, registers a player to get a
 * secret, sends that secret with each later request and reads the result back with a download.
 * Tests of refused requests take a download beforehand and compare it afterwards, so that a
 * refusal which still wrote something is noticed. The helpers at the top judge the form of dates
 * and secrets, whose values differ from run to run.
 */
#include "StudioServerFixture.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <thread>

namespace {

// "Wed, 23 Dec 2026 19:30:00 GMT", the one form HTTP senders must use.
bool IsHttpDate(const std::string& text) {
    // Zeroed first because strptime fills in just the fields it parses.
    std::tm parsed{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parsed);
    // strptime returns null on a mismatch and otherwise points behind the last character it used,
    // so the second test refuses trailing text. The length is needed too, since strptime also
    // takes a day without its leading zero: "Wed, 3 Dec 2026 19:30:00 GMT" parses but has 28
    // characters instead of 29.
    return text.size() == 29 && end == text.c_str() + text.size();
}

// Accepts 64 lowercase hexadecimal digits, which is room for 32 bytes. Uppercase digits are
// refused.
bool IsSecret(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

// A missing header comes back as an empty text. IsHttpDate refuses that by its length, so callers
// need no separate check for presence.
std::string Header(const Answer& a, const std::string& name) {
    auto it = a.headers.find(name);
    return it == a.headers.end() ? "" : it->second;
}

} // namespace

TEST_F(StudioServerTest, VersionCheckAnswersWhatTheStudioSetWithADateHeader) {
    StartServer();
    Answer fresh = Post("VersionController.php", {{"app_name", "Tessara_ANDROID"}});
    ASSERT_EQ(fresh.status, 200) << fresh.body;
    // The whole object is compared, so an additional field in the answer would fail here as well.
    EXPECT_EQ(fresh.Json(),
              (nlohmann::json{{"current_version", "0"}, {"min_version", "0"}, {"display_text", ""}}));
    EXPECT_TRUE(IsHttpDate(Header(fresh, "Date"))) << Header(fresh, "Date");

    // The admin command works while the server runs; the next check sees it.
    ProcessResult set =
        Admin({"set-version", "--current", "1.10", "--min", "1.9", "--text", "Neue Version – jetzt!"});
    ASSERT_EQ(set.exitCode, 0) << set.out;
    Answer updated = Post("VersionController.php", {{"app_name", "Tessara_ANDROID"}});
    // Versions travel as text. As a number 1.10 would come back as 1.1, which is a different
    // version and older than the minimum of 1.9 if the parts are compared one by one.
    EXPECT_EQ(updated.Json(), (nlohmann::json{{"current_version", "1.10"},
                                              {"min_version", "1.9"},
                                              {"display_text", "Neue Version – jetzt!"}}));

    Answer unknown = Post("VersionController.php", {{"app_name", "Tessara_IOS"}});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_TRUE(unknown.Json().contains("error"));
    // Refusals, httplib's own ones included, carry the date too.
    EXPECT_TRUE(IsHttpDate(Header(unknown, "Date")));
    // A script name the server does not know is used to reach a refusal made outside its own
    // handlers, which has to carry the date as well.
    EXPECT_TRUE(IsHttpDate(Header(Post("NoSuchScript.php", {}), "Date")));
}

TEST_F(StudioServerTest, RegisterUploadDownloadRoundTripKeepsTheRecordByteForByte) {
    StartServer();
    std::string secret =
        Register("10001", {{"first_name", "Ann"}, {"last_name", "Lee"}, {"email", "ann@example.org"}});
    ASSERT_TRUE(IsSecret(secret)) << secret;

    // Registered, nothing uploaded yet: the server holds no record.
    Answer empty = Download("10001", secret);
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.body, "[]");

    // Spaces, '+', '&', '=', '%' and non-ASCII text must survive the form encoding and the store.
    const std::string record = R"({"highScore":1200, "name":"a+b & c=d 100% Ünïcødé 🧱"})";
    ASSERT_EQ(Upload("10001", secret, 1200, record, R"(["Classic","Neon"])").status, 200);
    Answer data = Download("10001", secret);
    ASSERT_EQ(data.status, 200) << data.body;
    auto json = data.Json();
    // user_data is compared as text and not as parsed JSON. The record has a space after its first
    // comma, so a server that parsed it and wrote it out again would fail here even with equal
    // values.
    EXPECT_EQ(json["user_data"], record);
    EXPECT_EQ(json["styles"], R"(["Classic","Neon"])");
    EXPECT_EQ(json["highscore"], 1200);
    EXPECT_EQ(json["paying_user"], 0);
    EXPECT_EQ(json["overwrite"], 0);

    // A second registration with the secret updates the profile and issues nothing new.
    Answer again = Post("UserController.php", {{"function", "UpdateUser"},
                                               {"fb_id", "10001"},
                                               {"first_name", "Anna"},
                                               {"last_name", "Lee"},
                                               {"email", "ann@example.org"},
                                               {"secret", secret}});
    EXPECT_EQ(again.status, 200);
    // Exact equality matters: the answer holds the id alone, so a registration that proves itself
    // with the secret does not get the secret sent back.
    EXPECT_EQ(again.Json(), (nlohmann::json{{"fb_id", "10001"}}));
    EXPECT_NE(Admin({"list-players"}).out.find("10001\tAnna Lee\tann@example.org\t1200\t0\t0"),
              std::string::npos);

    // An id nobody registered has nothing stored.
    EXPECT_EQ(Download("99999", "").body, "[]");
}

TEST_F(StudioServerTest, OverwriteOrderIsKeptUntilTheGameResetsIt) {
    StartServer();
    std::string secret = Register("20002");
    ASSERT_EQ(Upload("20002", secret, 900, R"({"highScore":900})").status, 200);

    // Setting a score from the studio also raises the overwrite order to 1, which the next
    // download hands to the game together with the 500.
    ASSERT_EQ(Admin({"set-highscore", "20002", "500"}).exitCode, 0);
    auto order = Download("20002", secret).Json();
    EXPECT_EQ(order["overwrite"], 1);
    EXPECT_EQ(order["highscore"], 500);

    // An upload before the game took the order keeps the studio's score but stores the record.
    ASSERT_EQ(Upload("20002", secret, 950, R"({"highScore":950})").status, 200);
    auto pending = Download("20002", secret).Json();
    // While the order stands, the two halves of an upload are treated differently: the score 950
    // is dropped in favour of 500, but the record that came with it is stored.
    EXPECT_EQ(pending["highscore"], 500);
    EXPECT_EQ(pending["user_data"], R"({"highScore":950})");

    // The game confirms that it took the order by setting the flag back to 0. After that uploads
    // decide the score again, so the 600 below replaces the 500.
    ASSERT_EQ(
        Post("TessaraController.php",
             {{"function", "UpdateOvewriteFlag"}, {"fb_id", "20002"}, {"overwrite", "0"}, {"secret", secret}})
            .status,
        200);
    EXPECT_EQ(Download("20002", secret).Json()["overwrite"], 0);
    ASSERT_EQ(Upload("20002", secret, 600, R"({"highScore":600})").status, 200);
    EXPECT_EQ(Download("20002", secret).Json()["highscore"], 600);

    // An order for a player who never uploaded is answered too (2: take the previous high score).
    std::string fresh = Register("20003");
    ASSERT_EQ(Admin({"set-overwrite", "20003", "2"}).exitCode, 0);
    auto two = Download("20003", fresh).Json();
    EXPECT_EQ(two["overwrite"], 2);
    // A registered player without an upload normally gets an empty list. A pending order turns the
    // answer into an object, in which the record is null because there is none yet.
    EXPECT_TRUE(two["user_data"].is_null());

    // The exit codes tell the two failures apart: 1 for a player who does not exist, 2 for an
    // order value that is not accepted.
    EXPECT_EQ(Admin({"set-highscore", "nobody", "5"}).exitCode, 1);
    EXPECT_EQ(Admin({"set-overwrite", "20002", "3"}).exitCode, 2);
}

TEST_F(StudioServerTest, PayingUserFlagAndErrorLogsAreStored) {
    StartServer();
    std::string secret = Register("30003");
    // Takes the value as text so that a value outside the accepted ones can be sent too.
    auto flag = [&](const std::string& value) {
        return Post("TessaraController.php", {{"function", "UpdatePayingUserFlag"},
                                              {"fb_id", "30003"},
                                              {"paying_user", value},
                                              {"secret", secret}});
    };
    ASSERT_EQ(Upload("30003", secret, 10, "{}").status, 200);
    ASSERT_EQ(flag("1").status, 200);
    EXPECT_EQ(Download("30003", secret).Json()["paying_user"], 1);
    EXPECT_EQ(flag("2").status, 400);
    // The refused 2 must leave the earlier 1 in place.
    EXPECT_EQ(Download("30003", secret).Json()["paying_user"], 1);

    // The newest 20 logs are kept, newest first.
    for (int i = 1; i <= 22; ++i) {
        // The closing quote directly after the number is what the searches below rely on: error 2
        // followed by a quote does not match inside error 22.
        std::string log = R"([{"condition":"error )" + std::to_string(i) + R"("}])";
        ASSERT_EQ(
            Post("TessaraController.php",
                 {{"function", "UpdateErrorLog"}, {"fb_id", "30003"}, {"error_log", log}, {"secret", secret}})
                .status,
            200);
    }
    std::string shown = Admin({"show-errors", "30003"}).out;
    // Each log is shown on one line. Of the 22 sent, numbers 1 and 2 have been dropped, which
    // leaves 22 down to 3.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 20);
    EXPECT_LT(shown.find("error 22"), shown.find("error 3\""));
    EXPECT_EQ(shown.find("error 2\""), std::string::npos);
}

TEST_F(StudioServerTest, AnotherClientWithoutTheSecretIsRefusedAndChangesNothing) {
    StartServer();
    std::string secret = Register("40004", {{"first_name", "Owner"}});
    std::string other = Register("40005");
    ASSERT_EQ(Upload("40004", secret, 777, R"({"highScore":777})").status, 200);
    const std::string before = Download("40004", secret).body;

    // Each request would be valid with the owner's secret, so the secret is the one thing that can
    // cause the refusal. Six requests with four secrets make 24 posts.
    const std::vector<std::pair<std::string, Fields>> requests = {
        {"TessaraController.php", {{"function", "GetGameData"}, {"fb_id", "40004"}}},
        {"TessaraController.php",
         {{"function", "UpdateGameData"},
          {"fb_id", "40004"},
          {"highscore", "1"},
          {"styles", "[]"},
          {"user_data", "{}"}}},
        {"TessaraController.php", {{"function", "UpdateErrorLog"}, {"fb_id", "40004"}, {"error_log", "[]"}}},
        {"TessaraController.php",
         {{"function", "UpdatePayingUserFlag"}, {"fb_id", "40004"}, {"paying_user", "1"}}},
        {"TessaraController.php",
         {{"function", "UpdateOvewriteFlag"}, {"fb_id", "40004"}, {"overwrite", "2"}}},
        {"UserController.php", {{"function", "UpdateUser"}, {"fb_id", "40004"}, {"first_name", "Thief"}}},
    };
    // No secret, a made-up one, another player's real one, and one that is not even hexadecimal.
    const std::vector<std::optional<std::string>> secrets = {std::nullopt, std::string(64, 'a'), other,
                                                             std::string("' OR '1'='1")};
    for (const auto& [script, fields] : requests) {
        for (const auto& s : secrets) {
            // A fresh copy for each round, since a secret added to the shared list would still be
            // there in the next one.
            Fields f = fields;
            if (s) f.emplace_back("secret", *s);
            Answer a = Post(script, f);
            // The function name is the first field of each request, so f[0] names the failing call
            // in the message.
            EXPECT_EQ(a.status, 403) << script << " " << f[0].second << " secret " << s.value_or("(none)");
            EXPECT_TRUE(a.Json().contains("error")) << a.body;
        }
    }
    EXPECT_EQ(Download("40004", secret).body, before);
    // The name is still Owner, the score 777 and both numbers at the end 0, so neither the profile
    // nor the flags were touched by the requests above.
    EXPECT_NE(Admin({"list-players"}).out.find("40004\tOwner\t\t777\t0\t0"), std::string::npos);
    EXPECT_EQ(Admin({"show-errors", "40004"}).out, "");

    // Writes for an id nobody registered do not create it.
    EXPECT_EQ(Upload("40099", std::string(64, 'b'), 5, "{}").status, 403);
    EXPECT_EQ(Admin({"list-players"}).out.find("40099"), std::string::npos);
}

TEST_F(StudioServerTest, ConcurrentRegistrationsOfOneIdIssueOneSecret) {
    StartServer();
    std::vector<std::thread> threads;
    // Both vectors get their full size before a thread starts. Each thread writes to its own index
    // and the vectors are not resized, so no lock is needed.
    std::vector<int> statuses(16);
    std::vector<std::string> bodies(16);
    for (size_t i = 0; i < statuses.size(); ++i)
        threads.emplace_back([&, i] {
            Answer a = Post("UserController.php", {{"function", "UpdateUser"}, {"fb_id", "50005"}});
            statuses[i] = a.status;
            bodies[i] = a.body;
        });
    // The results may be read only after all threads have ended, and a thread object that is still
    // joinable when destroyed would terminate the program.
    for (auto& t : threads)
        t.join();
    // One request creates the player and gets the secret. The other 15 find the id taken and carry
    // no secret, so they are refused like any stranger.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 403), 15);
    std::string secret;
    // Which thread won is not fixed, so the secret is taken from the one body whose status is 200.
    // It must then work for a download.
    for (size_t i = 0; i < bodies.size(); ++i)
        if (statuses[i] == 200) secret = nlohmann::json::parse(bodies[i])["secret"];
    EXPECT_EQ(Download("50005", secret).status, 200);

    // A player who lost the device gets a new secret once the studio resets it; the old one is dead.
    ASSERT_EQ(Admin({"reset-secret", "50005"}).exitCode, 0);
    // After the reset the id can be registered without a secret, as if it were new.
    std::string renewed = Register("50005");
    EXPECT_EQ(renewed.size(), 64u);
    EXPECT_NE(renewed, secret);
    EXPECT_EQ(Download("50005", secret).status, 403);
    EXPECT_EQ(Download("50005", renewed).status, 200);
}

TEST_F(StudioServerTest, MalformedAndOversizedPostsAreRefusedWithAClearError) {
    StartServer();
    std::string secret = Register("60006");
    ASSERT_EQ(Upload("60006", secret, 42, R"({"highScore":42})").status, 200);
    const std::string before = Download("60006", secret).body;

    // Puts a valid function, id and secret in front of the given fields, so that a refusal is due
    // to those fields and not to missing access.
    auto upload = [&](Fields extra) {
        Fields f{{"function", "UpdateGameData"}, {"fb_id", "60006"}, {"secret", secret}};
        f.insert(f.end(), extra.begin(), extra.end());
        return f;
    };
    const Fields good{{"highscore", "1"}, {"styles", "[]"}, {"user_data", "{}"}};
    // Replaces the value of one field of the good form. A name that is not in that form changes
    // nothing, and the request would then be accepted.
    auto with = [&](const std::string& name, const std::string& value) {
        Fields f = good;
        for (auto& [k, v] : f)
            if (k == name) v = value;
        return upload(f);
    };
    struct Case {
        const char* what;
        std::string script;
        Fields fields;
        int status;
        const char* mentions;
    };
    // Some values sit just past a limit: 2147483648 is one more than a signed 32-bit number holds.
    // The long record has 300 * 1024 + 8 = 307208 bytes, well under the 1048576 allowed for a
    // whole body, so its 413 comes from the field's own limit and names user_data. In the UTF-8
    // case, C3 opens a two-byte character but 28 cannot continue it.
    const std::vector<Case> cases = {
        {"no function", "TessaraController.php", {{"fb_id", "60006"}, {"secret", secret}}, 400, "function"},
        {"unknown function",
         "TessaraController.php",
         {{"function", "DropTables"}, {"fb_id", "60006"}},
         400,
         "DropTables"},
        {"no fb_id", "TessaraController.php", {{"function", "GetGameData"}}, 400, "fb_id"},
        {"score not a number", "TessaraController.php", with("highscore", "12a"), 400, "highscore"},
        {"score past 32 bits", "TessaraController.php", with("highscore", "2147483648"), 400, "highscore"},
        {"styles not JSON", "TessaraController.php", with("styles", "[\"Classic\""), 400, "styles"},
        {"record not an object", "TessaraController.php", with("user_data", "[1,2]"), 400, "user_data"},
        {"no record", "TessaraController.php", upload({{"highscore", "1"}, {"styles", "[]"}}), 400,
         "user_data"},
        {"field twice", "TessaraController.php",
         upload({{"highscore", "1"}, {"highscore", "2"}, {"styles", "[]"}, {"user_data", "{}"}}), 400,
         "more than once"},
        {"record too long", "TessaraController.php",
         with("user_data", "{\"a\":\"" + std::string(300 * 1024, 'x') + "\"}"), 413, "user_data"},
        {"fb_id too long",
         "UserController.php",
         {{"function", "UpdateUser"}, {"fb_id", std::string(129, '1')}},
         413,
         "fb_id"},
        {"control character",
         "UserController.php",
         {{"function", "UpdateUser"}, {"fb_id", "6\n7"}},
         400,
         "control"},
        {"not UTF-8",
         "UserController.php",
         {{"function", "UpdateUser"}, {"fb_id", "60007"}, {"first_name", "\xC3\x28"}},
         400,
         "UTF-8"},
        {"overwrite out of range",
         "TessaraController.php",
         {{"function", "UpdateOvewriteFlag"}, {"fb_id", "60006"}, {"overwrite", "-1"}, {"secret", secret}},
         400,
         "overwrite"},
    };
    for (const auto& c : cases) {
        Answer a = Post(c.script, c.fields);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body;
        auto json = a.Json();
        // Has to stop the test on failure, because reading the error text from an answer without
        // one would throw.
        ASSERT_TRUE(json.is_object() && json.contains("error")) << c.what << ": " << a.body;
        EXPECT_NE(json["error"].get<std::string>().find(c.mentions), std::string::npos)
            << c.what << ": " << a.body;
    }

    // Bodies the form reader cannot take.
    // A body over the limit is refused from its announced length, before it is read.
    int fd = SendRaw(servers.front()->port(),
                     "POST /TessaraController.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     "Content-Type: application/x-www-form-urlencoded\r\n"
                     "Connection: close\r\nContent-Length: 1200000\r\n\r\nfunction=UpdateGameData&");
    // Only 24 bytes of the announced 1200000 are sent. A server that waited for the rest would not
    // answer, so getting a 413 shows that the length alone was enough.
    std::string answer = ReadRawAnswer(fd);
    // rfind with position 0 looks only at the start of the text, so this checks the status line
    // without searching the body.
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    EXPECT_NE(answer.find("larger than 1048576 bytes"), std::string::npos) << answer;
    // One sent in chunks, without a length, is cut off once it passes the limit.
    std::string chunk(512 * 1024, 'x');
    char size[16];
    // Chunk sizes are written in hexadecimal: 512 * 1024 = 524288 becomes 80000.
    std::snprintf(size, sizeof size, "%zx", chunk.size());
    std::string chunked = "POST /TessaraController.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n";
    // Two chunks add up to exactly 1048576 bytes, the limit itself, and the third goes past it.
    for (int i = 0; i < 3; ++i)
        chunked += std::string(size) + "\r\n" + chunk + "\r\n";
    // A chunk of size zero ends the body, so the request is complete and well formed apart from
    // its length.
    chunked += "0\r\n\r\n";
    answer = ReadRawAnswer(SendRaw(servers.front()->port(), chunked));
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
    // zz is not a pair of hexadecimal digits, so the percent escape cannot be decoded.
    EXPECT_EQ(PostRaw("TessaraController.php", "function=GetGameData&fb_id=%zz",
                      "application/x-www-form-urlencoded")
                  .status,
              400);
    EXPECT_EQ(PostRaw("TessaraController.php", R"({"function":"GetGameData"})", "application/json").status,
              415);
    httplib::Client client("127.0.0.1", servers.front()->port());
    auto get = client.Get("/TessaraController.php?function=GetGameData&fb_id=60006");
    // The result is empty when the connection failed, so it has to be tested before the status is
    // read through it.
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);

    // Nothing of it reached the store, and the server still answers.
    EXPECT_EQ(Download("60006", secret).body, before);
    // 60007 is the id from the case with broken UTF-8 in the name; a refused registration must not
    // leave the player behind.
    EXPECT_EQ(Admin({"list-players"}).out.find("60007"), std::string::npos);
}

TEST_F(StudioServerTest, MultipartFormsAreReadLikeUrlEncodedOnes) {
    StartServer();
    std::string secret = Register("70007");
    httplib::Client client("127.0.0.1", servers.front()->port());
    // Each item gives a name, a content, a file name and a content type. With the last two empty
    // they are plain form fields, and the client sends them as multipart instead of the encoding
    // the other tests use.
    httplib::MultipartFormDataItems items = {{"function", "UpdateGameData", "", ""},
                                             {"fb_id", "70007", "", ""},
                                             {"highscore", "31", "", ""},
                                             {"styles", "[]", "", ""},
                                             {"user_data", R"({"a":1})", "", ""},
                                             {"secret", secret, "", ""}};
    auto res = client.Post("/TessaraController.php", items);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(Download("70007", secret).Json()["highscore"], 31);
}
