/*
 * Chooses between two sets of collaborators for the backend session and installs them. The normal
 * path sets a studio connection and a picture download that finishes later through a coroutine;
 * the demo path also sets a backend and a login, and answers picture requests at once with a PNG
 * drawn from the address. The session gets a plain pointer to the studio connection, which this
 * object owns.
 */
#include "app/OnlineWiring.h"

#include "online/DBStudioConnection.h"
#include "online/LocalStudioConnection.h"
#include "online/OnlineStatusWiring.h"
#include "online/PlayfabManager.h"
#include "services/LocalDemoBackend.h"
#include "services/SocialLogin.h"

#include "engine/Engine.h"
#include "engine/anim/Routine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Png.h"

#include <functional>
#include <string>
#include <vector>

namespace tessara {

namespace {

// A round picture in a colour of its own for every address, as the demo backend's avatars.
std::string DemoAvatar(const std::string& url) {
    // Each channel takes its own bits of the hash and lands in 90 to 239: a remainder of 149 gives
    // 239, which still fits a byte.
    const std::size_t hash = std::hash<std::string>{}(url);
    const std::uint8_t r = static_cast<std::uint8_t>(90 + hash % 150),
                       g = static_cast<std::uint8_t>(90 + (hash >> 8) % 150),
                       b = static_cast<std::uint8_t>(90 + (hash >> 16) % 150);
    constexpr int size = 64;
    std::vector<std::uint8_t> rgba(size * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres, so the disc is symmetric: x = 0 gives
            // -31.5 and x = 63 gives 31.5.
            const float dx = x - size / 2 + 0.5f, dy = y - size / 2 + 0.5f;
            const bool inside = dx * dx + dy * dy <= (size / 2) * (size / 2);
            // A lighter head and shoulders over the disc.
            const bool head = dx * dx + (dy + 8) * (dy + 8) <= 110;
            // This circle is centred 30 below the middle with a radius of about 20.5; what falls
            // outside the disc is hidden by its zero alpha.
            const bool shoulders = dy > 10 && dx * dx + (dy - 30) * (dy - 30) <= 420;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            const bool light = head || shoulders;
            p[0] = light ? 245 : r;
            p[1] = light ? 240 : g;
            p[2] = light ? 230 : b;
            p[3] = inside ? 255 : 0;
        }
    engine::DataFolder& files = engine::Engine::Instance().files();
    const std::string scratch = "avatars/.demo-avatar.png";
    files.CreateFolder("avatars");
    std::string error;
    if (!engine::SavePng(files.PathOf(scratch), rgba, size, size, &error)) {
        engine::Log::Warning("The demo avatar could not be made: " + error);
        return {};
    }
    // A failed read gives an empty string, which Wire reports as an error, like a failed save.
    std::string bytes = files.ReadText(scratch).value_or("");
    files.Delete(scratch);
    return bytes;
}

// Waits for a picture's download and hands over its bytes or the transport's error.
engine::Routine AwaitPicture(std::shared_ptr<engine::WebRequest> request,
                             std::function<void(const std::string&, std::string)> done) {
    // The request and the callback are taken by value because the coroutine outlives the call that
    // started it.
    co_await engine::WaitForRequest(request);
    done(request->error(), request->text());
}

} // namespace

// Defined here, where StudioConnection is a complete type, because the unique_ptr must be able to
// delete it.
OnlineWiring::OnlineWiring() = default;
OnlineWiring::~OnlineWiring() = default;

void OnlineWiring::Wire(bool fakeBackend) {
    ConnectOnlineStatusHooks();
    PlayfabManager* session = PlayfabManager::Instance();
    if (!session) return;
    if (!fakeBackend) {
        studio_ = std::make_unique<DBStudioConnection>();
        session->SetStudioConnection(studio_.get());
        session->SetWebGet(
            [](const std::string& url, std::function<void(const std::string&, std::string)> done) {
                // Looked up at each download; without a session the request is dropped and the
                // callback is not called.
                PlayfabManager* owner = PlayfabManager::ExistingInstance();
                if (!owner) return;
                // Pictures are small; a slow one gives way after 20 seconds.
                owner->StartRoutine(
                    AwaitPicture(engine::Engine::Instance().http().Get(url, 20), std::move(done)));
            });
        return;
    }
    engine::Log::Info("The backend is the demo backend on this device (--fake-backend)");
    auto local = std::make_unique<LocalStudioConnection>();
    LocalStudioConnection* localStudio = local.get();
    studio_ = std::move(local);
    session->SetBackend(std::make_unique<LocalDemoBackend>());
    session->SetSocialLogin(std::make_unique<FixedSocialLogin>(
        SocialProfile{"20304050", "Alex", "", "Morgan", "alex@example.org"}));
    session->SetStudioConnection(localStudio);
    session->SetWebGet([](const std::string& url, std::function<void(const std::string&, std::string)> done) {
        std::string bytes = DemoAvatar(url);
        const std::string error = bytes.empty() ? "the demo picture could not be made" : "";
        done(error, std::move(bytes));
    });
}

} // namespace tessara
