#include "engine/Engine.h"

#include "engine/anim/Routine.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/WindowEvents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Toast.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace engine {

namespace {
Engine* current = nullptr;
// Set from signal handlers; read by the frame loop, which then quits cleanly (saving first).
std::atomic<bool> signalQuit{false};
extern "C" void OnQuitSignal(int) {
    signalQuit = true;
}

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string ResolveAssets(const std::string& requested) {
    namespace fs = std::filesystem;
    if (!requested.empty()) return requested;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets" / "Resources", ec)) return (dir / "assets").string();
            // An installed game: <prefix>/bin/tessara with its assets in <prefix>/share/tessara/assets.
            if (fs::is_directory(dir / "share" / "tessara" / "assets" / "Resources", ec))
                return (dir / "share" / "tessara" / "assets").string();
            if (dir == dir.root_path()) break;
        }
    }
#ifdef TESSARA_SOURCE_ASSETS
    return TESSARA_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

std::string ResolveDataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tessara";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tessara";
    throw EngineError(
        "Cannot find a data folder: neither XDG_DATA_HOME nor HOME is set. Pass --data-dir DIR.");
}
} // namespace

Engine::Engine(const EngineConfig& config) : config_(config) {
    if (current) throw EngineError("An engine is already running; only one may exist at a time.");
    current = this;
    try {
        startReal_ = WallSeconds();
        world_ = std::make_unique<World>();
        input_ = std::make_unique<Input>();
        routines_ = std::make_unique<RoutineScheduler>();
        tweens_ = std::make_unique<TweenManager>();
        scenes_ = std::make_unique<SceneManager>(*this);
        clock_ = std::make_unique<LocalClock>();
        platform_ = std::make_unique<Platform>();
        http_ = std::make_unique<Http>(*platform_);
        // A test never reaches the network unless it says so.
        if (config.inMemorySettings) platform_->SetInternetReachable(false);
        config_.assetsDir = ResolveAssets(config.assetsDir);
        resources_ = std::make_unique<Resources>(config_.assetsDir);
        if (config.inMemorySettings) {
            // Tests keep their files in a fresh temporary folder unless one was given.
            if (config_.dataDir.empty()) {
                // mkdtemp makes a folder no other process has, whatever runs side by side.
                std::string dir = (std::filesystem::temp_directory_path() / "tessara-test-XXXXXX").string();
                if (!::mkdtemp(dir.data()))
                    throw EngineError("Cannot make a temporary data folder under " +
                                      std::filesystem::temp_directory_path().string() + ": " +
                                      std::strerror(errno));
                config_.dataDir = dir;
                ownsDataDir_ = true;
            }
            files_ = std::make_unique<DataFolder>(config_.dataDir);
            settings_ = std::make_unique<MemorySettingsStore>();
        } else {
            config_.dataDir = ResolveDataDir(config.dataDir);
            files_ = std::make_unique<DataFolder>(config_.dataDir);
            LockDataFolder();
            settings_ = OpenSqliteSettingsStore(files_->PathOf("settings.db"));
        }
        std::string silence;
        std::unique_ptr<AudioBackend> sound =
            config.sound ? CreateAudioBackend(silence) : std::make_unique<SilentAudioBackend>();
        if (config.sound && !sound->plays()) Log::Info("Sound is off: " + silence + ".");
        audio_ = std::make_unique<AudioSystem>(std::move(sound), config_.assetsDir);
        renderer_ = std::make_unique<Renderer>(
            CreateRenderBackend(config_.render, config_.width, config_.height, config_.title));
    } catch (...) {
        // The destructor will not run: drop what was made so far, including a test's temporary folder.
        world_.reset();
        settings_.reset();
        files_.reset();
        RemoveOwnedDataDir();
        current = nullptr;
        throw;
    }
}

Engine::~Engine() {
    // Objects go first: their OnDestroy hooks may still use the services.
    world_->DestroyAll();
    routines_.reset();
    tweens_.reset();
    // The managers' states next, while this is still the running engine for their destructors.
    {
        auto states = std::move(slots_); // a destructor asking for a slot gets a fresh map, not this one
        slots_.clear();
    }
    slots_.clear();
    audio_.reset();
    renderer_.reset();
    if (settings_) settings_->Flush();
    settings_.reset();
    files_.reset();
    RemoveOwnedDataDir();
    current = nullptr;
}

void Engine::LockDataFolder() {
    std::string error;
    switch (files_->Lock(error)) {
    case DataFolder::LockResult::Held:
        return;
    case DataFolder::LockResult::TakenByAnother:
        throw EngineError("Tessara is already running with the data folder " + config_.dataDir +
                          ". Close that game first, or pass another --data-dir.");
    case DataFolder::LockResult::Unavailable:
        // A folder that takes no lock file takes no store writes either; the store says so itself.
        Log::Warning("The data folder cannot be locked (" + error + ")");
        return;
    }
}

void Engine::ShowSaveProblem() {
    const std::string& problem = settings_->SaveProblem();
    if (problem == shownSaveProblem_) return;
    if (!problem.empty())
        Toast::Show("Progress cannot be saved right now (" + problem + "). The game tries again.",
                    Toast::LongSeconds);
    else if (!shownSaveProblem_.empty())
        Toast::Show("Progress is saved again.", Toast::ShortSeconds);
    shownSaveProblem_ = problem;
}

void Engine::RemoveOwnedDataDir() {
    if (!ownsDataDir_) return;
    std::error_code ec; // a leftover temporary folder is harmless; never fail on it
    std::filesystem::remove_all(config_.dataDir, ec);
}

Engine& Engine::Instance() {
    if (!current)
        throw EngineError("No engine is running. Create an engine::Engine before using game objects.");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += dt;
    time_.frameCount += 1;

    if (config_.render == RenderMode::Window) PumpWindowEvents(*this);
    if (signalQuit.exchange(false)) NotifyQuit();

    input_->BeginFrame();
    http_->Pump();
    world_->RunPendingStarts();
    world_->RunUpdate();
    routines_->Tick();
    tweens_->Tick(time_.deltaTime, time_.unscaledDeltaTime);
    world_->RunLateUpdate();
    audio_->Update(time_.unscaledDeltaTime);
    world_->FlushDestroyed();
    const bool sceneLoaded = scenes_->ProcessPendingLoad();
    ShowSaveProblem();
    // A scene built at the end of this frame is drawn from the next one, once its objects have
    // started and updated: its first picture is never the state its builder left, before any rule
    // decided what shows. Until then the screen keeps the last frame of the scene before.
    if (!sceneLoaded) renderer_->Render(*world_);
    routines_->TickEndOfFrame();
}

void Engine::Advance(double seconds, float dt) {
    double target = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < target)
        Step(dt);
}

void Engine::Run(long long maxFrames, float fixedDelta) {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    double last = WallSeconds();
    const double frameBudget = 1.0 / 60.0;
    for (long long frame = 0; !quitRequested_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
        double now = WallSeconds();
        float dt = fixedDelta > 0 ? fixedDelta : static_cast<float>(std::min(now - last, 0.1));
        last = now;
        Step(dt);
        time_.realtimeSinceStartup = fixedDelta > 0 ? time_.realtimeSinceStartup : WallSeconds() - startReal_;
        if (config_.render == RenderMode::Window) {
            double spent = WallSeconds() - now;
            if (spent < frameBudget)
                std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
        }
    }
    if (signalQuit.exchange(false)) NotifyQuit();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void Engine::NotifyPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world_->ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    OnPauseChanged.Invoke(paused);
}

void Engine::NotifyQuit() {
    quitRequested_ = true;
    if (quitNotified_) return;
    quitNotified_ = true;
    world_->ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
    OnQuitting.Invoke();
    settings_->Flush();
}

float Time::deltaTime() {
    return Engine::Instance().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Instance().time().unscaledDeltaTime;
}
double Time::time() {
    return Engine::Instance().time().time;
}
double Time::unscaledTime() {
    return Engine::Instance().time().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Engine::Instance().time().realtimeSinceStartup;
}
long long Time::frameCount() {
    return Engine::Instance().time().frameCount;
}
float Time::timeScale() {
    return Engine::Instance().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Instance().time().timeScale = scale < 0 ? 0 : scale;
}

} // namespace engine
