/*
 * Checks that the status hooks, once connected, carry calls to the connection indicator, the error
 * manager and the backend session. One test sends a failure, a recovery and an error log through
 * the hooks and reads the result on the objects behind them. The other checks what the login hook
 * returns, since its caller must wait for the callback only when a login is still running.
 */
#include "online/OnlineFixture.h"

#include "online/ConnectionIndicator.h"
#include "online/ErrorManager.h"
#include "online/OnlineStatusHooks.h"
#include "online/OnlineStatusWiring.h"
#include "online/PlayfabManager.h"

#include "online/LocalStudioConnection.h"
#include "services/LocalDemoBackend.h"

#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"

namespace tessara::testing {
namespace {

class OnlineStatusWiringTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        ConnectOnlineStatusHooks();
    }
    const OnlineStatusHooks& Hooks() { return OnlineStatusHooks::Current(); }
};

TEST_F(OnlineStatusWiringTest, TheStudioConnectionReachesTheIndicatorAndTheErrorLog) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    engine.resources().Instantiate(ConnectionIndicator::Path, &canvas->transform());
    Hooks().ConnectionFalied("no server", "trace");
    EXPECT_TRUE(ConnectionIndicator::Instance()->connectionFailed());
    Hooks().ConnectionCompleted();
    EXPECT_FALSE(ConnectionIndicator::Instance()->connectionFailed());

    EXPECT_FALSE(Hooks().HasLogToSend());
    ErrorManager::Instance()->LogError("lost", "here");
    EXPECT_TRUE(Hooks().HasLogToSend());
    EXPECT_EQ(Hooks().LogInfo(), ErrorManager::Instance()->GetLogInfo());
    Hooks().ErrorLogSent();
    EXPECT_FALSE(Hooks().HasLogToSend());
}

TEST_F(OnlineStatusWiringTest, TheAutomaticLoginWaitsOnlyForALoginThatRuns) {
    int finished = 0;
    engine::Transform& screen = engine::GameObject::Create("VersionScreen")->transform();
    // No stored link: nothing to wait for.
    EXPECT_FALSE(Hooks().LaunchLogin(screen, [&] { ++finished; }));
    // A stored link without a login provider ends at once in the cannot-reach error.
    engine.settings().SetString("fb_id", "1");
    // False here means that nothing is pending, not that no login was tried: the stored id is gone
    // afterwards. The callback is not run either, so a caller that waited for it would wait
    // forever.
    EXPECT_FALSE(Hooks().LaunchLogin(screen, [&] { ++finished; }));
    EXPECT_FALSE(engine.settings().HasKey("fb_id"));
    EXPECT_EQ(finished, 0);

    // A login that answers later is waited for, and finishes once.
    struct LaterLogin : SocialLogin {
        // Holding the success callback lets the test stop between the start of the login and its
        // answer, and check that nothing finishes in between.
        std::function<void(const SocialProfile&)> pending;
        void LogIn(std::function<void(const SocialProfile&)> onSuccess, ErrorCallback) override {
            pending = std::move(onSuccess);
        }
    };
    auto owned = std::make_unique<LaterLogin>();
    LaterLogin* login = owned.get();
    LocalStudioConnection studio;
    PlayfabManager& session = *PlayfabManager::Instance();
    session.SetSocialLogin(std::move(owned));
    session.SetBackend(std::make_unique<LocalDemoBackend>());
    session.SetStudioConnection(&studio);
    engine.settings().SetString("fb_id", "1");
    EXPECT_TRUE(Hooks().LaunchLogin(screen, [&] { ++finished; }));
    EXPECT_EQ(finished, 0);
    // The whole chain behind the login runs inside this call, so no frame is needed before the
    // count is read.
    login->pending({"1", "A", "", "B", ""});
    EXPECT_EQ(finished, 1);
    // The session holds a plain pointer to the local studio object, so it is cleared before that
    // object goes out of scope.
    session.SetStudioConnection(nullptr);
}

} // namespace
} // namespace tessara::testing
