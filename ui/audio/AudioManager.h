#pragma once
// The game's side of the mixer: loads the "Mixer" resource into the engine's audio system, applies the
// player's stored music and sound-effect levels ("musicVol", "sndFxVol", -80 when switched off), flips
// them from the settings switches, hands out mixer groups and switches the game-over reverb.
//
// Its state lives with the engine's audio system (the mixer in use) and the cached "Mixer" asset (the
// mixer's own levels before the player's), so a new engine starts clean without any state of its own.

#include <string>

namespace engine {
struct AudioMixerGroup;
}

namespace tessara {

class AudioManager {
public:
    static constexpr const char* MixerPath = "Mixer";
    static constexpr const char* SndFxParameter = "sndFxVol";
    static constexpr const char* MusicParameter = "musicVol";
    static constexpr const char* ReverbParameter = "ambInGameRoom";
    static constexpr float MutedDb = -80;

    // Idempotent; every other call runs it first.
    static void Initialize();
    static bool isInitialized();

    static void ToggleMusicVolume();
    static void ToggleSndfxVolume();
    static bool MusicMuted();
    static bool SndfxMuted();

    // The mixer's own levels, as loaded, before the player's stored values.
    static float musicOriginalVolume();
    static float sndfxOriginalVolume();

    // The group named `name`; nullptr with "Couldn't find AudioMixerGroup named <name>".
    static const engine::AudioMixerGroup* GetAudioMixerGroup(const std::string& name);

    static void TurnOnGameOverReverb();
    static void TurnOffGameOverReverb();

private:
    static void Toggle(const char* parameter, float original);
    static bool Muted(const char* parameter);
};

} // namespace tessara
