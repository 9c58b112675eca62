/*
 * Puts a fake transport into the engine before the test body runs, so the online controllers run
 * as they are and their requests can be inspected through `server`. The handler looks in `answers`
 * whenever it is called, so a test can change an entry between two requests. Game time moves when
 * Frames steps the engine, so a test steps frames before it looks for a result. A derived fixture
 * that overrides SetUp must call this one first, because `server` is null until then.
 */
#pragma once
// An engine with a scripted studio server: every request goes to a fake transport whose answers the
// test sets per script function ("GetGameData", "UpdateUser", the version check...).

#include "online/DBConnection_Ctl.h"
#include "online/OnlineStatusHooks.h"
#include "online/TessaraDBConnection_Ctl.h"
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/FakeHttpTransport.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tessara::testing {

class StudioTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;
    static constexpr const char* VersionScript = "/VersionController.php";

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = TESSARA_SOURCE_ASSETS;
        return config;
    }

    engine::Engine engine{Config()};
    engine::FakeHttpTransport* server = nullptr;
    // Answers by form function, or by "VersionController.php" for the version check.
    std::map<std::string, engine::FakeHttpTransport::Answer> answers;

    void SetUp() override {
        PlayerDataManager::ResetForTests();
        engine.platform().SetInternetReachable(true);
        auto fake = std::make_unique<engine::FakeHttpTransport>();
        // The raw pointer is taken before the move below: the engine owns the transport
        // afterwards, and tests keep using `server` to read what was sent.
        server = fake.get();
        server->SetHandler([this](const engine::WebRequest& request) {
            const std::string function = engine::FormValue(request, "function");
            // The version check posts no "function" field, so an empty value stands for that
            // check. A function without an entry in `answers` gets status 200 and a plain ok.
            const std::string key = function.empty() ? std::string("VersionController.php") : function;
            auto found = answers.find(key);
            return found != answers.end()
                       ? found->second
                       : engine::FakeHttpTransport::Answer::Reply(200, "{\"result\":\"ok\"}");
        });
        engine.http().SetTransport(std::move(fake));
    }

    static engine::FakeHttpTransport::Answer Text(std::string text) {
        return engine::FakeHttpTransport::Answer::Reply(200, std::move(text));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(Frame);
    }
    std::size_t Sent(const std::string& function) const { return server->Sent("", function).size(); }

    DBConnection_Ctl& Db() { return *DBConnection_Ctl::Instance(); }
    TessaraDBConnection_Ctl& Game() { return *TessaraDBConnection_Ctl::Instance(); }
    void Link(const std::string& fbId) { Db().fb_id = fbId; }
};

} // namespace tessara::testing
