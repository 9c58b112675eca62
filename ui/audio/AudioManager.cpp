/*
 * Controls the volumes of the live mixer and remembers the player's mute choices. Initialize
 * installs a copy of the mixer asset with the saved levels applied, and the other methods that use
 * the mixer call it first, so no set-up order is required of callers. The asset keeps the original
 * levels, which a toggle reads when it restores the sound.
 */
#include "ui/audio/AudioManager.h"

#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Resources.h"

#include <memory>

namespace tessara {

namespace {

std::shared_ptr<engine::AudioMixer> Asset() {
    return engine::Engine::Instance().resources().Load<engine::AudioMixer>(AudioManager::MixerPath);
}

// Reads the asset and not the live mixer, whose value may be the muted one. Without an asset the
// result is 0.
float Original(const char* parameter) {
    float value = 0;
    if (auto asset = Asset()) asset->GetFloat(parameter, value);
    return value;
}

} // namespace

void AudioManager::Initialize() {
    engine::Engine& e = engine::Engine::Instance();
    // Repeated calls end here, so levels changed since the first call are kept.
    if (e.audio().mixer()) return;
    std::shared_ptr<engine::AudioMixer> asset = Asset();
    // Without a usable mixer asset the game still plays its sounds, at their own levels.
    auto mixer =
        asset ? std::make_shared<engine::AudioMixer>(*asset) : std::make_shared<engine::AudioMixer>();
    // The mixer's parameter names double as settings keys. The reverb is not restored, because it
    // is never saved.
    for (const char* parameter : {SndFxParameter, MusicParameter})
        if (e.settings().HasKey(parameter)) mixer->SetFloat(parameter, e.settings().GetFloat(parameter));
    e.audio().SetMixer(std::move(mixer));
}

// Tests that the engine exists before asking for it, and unlike the other queries does not install
// a mixer.
bool AudioManager::isInitialized() {
    return engine::Engine::Exists() && engine::Engine::Instance().audio().mixer() != nullptr;
}

void AudioManager::Toggle(const char* parameter, float original) {
    Initialize();
    engine::Engine& e = engine::Engine::Instance();
    // Muted gives the original level, anything above MutedDb gives MutedDb. The value goes to the
    // settings for the next start and to the mixer for immediate effect.
    const float volume = Muted(parameter) ? original : MutedDb;
    e.settings().SetFloat(parameter, volume);
    e.audio().mixer()->SetFloat(parameter, volume);
}

bool AudioManager::Muted(const char* parameter) {
    Initialize();
    float value = 0;
    // A parameter the mixer does not know counts as not muted.
    return engine::Engine::Instance().audio().mixer()->GetFloat(parameter, value) && value <= MutedDb;
}

void AudioManager::ToggleMusicVolume() {
    Toggle(MusicParameter, musicOriginalVolume());
}

void AudioManager::ToggleSndfxVolume() {
    Toggle(SndFxParameter, sndfxOriginalVolume());
}

bool AudioManager::MusicMuted() {
    return Muted(MusicParameter);
}

bool AudioManager::SndfxMuted() {
    return Muted(SndFxParameter);
}

float AudioManager::musicOriginalVolume() {
    return Original(MusicParameter);
}

float AudioManager::sndfxOriginalVolume() {
    return Original(SndFxParameter);
}

// An unknown name is logged and gives null, so callers must check the result.
const engine::AudioMixerGroup* AudioManager::GetAudioMixerGroup(const std::string& name) {
    Initialize();
    const engine::AudioMixerGroup* group = engine::Engine::Instance().audio().mixer()->FindGroup(name);
    if (!group) engine::Log::Error("Couldn't find AudioMixerGroup named " + name);
    return group;
}

// Changes the live mixer only, so the reverb stays on until TurnOffGameOverReverb is called.
void AudioManager::TurnOnGameOverReverb() {
    Initialize();
    engine::Engine::Instance().audio().mixer()->SetFloat(ReverbParameter, 0);
}

void AudioManager::TurnOffGameOverReverb() {
    Initialize();
    engine::Engine::Instance().audio().mixer()->SetFloat(ReverbParameter, -10000);
}

} // namespace tessara
