/*
 * Gives a test a temporary folder, server processes on one shared store, and HTTP helpers to talk
 * to them. SetUp makes the folder, StartServer adds processes that share the store arguments and
 * one log, and TearDown stops them before deleting the folder. Form requests funnel through
 * PostTo, while PostRaw sends a body as it stands. Helpers without a port argument go to the first
 * server in the list, so StartServer has to run before them.
 */
#include "StudioServerFixture.h"

#include "PostgresConnection.h"

#include <cstdlib>
#include <signal.h>
#include <unistd.h>

bool StudioServerTest::UsingPostgres() {
    const char* store = std::getenv("TESSARA_STUDIO_TEST_STORE");
    return store && std::string(store) == "postgres";
}

void StudioServerTest::SetUp() {
    // The server may answer a too-large body and hang up before the client has sent all of it.
    signal(SIGPIPE, SIG_IGN);
    // mkdtemp replaces the six X characters in this buffer with a unique suffix, so folder can
    // only be taken from it after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "studio-server-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // Every test starts from an empty database.
    if (UsingPostgres()) PostgresConnection("").Execute("DROP TABLE IF EXISTS error_logs, players, versions");
}

void StudioServerTest::TearDown() {
    // A server still running must stop cleanly when asked (and, in the sanitizer build, without a leak).
    for (auto& server : servers)
        EXPECT_EQ(server->Terminate(), 0) << "see " << (folder / "server.log").string();
    servers.clear();
    std::filesystem::remove_all(folder);
}

std::vector<std::string> StudioServerTest::StoreArgs() const {
    if (UsingPostgres()) return {"--postgres", ""};
    return {"--db", (folder / "studio.db").string()};
}

ServerProcess& StudioServerTest::StartServer(std::vector<std::string> extraArgs) {
    // The process is built before it joins the list, so a constructor that throws leaves the list
    // without it. The list holds pointers, so a returned reference survives later StartServer
    // calls and ends at servers.clear().
    servers.push_back(std::make_unique<ServerProcess>(
        TESSARA_STUDIO_SERVER_BINARY, StoreArgs(), std::move(extraArgs), (folder / "server.log").string()));
    return *servers.back();
}

// The program goes first and the store arguments last: {"x", "y"} runs as binary x y --db
// <folder>/studio.db on SQLite.
ProcessResult StudioServerTest::Admin(std::vector<std::string> args) const {
    args.insert(args.begin(), TESSARA_STUDIO_SERVER_BINARY);
    for (const auto& a : StoreArgs())
        args.push_back(a);
    return RunProgram(args);
}

Answer StudioServerTest::PostTo(int port, const std::string& script, const Fields& fields) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    httplib::Params params;
    for (const auto& [k, v] : fields)
        params.emplace(k, v);
    auto res = client.Post("/" + script, params);
    // Without any HTTP response the Answer keeps status 0 and an empty body, which no real reply
    // has, so a status check fails instead of crashing.
    if (!res) return {};
    return {res->status, res->body, res->headers};
}

Answer StudioServerTest::Post(const std::string& script, const Fields& fields) {
    return PostTo(servers.front()->port(), script, fields);
}

Answer StudioServerTest::PostRaw(const std::string& script, const std::string& body,
                                 const std::string& contentType) {
    httplib::Client client("127.0.0.1", servers.front()->port());
    auto res = client.Post("/" + script, body, contentType.c_str());
    if (!res) return {};
    return {res->status, res->body, res->headers};
}

std::string StudioServerTest::Register(const std::string& fbId, const Fields& profile) {
    Fields fields{{"function", "UpdateUser"}, {"fb_id", fbId}};
    fields.insert(fields.end(), profile.begin(), profile.end());
    Answer a = Post("UserController.php", fields);
    EXPECT_EQ(a.status, 200) << a.body;
    auto json = a.Json();
    // A reply that isn't a JSON object, or has no secret, yields an empty string; the test goes on
    // after the failed status check.
    return json.is_object() && json.contains("secret") ? json["secret"].get<std::string>() : "";
}

Answer StudioServerTest::Download(const std::string& fbId, const std::string& secret) {
    return Post("TessaraController.php", {{"function", "GetGameData"}, {"fb_id", fbId}, {"secret", secret}});
}

Answer StudioServerTest::Upload(const std::string& fbId, const std::string& secret, int highscore,
                                const std::string& userData, const std::string& styles) {
    return Post("TessaraController.php", {{"function", "UpdateGameData"},
                                          {"fb_id", fbId},
                                          {"highscore", std::to_string(highscore)},
                                          {"styles", styles},
                                          {"user_data", userData},
                                          {"secret", secret}});
}
