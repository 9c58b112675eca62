// Listens to what the game really sends to a sound device: SDL's "disk" audio driver writes the mixed
// output to a file at the pace of a real device, so a scripted game, stepped in real time, can be
// checked sample by sample: silence before the first placement, a sound after it, nothing from the
// effects when they are switched off, the music quieter by the chosen decibels, and a reverb tail
// after the game is over that is not there before.
#include "scenes/GameplaySceneFixture.h"

#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/SettingsStore.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tessara::testing {
namespace {

const std::string OutputFile =
    (std::filesystem::temp_directory_path() / ("tessara-listen-" + std::to_string(::getpid()) + ".raw"))
        .string();

// 44.1 kHz, stereo, 16-bit: the format the game opens the device with.
constexpr double BytesPerSecond = 44100.0 * 2 * 2;

class AudioListenTest : public GameplaySceneTest {
protected:
    AudioListenTest() : GameplaySceneTest(ListeningConfig()) {}

    static engine::EngineConfig ListeningConfig() {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", OutputFile.c_str(), 1);
        engine::EngineConfig config = Config();
        config.sound = true;
        return config;
    }
    void TearDown() override { std::filesystem::remove(OutputFile); }

    // Steps frames on the wall clock for `seconds`, so the device plays as long as the game runs.
    void Play(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            engine.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    // Where the device's output has got to, in seconds.
    static double Now() {
        std::error_code ec;
        const auto size = std::filesystem::file_size(OutputFile, ec);
        return ec ? 0 : static_cast<double>(size) / BytesPerSecond;
    }
    // The loudest sample (0 to 1) of the output between two points in seconds.
    static double Peak(double from, double to) {
        std::ifstream in(OutputFile, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from * BytesPerSecond) & ~std::streamoff{3});
        std::int16_t sample = 0;
        double peak = 0;
        for (auto count = static_cast<long>((to - from) * BytesPerSecond / 2);
             count > 0 && in.read(reinterpret_cast<char*>(&sample), sizeof sample); --count)
            peak = std::max(peak, std::abs(sample / 32768.0));
        return peak;
    }
    static double Rms(double from, double to) {
        std::ifstream in(OutputFile, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from * BytesPerSecond) & ~std::streamoff{3});
        std::int16_t sample = 0;
        double sum = 0;
        long n = 0;
        for (auto count = static_cast<long>((to - from) * BytesPerSecond / 2);
             count > 0 && in.read(reinterpret_cast<char*>(&sample), sizeof sample); --count, ++n)
            sum += (sample / 32768.0) * (sample / 32768.0);
        return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
    }
};

TEST_F(AudioListenTest, TheDeviceHearsPlacementsTheSwitchesTheMusicLevelAndTheGameOverReverb) {
    ASSERT_TRUE(engine.audio().plays()) << "SDL's disk audio driver did not open";
    engine.settings().SetFloat(AudioManager::MusicParameter, AudioManager::MutedDb);
    LoadScene();
    Frames(2);

    // With the music off, nothing plays until a shape lands.
    Play(0.4);
    const double quietEnd = Now();
    EXPECT_LT(Peak(0.1, quietEnd - 0.05), 0.001);
    Offer({Def("dot", {{0, 0}})});
    ASSERT_TRUE(DropOn(0, {0, 0}));
    const double placed = Now();
    Play(0.3);
    EXPECT_GT(Peak(placed, placed + 0.25), 0.05) << "a placement is heard";

    // Sound effects off: the next placement is silent.
    AudioManager::ToggleSndfxVolume();
    Play(0.3);
    Offer({Def("dot", {{0, 0}})});
    ASSERT_TRUE(DropOn(0, {2, 2}));
    const double mutedPlaced = Now();
    Play(0.3);
    EXPECT_LT(Peak(mutedPlaced, mutedPlaced + 0.25), 0.001);

    // The music back on, then 12 dB down: the steady in-game ambience bed drops by about that much.
    MusicController* music = MusicController::instance();
    ASSERT_NE(music, nullptr);
    music->gameplayMusicSource->Stop();
    AudioManager::ToggleMusicVolume();
    Play(0.2);
    const double loudFrom = Now();
    Play(0.8);
    const double loud = Rms(loudFrom, Now() - 0.05);
    engine.audio().mixer()->SetFloat(AudioManager::MusicParameter, AudioManager::musicOriginalVolume() - 12);
    Play(0.2);
    const double softFrom = Now();
    Play(0.8);
    const double soft = Rms(softFrom, Now() - 0.05);
    ASSERT_GT(loud, 0.001);
    EXPECT_NEAR(20 * std::log10(soft / loud), -12, 3);
    engine.audio().mixer()->SetFloat(AudioManager::MusicParameter, AudioManager::musicOriginalVolume());

    // Cut the music short: without the reverb the output stops with it; after game over a tail rings on.
    music->gameplayAmbienceSource->Stop();
    music->gameplayMusicSource->Play();
    Play(0.5);
    music->gameplayMusicSource->Stop();
    const double dryCut = Now();
    Play(0.5);
    EXPECT_LT(Peak(dryCut + 0.08, dryCut + 0.4), 0.002) << "no tail before game over";
    music->menuMusicSource->clip = nullptr; // keep the menu music out of the measurement
    manager->OnGameOver.Invoke();
    Play(1.2); // the fade-out ends; the reverb stays on until the next game
    music->gameplayMusicSource->Play();
    Play(0.5);
    music->gameplayMusicSource->Stop();
    const double wetCut = Now();
    Play(0.5);
    EXPECT_GT(Peak(wetCut + 0.08, wetCut + 0.4), 0.005) << "the reverb tail after game over";
}

} // namespace
} // namespace tessara::testing
