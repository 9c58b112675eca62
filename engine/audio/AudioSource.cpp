/*
 * Ties a component to one voice of the audio system, remembered by its number in voice_. SetVolume
 * reaches a sound already playing, while the clip, loop flag and group are read at Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

namespace {

AudioSystem* System() {
    return Engine::Exists() ? &Engine::Instance().audio() : nullptr;
}

} // namespace

void AudioSource::Play() {
    AudioSystem* audio = System();
    if (!audio || !clip) return;
    if (voice_) audio->Stop(voice_);
    const int group = audio->mixer() ? audio->mixer()->IndexOf(outputGroup_) : -1;
    voice_ = audio->Play(*clip, group, volume_, loop);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = System(); audio && voice_) audio->Stop(voice_);
    voice_ = 0;
}

// voice_ keeps its number after a one-shot has ended, so the system is asked whether that voice
// still exists.
bool AudioSource::isPlaying() const {
    AudioSystem* audio = System();
    return audio && voice_ && audio->IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* audio = System(); audio && voice_) audio->SetVolume(voice_, volume_);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
