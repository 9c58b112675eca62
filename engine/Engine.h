#pragma once
// The running engine: one per process (tests make one per test). It owns the world of game
// objects and the platform services, and runs the frame loop:
// input -> pending Starts -> Update -> routines -> tweens -> LateUpdate ->
// deferred destruction and scene loads -> render -> end-of-frame routines.

#include "engine/scene/Event.h"
#include "engine/scene/Time.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class World;
class Input;
class RoutineScheduler;
class TweenManager;
class SceneManager;
class Renderer;
class Resources;
class SettingsStore;
class DataFolder;
class Platform;
class LocalClock;
class AudioSystem;
class Http;

enum class RenderMode {
    Null,      // draws nothing (fast headless tests)
    Offscreen, // software surface in memory; frames can be saved as PNG
    Window,    // a real SDL window
};

struct EngineConfig {
    RenderMode render = RenderMode::Null;
    int width = 1080;
    int height = 1920;
    std::string title = "Tessara";
    std::string assetsDir;         // empty: next to the executable, else the source tree's assets
    std::string dataDir;           // empty: $XDG_DATA_HOME/tessara or ~/.local/share/tessara
    bool inMemorySettings = false; // tests: settings live only as long as the engine
    bool sound = false;            // open an audio device (the game); off: silent voices (tests, --mute)
    // Developer aids (shortcut keys and the like) are live. The game turns this on in debug builds
    // and with --dev; players never have it.
    bool developerMode = false;
};

// Raised when the engine cannot start (no display, unusable data folder...). The message says why.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; fails loudly when there is none.
    static Engine& Instance();
    static bool Exists();

    // The state of type T that belongs to this engine: a process-wide manager (the player record, the
    // balance, the styles...) keeps what it loaded from this engine's store and resources here. Made on
    // first use, it goes with the engine (after the scene objects, whose OnDestroy may still use it), so
    // a new engine never sees the state of an old one, wherever in memory either was built.
    template <class T>
    T& Slot() {
        const std::type_index key(typeid(T));
        if (auto found = slots_.find(key); found != slots_.end())
            return *static_cast<T*>(found->second.get());
        // Made before it is stored: T's constructor may ask for other slots.
        std::shared_ptr<void> made = std::make_shared<T>();
        return *static_cast<T*>(slots_.emplace(key, std::move(made)).first->second.get());
    }
    // Drops the state of type T; the next Slot<T>() makes a fresh one.
    template <class T>
    void ResetSlot() {
        auto found = slots_.find(std::type_index(typeid(T)));
        if (found == slots_.end()) return;
        std::shared_ptr<void> dropped = std::move(found->second); // destroyed after the erase
        slots_.erase(found);
    }

    const EngineConfig& config() const { return config_; }
    World& world() { return *world_; }
    TimeState& time() { return time_; }
    Input& input() { return *input_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    SceneManager& scenes() { return *scenes_; }
    Renderer& renderer() { return *renderer_; }
    Resources& resources() { return *resources_; }
    SettingsStore& settings() { return *settings_; }
    DataFolder& files() { return *files_; }
    Platform& platform() { return *platform_; }
    LocalClock& clock() { return *clock_; }
    AudioSystem& audio() { return *audio_; }
    // The web client; its requests are pumped once per frame before the updates.
    Http& http() { return *http_; }

    // One frame with the given delta in seconds (the simulated clock of tests).
    void Step(float deltaSeconds);
    // Steps frame by frame with a fixed delta until the predicate holds or maxFrames pass.
    // Returns whether the predicate held.
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames, float deltaSeconds = 1.0f / 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step(deltaSeconds);
        }
        return pred();
    }
    // Advances `seconds` of simulated time in frames of deltaSeconds.
    void Advance(double seconds, float deltaSeconds = 1.0f / 60);

    // The game loop on the wall clock, until Quit or maxFrames (negative: no limit).
    // With fixedDelta > 0 every frame counts that many seconds (deterministic headless runs).
    void Run(long long maxFrames = -1, float fixedDelta = 0);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // The window was minimised or lost focus (paused = true), or came back.
    void NotifyPause(bool paused);
    // The process is ending: components get OnApplicationQuit once, then the loop stops.
    void NotifyQuit();
    bool paused() const { return paused_; }

    Event<bool> OnPauseChanged;
    Event<> OnQuitting;

private:
    void RemoveOwnedDataDir();
    // Holds the data folder's lock; throws EngineError when another game holds it.
    void LockDataFolder();
    // Puts a toast on screen when saving stops or starts working again.
    void ShowSaveProblem();

    EngineConfig config_;
    TimeState time_;
    double startReal_ = 0;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    bool paused_ = false;
    std::string shownSaveProblem_;
    bool ownsDataDir_ = false; // a temporary folder made for a test engine, removed with it

    std::unique_ptr<World> world_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<DataFolder> files_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Http> http_; // after the platform it reads
    std::unique_ptr<LocalClock> clock_;
    std::unique_ptr<AudioSystem> audio_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

} // namespace engine
