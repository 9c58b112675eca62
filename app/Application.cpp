#include "app/Application.h"

#include "app/AssetCheck.h"
#include "app/OnlineSetup.h"
#include "app/OnlineWiring.h"
#include "app/ScriptedTaps.h"

#include "bot/AutoplaySession.h"
#include "bot/BotStatistics.h"

#include "core/GameRandom.h"
#include "core/GameSeed.h"
#include "infra/LocalizationManager.h"
#include "infra/SystemLanguage.h"
#include "monetisation/AdConstants.h"
#include "monetisation/AdsManager.h"
#include "monetisation/PurchaseHandler.h"
#include "online/ErrorManager.h"
#include "progression/AchievementsManager.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SplashScene.h"
#include "services/DynamicLinks.h"
#include "services/HouseAdSettings.h"
#include "services/LocalStore.h"
#include "ui/StyleUnlockVideo.h"
#include "ui/tutorial/TutorialManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <chrono>
#include <cstdio>

namespace tessara {

void Application::ApplyAdOptions() const {
    HouseAdSettings& ads = HouseAdSettings::Current();
    const CommandLine::AdOptions& o = cl_.ads;
    if (o.fill) ads.fillRate = *o.fill;
    if (o.loadFailures) ads.loadFailureRate = *o.loadFailures;
    if (o.showFailures) ads.showFailureRate = *o.showFailures;
    if (o.loadDelay) ads.loadDelaySeconds = *o.loadDelay;
    if (o.rewardedSeconds) ads.rewardedSeconds = *o.rewardedSeconds;
    if (o.pingMs) ads.pingMs = *o.pingMs;
}

// The local store with the game's texts on its sheet and the tester's decline setting; the purchase
// handler connects to it at once. A partner link on the command line waits for the menu.
void Application::StartStore() {
    std::shared_ptr<LocalStore> store = PurchaseHandler::MakeLocalStore();
    if (!cl_.storeDecline.empty())
        if (std::optional<LocalStore::Behaviour> behaviour = LocalStore::ParseDecline(cl_.storeDecline))
            store->SetBehaviour(*behaviour);
    PurchaseHandler::UseStore(store);
    PurchaseHandler::Instance();
    if (!cl_.deepLink.empty()) DynamicLinks::Instance().Receive(cl_.deepLink);
}

int Application::Run() {
    engine::EngineConfig config;
    const bool headless = cl_.headless || cl_.botStats > 0;
    config.render = headless ? engine::RenderMode::Offscreen : engine::RenderMode::Window;
    if (cl_.windowWidth > 0) {
        config.width = cl_.windowWidth;
        config.height = cl_.windowHeight;
    } // otherwise 1080x1920, which the window backend scales down to fit the display
    config.dataDir = cl_.dataDir;
#ifdef NDEBUG
    config.developerMode = cl_.dev;
#else
    config.developerMode = true;
#endif
    config.assetsDir = cl_.assetsDir;
    config.sound = !headless && !cl_.mute;
    AutoplayCommand autoplay;
    autoplay.autoplay = cl_.autoplay || cl_.botStats > 0;
    autoplay.headless = headless;
    autoplay.screenshot = !cl_.screenshot.empty();
    autoplay.dataDir = cl_.dataDir;
    autoplay.games = cl_.botStats > 0 ? cl_.botStats : cl_.games;
    autoplay.seed = cl_.seed;
    autoplay.scene = cl_.scene;
    autoplay.frames = cl_.frames;
    autoplay.tutorial = cl_.tutorial;
    AutoplaySession::Configure(config, autoplay);

    // Outlives the engine: the backend session keeps a pointer to its studio connection.
    OnlineWiring online;
    try {
        engine::Engine engine(config);
        if (cl_.mute) engine::Log::Info("Sound is off: --mute.");
        if (cl_.offline) engine.platform().SetInternetReachable(false);
        if (!OnlineSetup::Apply(engine, cl_)) return 2;
        ApplyAdOptions();
        if (cl_.safeArea) {
            const auto& m = *cl_.safeArea;
            engine.platform().SetSafeMargins({static_cast<float>(m[0]), static_cast<float>(m[1]),
                                              static_cast<float>(m[2]), static_cast<float>(m[3])});
        }
        if (!cl_.language.empty())
            if (auto language = LanguageFromName(cl_.language))
                LocalizationManager::Instance()->SetLanguage(*language, false);
        // The error reporter listens from the first frame on, so no unexpected exception goes unseen.
        ErrorManager::Instance();
        online.Wire(cl_.fakeBackend);
        if (!cl_.taps.empty()) {
            engine::GameObject* tapper = engine::GameObject::Create("ScriptedTaps");
            tapper->DontDestroyOnLoad();
            auto* taps = tapper->AddComponent<ScriptedTaps>();
            for (const std::string& text : cl_.taps)
                if (ScriptedTaps::Tap tap; ScriptedTaps::Parse(text, tap)) taps->taps.push_back(tap);
        }
        // A window may lose its frames once shown; the one to be saved must be kept.
        if (!cl_.screenshot.empty()) engine.renderer().backend()->KeepFrames(true);
        GameRandom::Instance().Seed(
            cl_.seed
                ? *cl_.seed
                : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        // A normal run's first new game plays the given seed even if the menu drew from it first.
        if (cl_.seed && !autoplay.autoplay) GameSeed::SetNext(*cl_.seed);
        if (std::vector<std::string> problems = AssetCheck::Run(engine.resources()); !problems.empty()) {
            for (const std::string& problem : problems)
                std::fprintf(stderr, "tessara: %s\n", problem.c_str());
            return 2;
        }
        RegisterScenes(engine.scenes());
        if (cl_.tutorial) TutorialManager::RequestReplay();
        // Achievements listen from the first scene on, whichever scene that is.
        AchievementsManager::Instance();
        StartStore();
        // A start without --scene goes through the splash; the bot plays at once.
        std::string scene = !cl_.scene.empty()  ? cl_.scene
                            : autoplay.autoplay ? std::string(GameplaySceneName)
                                                : std::string(SplashSceneName);
        if (!engine.scenes().LoadSceneNow(scene)) {
            std::fprintf(stderr, "tessara: there is no scene '%s' (try MainMenu or GameplayIso).\n",
                         scene.c_str());
            return 2;
        }
        // A start past the splash (--scene) starts the ad networks as the splash would have, once the
        // privacy policy has been accepted; the bot plays without ads.
        if (scene != SplashSceneName && !autoplay.autoplay && AdConstants::PolicyAccepted())
            if (AdsManager* ads = AdsManager::Instance()) {
                ads->Initialize_AdNetworks();
                StyleUnlockVideo::Install();
            }
        if (cl_.botStats > 0) {
            if (int code = BotStatistics::Run(engine, autoplay); code != 0) return code;
        } else if (cl_.autoplay) {
            if (int code = AutoplaySession::Run(engine, autoplay); code != 0) return code;
        } else {
            // Headless runs count fixed 1/60 s frames so that they repeat exactly.
            engine.Run(cl_.frames, cl_.headless ? 1.0f / 60 : 0.0f);
        }
        if (!cl_.screenshot.empty() && !engine.renderer().SaveScreenshot(cl_.screenshot)) {
            std::fprintf(stderr, "tessara: could not save the screenshot to '%s'.\n", cl_.screenshot.c_str());
            return 1;
        }
        engine.NotifyQuit();
        // The post-game popup of the menu is for the run in which the game ended.
        engine.settings().SetInt("Okpress", 0);
        engine.settings().SetInt("ScreenNo", 0);
        return 0;
    } catch (const engine::EngineError& e) {
        std::fprintf(stderr, "tessara: %s\n", e.what());
        return 1;
    }
}

} // namespace tessara
