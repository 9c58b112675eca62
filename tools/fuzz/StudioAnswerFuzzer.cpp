// libFuzzer target for the studio server's answers as the game reads them: the version check, the
// game-data download (read alone and run through the whole download into the player record), the
// registration's secret, the country lookup and the Date header. The first byte of an input picks the
// reader, the rest is the answer's text.

#include "online/DBConnection_Ctl.h"
#include "online/StudioAnswers.h"
#include "online/TessaraDBConnection_Ctl.h"
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FakeHttpTransport.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace tessara;

std::unique_ptr<engine::Engine> running;
std::string answer;

void SetUpOnce() {
    engine::Log::SetEchoLevel(engine::LogLevel::Exception);
    engine::EngineConfig config;
    config.inMemorySettings = true;
    running = std::make_unique<engine::Engine>(config);
    running->platform().SetInternetReachable(true);
    auto fake = std::make_unique<engine::FakeHttpTransport>();
    fake->SetHandler([](const engine::WebRequest&) {
        return engine::FakeHttpTransport::Answer::Reply(200, answer,
                                                        {{"Date", "Wed, 23 Dec 2026 19:30:00 GMT"}});
    });
    running->http().SetTransport(std::move(fake));
}

// The whole download: the answer reaches the player record as it would from a server.
void RunDownload() {
    running->settings().DeleteAll();
    PlayerDataManager::ResetForTests();
    DBConnection_Ctl::Instance()->fb_id = "fuzz";
    bool finished = false;
    TessaraDBConnection_Ctl::Instance()->GetGameData(
        [&](bool) { finished = true; }, [&](const std::string&, const std::string&) { finished = true; });
    for (int i = 0; i < 4 && !finished; ++i)
        running->Step(1.0f / 60);
    if (!finished) {
        engine::Log::Error("The game-data download did not end on a complete answer");
        std::abort();
    }
    (void)PlayerDataManager::HighScore();
    (void)PlayerDataManager::GetUserDataJson();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    if (!running) SetUpOnce();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 6) {
    case 0:
        (void)StudioAnswers::ReadVersion(text);
        break;
    case 1:
        (void)StudioAnswers::ReadGameData(text);
        break;
    case 2:
        answer = text;
        RunDownload();
        break;
    case 3:
        (void)StudioAnswers::ReadSecret(text);
        break;
    case 4:
        (void)StudioAnswers::ReadCountry(text);
        break;
    default:
        (void)engine::DateTime::ParseHttpDate(text);
        break;
    }
    return 0;
}
