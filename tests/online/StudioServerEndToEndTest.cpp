// The game's studio connection against the real studio server on loopback: the version check, the
// game-data round trip, the studio's high-score correction, the secret, and HTTPS with a studio CA.
// The requests go through the real web client (libcurl), pumped by the frame loop.

#include "ChildProcess.h"

#include "online/ConnectionConstantsSO.h"
#include "online/DBConnection_Ctl.h"
#include "online/TessaraDBConnection_Ctl.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"
#include "progression/StyleManager.h"
#include "scenes/SceneRegistry.h"

#include "infra/LocalizationManager.h"
#include "infra/SceneNames.h"

#include "engine/Engine.h"
#include "engine/platform/Http.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace tessara::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, engine and server process. StartServer must run before
// the first request, since it learns the server's address and points the game at it. Admin
// commands run as separate processes on the same store, so a test can play the studio while the
// server is up. Answers arrive in real time, so the helpers below step frames until a callback has
// fired.
class StudioServerEndToEnd : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = TESSARA_SOURCE_ASSETS;
        return config;
    }

    fs::path dir = MakeDir();
    engine::Engine engine{Config()};
    ChildProcess server;
    std::string url;

    static fs::path MakeDir() {
        // mkdtemp replaces the six X characters in place, so it needs this writable string, and
        // `d` holds the real folder name afterwards.
        std::string d = (fs::temp_directory_path() / "tessara-studio-e2e-XXXXXX").string();
        // ADD_FAILURE is used because the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        if (!::mkdtemp(d.data())) ADD_FAILURE() << "no temporary folder";
        return d;
    }
    void SetUp() override {
        PlayerDataManager::ResetForTests();
        engine.platform().SetInternetReachable(true);
    }
    void TearDown() override {
        // The client's kept-alive connections go first, so the server stops at once.
        engine.http().SetTransport(engine::MakeDefaultHttpTransport());
        // The server stops before the folder goes, because its SQLite file and its certificates
        // may be in there.
        server.Stop();
        fs::remove_all(dir);
    }

    // The store the server keeps its data in: one SQLite file, or the PostgreSQL database of the PG*
    // variables when the tests run under tests/studio-server/run-postgres.sh.
    std::vector<std::string> Store() const {
        // When the variable is unset or holds anything but exactly "postgres", the SQLite file in
        // this test's folder is used.
        const char* store = std::getenv("TESSARA_STUDIO_TEST_STORE");
        if (store && std::string(store) == "postgres") return {"--postgres", ""};
        return {"--db", (dir / "studio.db").string()};
    }
    void StartServer(std::vector<std::string> extra = {}) {
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The real
        // port is known only from the line the server prints once it listens.
        std::vector<std::string> argv{TESSARA_STUDIO_SERVER, "serve", "--port", "0"};
        const std::vector<std::string> store = Store();
        argv.insert(argv.end(), store.begin(), store.end());
        argv.insert(argv.end(), extra.begin(), extra.end());
        ASSERT_TRUE(server.Start(argv)) << "the studio server did not start";
        const std::string prefix = "listening on ";
        // rfind with position 0 can match only at the start, so this tests for a prefix. The
        // address is whatever follows its 13 characters.
        ASSERT_EQ(server.firstLine().rfind(prefix, 0), 0u) << server.firstLine();
        url = server.firstLine().substr(prefix.size());
        ConnectionConstantsSO::SetServerUrlOverride(url);
    }
    int Admin(std::vector<std::string> args) {
        // The program goes in front and the store arguments at the end, which gives the same store
        // StartServer used. The result is the exit code, 0 on success.
        args.insert(args.begin(), TESSARA_STUDIO_SERVER);
        const std::vector<std::string> store = Store();
        args.insert(args.end(), store.begin(), store.end());
        return ChildProcess::Run(args);
    }

    // Steps frames in real time (a frame of 5 ms) until `done` holds; false after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
        // The steady clock is not moved by changes to the system time. The condition is tested
        // before the deadline, so one that already holds returns true without stepping a frame,
        // and one met in the last frame still counts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.Step(0.005f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    DBConnection_Ctl& Connection() { return *DBConnection_Ctl::Instance(); }
    TessaraDBConnection_Ctl& Game() { return *TessaraDBConnection_Ctl::Instance(); }

    // Each answers the failure text, or empty on success.
    std::string Register(const std::string& fbId) {
        // The id stays set after the call, so later calls in the test run as this player.
        Connection().fb_id = fbId;
        // An empty optional means no callback has fired yet, while an empty string means success.
        // After a timeout the result is "no answer", so a comparison with "" fails instead of
        // passing by accident.
        std::optional<std::string> outcome;
        Connection().StartRoutine(Connection().RegisterOrUpdateIE(
            [&] { outcome = ""; },
            [&](const std::string& condition, const std::string&) { outcome = condition; }));
        EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }));
        return outcome.value_or("no answer");
    }
    std::string Upload() {
        std::optional<std::string> outcome;
        Game().UpdateGameData([&] { outcome = ""; },
                              [&](const std::string& condition, const std::string&) { outcome = condition; });
        EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }));
        return outcome.value_or("no answer");
    }
    // `answered` becomes true on success and on failure alike, so the wait ends either way. An
    // empty `failure` together with `answered` means the download succeeded, and `overwritten`
    // then holds the flag the game passed on.
    struct Downloaded {
        bool answered = false;
        bool overwritten = false;
        std::string failure;
    };
    Downloaded Download() {
        Downloaded d;
        Game().GetGameData(
            [&](bool flag) {
                d.answered = true;
                d.overwritten = flag;
            },
            [&](const std::string& condition, const std::string&) {
                d.answered = true;
                d.failure = condition;
            });
        EXPECT_TRUE(RunUntil([&] { return d.answered; }));
        return d;
    }
    // Gives a value only when the success callback fired; a failed check and a timeout both return
    // an empty optional. Callers that need the reason pass `failure`, which is left untouched on
    // success.
    std::optional<StudioAnswers::VersionData> Check(std::string* failure = nullptr) {
        std::optional<StudioAnswers::VersionData> data;
        bool answered = false;
        Connection().GetValidatorData(
            DBConnection_Ctl::applicationName, 10,
            [&](const StudioAnswers::VersionData& d) {
                data = d;
                answered = true;
            },
            [&](const std::string& condition, const std::string&) {
                if (failure) *failure = condition;
                answered = true;
            });
        EXPECT_TRUE(RunUntil([&] { return answered; }));
        return data;
    }
    // Lets the requests the game does not wait for (flag resets) reach the server.
    void Settle() {
        RunUntil([&] { return engine.http().InFlight() == 0; });
    }
};

// The first check shows that the server answers before any version was set. The second shows that
// a change made by another process reaches the running server without a restart.
TEST_F(StudioServerEndToEnd, TheVersionCheckReadsWhatTheStudioSet) {
    StartServer();
    ASSERT_TRUE(Check());
    ASSERT_EQ(Admin({"set-version", "--app", "Tessara_ANDROID", "--current", "9.0", "--min", "1.10", "--text",
                     "Version 9 is out"}),
              0);
    auto set = Check();
    ASSERT_TRUE(set);
    // The fields stand in the order minimum, current, text, which is not the order of the
    // command's options above.
    EXPECT_EQ(*set, (StudioAnswers::VersionData{"1.10", "9.0", "Version 9 is out"}));
}

TEST_F(StudioServerEndToEnd, GameDataMakesTheRoundTripAndOnlyWithTheSecret) {
    StartServer();
    ASSERT_EQ(Register("e2e-player"), "");
    // Registering must have left a secret on the device, as the uploads and downloads below depend
    // on it.
    EXPECT_FALSE(DBConnection_Ctl::SecretFor("e2e-player").empty());
    EXPECT_EQ(Download().overwritten, false); // registered, nothing uploaded: "[]"

    PlayerDataManager::SetHighscore(4321);
    PlayerDataManager::UnlockStyle("Neon");
    ASSERT_EQ(Upload(), "");

    // A new device record for the same player: the download brings the score back.
    PlayerDataManager::ResetForTests();
    // The saved record is deleted along with the reset, so the device knows nothing of the earlier
    // score. The check for 0 that follows proves that a later 4321 can only have come from the
    // server.
    engine.settings().DeleteKey(PlayerDataManager::playerDataKey);
    ASSERT_EQ(PlayerDataManager::HighScore(), 0);
    Downloaded d = Download();
    EXPECT_TRUE(d.failure.empty()) << d.failure;
    EXPECT_EQ(PlayerDataManager::HighScore(), 4321);
    EXPECT_TRUE(PlayerDataManager::IsStyleUnlocked("Neon"));

    // Another client that knows only the id is refused and changes nothing.
    const std::string secret = engine.settings().GetString(DBConnection_Ctl::secretKey);
    engine.settings().DeleteKey(DBConnection_Ctl::secretKey);
    // This score exists on the device alone. If the refused upload had been stored, the last
    // download would bring back 99999 instead of 4321.
    PlayerDataManager::SetHighscore(99999);
    EXPECT_EQ(Upload(), "Database connection error: HTTP error 403");
    // Registering a known id again without its secret is refused as well, so knowing the id is not
    // enough to take over the record.
    EXPECT_EQ(Register("e2e-player"), "Database connection error: HTTP error 403");
    engine.settings().SetString(DBConnection_Ctl::secretKey, secret);
    // The local 99999 is dropped before the download, so the final check reads the server's value
    // and not what the device still held.
    PlayerDataManager::ResetForTests();
    engine.settings().DeleteKey(PlayerDataManager::playerDataKey);
    Download();
    EXPECT_EQ(PlayerDataManager::HighScore(), 4321);
}

TEST_F(StudioServerEndToEnd, TheStudiosCorrectionIsTakenOnceAndTheFlagReset) {
    StartServer();
    ASSERT_EQ(Register("e2e-corrected"), "");
    PlayerDataManager::SetHighscore(900);
    ASSERT_EQ(Upload(), "");
    // Setting the score from the studio's side also raises the overwrite flag, which the next
    // download reports.
    ASSERT_EQ(Admin({"set-highscore", "e2e-corrected", "500"}), 0);

    Downloaded first = Download();
    EXPECT_TRUE(first.overwritten);
    EXPECT_EQ(PlayerDataManager::HighScore(), 500); // below the device's 900: the studio decides
    // The game sends the flag reset without waiting for it. Without this pause the second download
    // could reach the server first and find the flag still raised.
    Settle();
    // The sync that follows a download uploads the corrected record.
    ASSERT_EQ(Upload(), "");
    Downloaded second = Download();
    EXPECT_FALSE(second.overwritten) << "the overwrite flag was not reset on the server";
    // The score stays at 500: the upload sent the corrected value, and the old 900 did not come
    // back.
    EXPECT_EQ(PlayerDataManager::HighScore(), 500);
}

TEST_F(StudioServerEndToEnd, TheVersionScreenFollowsTheStudiosVersions) {
    StartServer();
    StyleManager::ResetForTests();
    HardCurrencyManager::ResetForTests();
    LocalizationManager::Instance()->SetLanguage(SystemLanguage::English, false);
    PlayerDataManager::SetGiftDate(engine.clock().Now());
    RegisterScenes(engine.scenes());
    // The application's own version serves as the current one in the first case, so that case
    // keeps passing when the version number changes.
    const std::string app = engine.platform().AppVersion();
    // `closable` stands for the "LaterButton", which lets the player go on without updating.
    // `requirementMet` is false only for the case where the minimum is newer than the application.
    struct Case {
        std::string current, min;
        bool popup, closable, requirementMet;
    };
    // The minimum decides between the two popups. With current "9.0" and minimum "0" the
    // application is old but allowed, so the popup can be closed. With minimum "9.0" it is too
    // old, so there is no way past the popup.
    const Case cases[] = {
        {app, "0", false, false, true},     // passing: the menu at once
        {"9.0", "0", true, true, true},     // suggested
        {"9.0", "9.0", true, false, false}, // forced
    };
    auto shown = [](const char* name) { return engine::ui::FindObject(name, false) != nullptr; };
    for (const Case& c : cases) {
        ASSERT_EQ(Admin({"set-version", "--app", "Tessara_ANDROID", "--current", c.current, "--min", c.min,
                         "--text", "New version"}),
                  0);
        // The connection object outlives a scene load, and after a passed check a new menu load
        // asks the server nothing. Without this line the second case would reuse the first one's
        // result.
        Connection().versionRequirementMet = false;
        ASSERT_TRUE(engine.scenes().LoadSceneNow(MainMenuSceneName));
        // The loading image is gone once the check has ended, whatever its outcome, so this wait
        // suits all three cases.
        ASSERT_TRUE(RunUntil([&] { return !shown("LoadingImage"); })) << c.current << "/" << c.min;
        engine.Step(0.005f);
        EXPECT_EQ(shown("UpdatePopup"), c.popup) << c.current << "/" << c.min;
        EXPECT_EQ(shown("LaterButton"), c.closable) << c.current << "/" << c.min;
        // The menu's button must be hidden exactly when a popup is up, the closable one included.
        EXPECT_EQ(shown("PlayButton"), !c.popup) << c.current << "/" << c.min;
        EXPECT_EQ(Connection().versionRequirementMet, c.requirementMet) << c.current << "/" << c.min;
    }
}

// Runs the same server over TLS with certificates made on the spot by the openssl tool. They lie
// in the test's folder, so TearDown removes them. MakeCa("studio-ca") has to come before
// MakeServerCertificate, which signs with that CA's key.
class StudioServerHttps : public StudioServerEndToEnd {
protected:
    bool MakeCa(const std::string& name) {
        const std::string key = (dir / (name + ".key")).string(), pem = (dir / (name + ".pem")).string();
        // The -x509 option makes the certificate self-signed, so it can act as a root. With -nodes
        // the key has no passphrase, so openssl does not stop to ask for one.
        return ChildProcess::Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                  "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", pem,
                                  "-days", "2", "-subj", "/CN=Tessara Test " + name}) == 0;
    }
    bool MakeServerCertificate() {
        const std::string ext = (dir / "ext.cnf").string();
        // Clients match the host they connect to against these names, and a numeric address needs
        // an IP entry. The stream is a temporary that closes at the end of this statement, so the
        // file is complete before openssl reads it.
        std::ofstream(ext) << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
        // The first command creates the key and a signing request, the second has the studio CA
        // sign it. If the first fails, the second is not run.
        return ChildProcess::Run({"openssl", "req", "-newkey", "ec", "-pkeyopt",
                                  "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                                  (dir / "server.key").string(), "-out", (dir / "server.csr").string(),
                                  "-subj", "/CN=127.0.0.1"}) == 0 &&
               ChildProcess::Run({"openssl", "x509", "-req", "-in", (dir / "server.csr").string(), "-CA",
                                  (dir / "studio-ca.pem").string(), "-CAkey",
                                  (dir / "studio-ca.key").string(), "-CAcreateserial", "-out",
                                  (dir / "server.pem").string(), "-days", "2", "-extfile", ext}) == 0;
    }
};

TEST_F(StudioServerHttps, TheStudioCaIsTrustedAndAnotherRefused) {
    // The && chain keeps the required order: both CAs exist before the server certificate is
    // signed.
    ASSERT_TRUE(MakeCa("studio-ca") && MakeCa("other-ca") && MakeServerCertificate()) << "openssl failed";
    StartServer({"--cert", (dir / "server.pem").string(), "--key", (dir / "server.key").string()});
    ASSERT_EQ(url.rfind("https://", 0), 0u) << url;

    // Between the three checks only this option changes. The server and its certificate stay the
    // same, so a different result comes from the CA the client was given.
    engine.http().options().caFile = (dir / "studio-ca.pem").string();
    EXPECT_TRUE(Check());

    std::string failure;
    engine.http().options().caFile = (dir / "other-ca.pem").string();
    EXPECT_FALSE(Check(&failure));
    // The failure must name the certificate, so that a server that is merely down does not pass
    // for a refusal.
    EXPECT_NE(failure.find("Validator Error: "), std::string::npos) << failure;
    EXPECT_NE(failure.find("certificate"), std::string::npos) << failure;

    // Without the studio's CA the system's store does not know it either.
    engine.http().options().caFile.clear();
    EXPECT_FALSE(Check());
}

} // namespace
} // namespace tessara::testing
