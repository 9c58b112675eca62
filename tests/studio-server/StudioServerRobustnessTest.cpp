/*
 * Exercises the server program where one process or one connection isn't enough: a hard kill under
 * load, two processes on one store, and HTTPS start-up. The tests drive real processes through the
 * fixture and judge them by their replies, and in places by the database file or the log. The kill
 * test depends on its order: load, kill, join the clients, restart, then compare. What each client
 * saw confirmed is the yardstick for what the restarted server must still hold.
 */
#include "StudioServerFixture.h"

#include "SqliteConnection.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

// Sends the head and half the body of an upload, then leaves the connection hanging.
int StartHalfRequest(int port, const std::string& secret) {
    // The values are already percent-encoded: %5B%5D is [] and %7B%7D is {}. The score 999999 is
    // far above what the clients reach, so if this upload were ever stored, the final check on p0
    // would show it.
    std::string body =
        "function=UpdateGameData&fb_id=p0&highscore=999999&styles=%5B%5D&user_data=%7B%7D&secret=" + secret;
    std::string head = "POST /TessaraController.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                       "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n";
    // Content-Length announces the whole body but only half follows, so the request stays
    // incomplete. The caller has to close the returned descriptor.
    return SendRaw(port, head + body.substr(0, body.size() / 2));
}

} // namespace

TEST_F(StudioServerTest, KilledMidRequestAndRestartedLosesNoCommittedData) {
    ServerProcess& first = StartServer();
    constexpr int kPlayers = 6;
    std::vector<std::string> secrets;
    for (int p = 0; p < kPlayers; ++p)
        secrets.push_back(Register("p" + std::to_string(p)));

    // Each client uploads 1, 2, 3… and remembers the last upload the server confirmed.
    std::atomic<bool> stop = false;
    // Atomics can't be copied or moved, so the vector is built at its final size. Each client
    // writes only its own slot while the main thread polls them all; 0 means nothing confirmed
    // yet.
    std::vector<std::atomic<int>> confirmed(kPlayers);
    std::vector<std::thread> clients;
    // p is captured by value because the loop changes it; everything else is by reference, so the
    // threads must be joined before these locals go away.
    for (int p = 0; p < kPlayers; ++p)
        clients.emplace_back([&, p] {
            httplib::Client client("127.0.0.1", first.port());
            for (int n = 1; !stop; ++n) {
                httplib::Params params{{"function", "UpdateGameData"},
                                       {"fb_id", "p" + std::to_string(p)},
                                       {"highscore", std::to_string(n)},
                                       {"styles", "[]"},
                                       {"user_data", R"({"highScore":)" + std::to_string(n) + "}"},
                                       {"secret", secrets[static_cast<size_t>(p)]}};
                auto res = client.Post("/TessaraController.php", params);
                // The first failure ends the client without recording n. The server may still have
                // committed that upload, so at most one unconfirmed score can exist per player.
                if (!res || res->status != 200) break;
                confirmed[static_cast<size_t>(p)] = n;
            }
        });
    int hanging = StartHalfRequest(first.port(), secrets[0]);
    ASSERT_GE(hanging, 0);
    // Kill once every client has had a few uploads confirmed (however slow the machine), mid-stream.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until each client has at least 5 confirmed uploads, or until 20 seconds have passed;
    // after a timeout the check below still demands at least one each.
    while (std::chrono::steady_clock::now() < deadline &&
           std::any_of(confirmed.begin(), confirmed.end(), [](const std::atomic<int>& n) { return n < 5; }))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The kill comes before stop is set, so the clients are still uploading when the process dies.
    // Setting stop first would let them finish their requests and leave nothing in flight.
    first.Kill9();
    stop = true;
    // Once joined, no client can change confirmed any more, so the values compared below are
    // final.
    for (auto& t : clients)
        t.join();
    close(hanging);
    for (const auto& n : confirmed)
        ASSERT_GT(n.load(), 0) << "no upload was confirmed before the kill";

    // Clearing the list makes the restarted server its first entry, which is the one Download
    // talks to, and spares TearDown from asking the killed process for a clean exit. The reference
    // first is dead from here on.
    servers.clear();
    StartServer();
    for (int p = 0; p < kPlayers; ++p) {
        auto data = Download("p" + std::to_string(p), secrets[static_cast<size_t>(p)]).Json();
        ASSERT_TRUE(data.is_object());
        // The confirmed upload is there; at most the one in flight at the kill landed after it, whole.
        int score = data["highscore"];
        int last = confirmed[static_cast<size_t>(p)];
        // Example: with 7 confirmed and 8 in flight at the kill, both 7 and 8 are right; 6 would
        // be a lost upload.
        EXPECT_TRUE(score == last || score == last + 1)
            << "player " << p << ": " << score << " after " << last;
        // Score and user data came in the same request, so they must carry the same number. A
        // score of 8 beside the data of upload 7 would mean a half-applied update.
        EXPECT_EQ(data["user_data"], R"({"highScore":)" + std::to_string(score) + "}");
    }
    if (!UsingPostgres()) {
        SqliteConnection db((folder / "studio.db").string());
        EXPECT_EQ(db.Execute("PRAGMA integrity_check").rows.at(0).at(0), "ok");
    }
}

// Each step switches process: a registers, b accepts the secret a issued, and a reads the score b
// stored. State kept only in one process's memory would fail here.
TEST_F(StudioServerTest, SeveralServerProcessesShareOneStore) {
    ServerProcess& a = StartServer();
    ServerProcess& b = StartServer();
    Answer registered =
        PostTo(a.port(), "UserController.php", {{"function", "UpdateUser"}, {"fb_id", "80008"}});
    std::string secret = registered.Json()["secret"];
    Fields upload{{"function", "UpdateGameData"},
                  {"fb_id", "80008"},
                  {"highscore", "64"},
                  {"styles", "[]"},
                  {"user_data", "{}"},
                  {"secret", secret}};
    ASSERT_EQ(PostTo(b.port(), "TessaraController.php", upload).status, 200);
    Answer data = PostTo(a.port(), "TessaraController.php",
                         {{"function", "GetGameData"}, {"fb_id", "80008"}, {"secret", secret}});
    EXPECT_EQ(data.Json()["highscore"], 64);
    // The second process knows the id is taken.
    EXPECT_EQ(PostTo(b.port(), "UserController.php", {{"function", "UpdateUser"}, {"fb_id", "80008"}}).status,
              403);
}

TEST_F(StudioServerTest, ServesHttpsWithTheGivenCertificate) {
    // Makes a self-signed pair, so the certificate can serve as its own CA in versionCheck. The
    // key is left without a passphrase, and the address is listed as a subject alternative name
    // because the client connects by IP.
    auto makeCertificate = [&](const std::string& name) {
        std::string cert = (folder / (name + ".pem")).string();
        std::string key = (folder / (name + ".key")).string();
        ProcessResult r = RunProgram({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                      "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                                      "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"},
                                     true);
        EXPECT_EQ(r.exitCode, 0) << "openssl could not make a test certificate";
        return std::make_pair(cert, key);
    };
    auto [cert, key] = makeCertificate("studio");
    auto [otherCert, otherKey] = makeCertificate("stranger");
    ServerProcess& server = StartServer({"--cert", cert, "--key", key});

    auto versionCheck = [&](const std::string& ca) {
        httplib::SSLClient client("127.0.0.1", server.port());
        client.set_ca_cert_path(ca.c_str());
        client.enable_server_certificate_verification(true);
        return client.Post("/VersionController.php", httplib::Params{{"app_name", "Tessara_ANDROID"}});
    };
    auto trusted = versionCheck(cert);
    ASSERT_TRUE(trusted) << httplib::to_string(trusted.error());
    EXPECT_EQ(trusted->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(trusted->body).contains("current_version"));
    // Both certificates carry the same names, so the refusal comes from the unknown issuer and not
    // from a host name mismatch.
    EXPECT_FALSE(versionCheck(otherCert)) << "a certificate the client does not trust must be refused";

    // Plain HTTP to the HTTPS port gets no answer.
    httplib::Client plain("127.0.0.1", server.port());
    auto res = plain.Post("/VersionController.php", httplib::Params{{"app_name", "Tessara_ANDROID"}});
    EXPECT_TRUE(!res || res->status != 200);

    // A key that does not belong to the certificate is refused at start-up with a clear message.
    EXPECT_THROW(StartServer({"--cert", cert, "--key", otherKey}), std::runtime_error);
    std::ifstream log(folder / "server.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("belong together"), std::string::npos) << text;
}
