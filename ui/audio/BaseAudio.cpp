/*
 * Creates the audio source behind a sound component, on the component's object or on a new one,
 * and routes it to the mixer group that bears its channel's name.
 */
#include "ui/audio/BaseAudio.h"

#include "ui/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace tessara {

const char* BaseAudio::ChannelName(AudioChannel channel) {
    switch (channel) {
    case AudioChannel::Music:
        return "Music";
    case AudioChannel::AmbInGame:
        return "AmbInGame";
    case AudioChannel::AmbMenu:
        return "AmbMenu";
    case AudioChannel::SndFx:
        return "SndFx";
    }
    // Reached only by a number cast to the enumeration without matching a member; it counts as a
    // sound effect.
    return "SndFx";
}

engine::AudioSource* BaseAudio::CreateAudioSource(std::shared_ptr<engine::AudioClip> clip,
                                                  AudioChannel channel, bool playOnAwake, bool loop,
                                                  bool asNewGO) {
    engine::GameObject* holder =
        asNewGO ? engine::GameObject::Create(gameObject().name + "Audio") : &gameObject();
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->playOnAwake = playOnAwake;
    source->loop = loop;
    source->clip = std::move(clip);
    // The group is looked up first, so a channel the mixer lacks leaves the source's output
    // untouched.
    if (AudioManager::GetAudioMixerGroup(ChannelName(channel))) source->SetOutputGroup(ChannelName(channel));
    return source;
}

} // namespace tessara
