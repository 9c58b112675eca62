/*
 * Keeps a list of voices and ends one-shots by its own clock instead of asking the backend, so a
 * sound is timed the same with the silent one. LoadClip makes the clips, Play turns one into a
 * voice, and Update ages the voices, drops the finished ones and sends the current levels to the
 * backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::string assetsRoot)
    : backend_(std::move(backend)), assetsRoot_(std::move(assetsRoot)) {}

AudioSystem::~AudioSystem() {
    for (const Voice& voice : voices_)
        backend_->Stop(voice.channel);
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
    if (auto found = clips_.find(path); found != clips_.end()) return found->second;
    const std::string file = assetsRoot_ + "/" + path;
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const double length = in ? OggVorbisLength(bytes.str()) : 0;
    if (length <= 0) {
        Log::Error("Could not load the sound \"" + path +
                   "\": " + (in ? "it is not a readable Ogg Vorbis file" : "the file is missing"));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = std::filesystem::path(path).stem().string();
    clip->length = length;
    clip->sound = backend_->Load(file);
    // Only clips with a readable length are stored, so a failed path is read and logged again at
    // the next request. A clip whose backend copy is -1 is stored too.
    clips_[path] = clip;
    return clip;
}

void AudioSystem::Levels(const Voice& voice, float& gain, float& send) const {
    gain = voice.volume;
    send = 0;
    // No mixer, or a group outside its list such as -1, leaves the voice at its own volume without
    // reverb.
    if (mixer_ && voice.group >= 0 && voice.group < static_cast<int>(mixer_->groups().size())) {
        gain *= mixer_->Gain(voice.group);
        send = mixer_->ReverbSend(voice.group);
    }
}

int AudioSystem::Play(const AudioClip& clip, int group, float volume, bool loop) {
    Voice voice;
    voice.id = nextVoice_++;
    if (nextVoice_ <= 0) nextVoice_ = 1;
    voice.group = group;
    voice.length = clip.length;
    voice.volume = volume;
    voice.loop = loop;
    float gain = 0, send = 0;
    Levels(voice, gain, send);
    voice.channel = backend_->Start(clip.sound, loop, gain, send);
    // Recorded even when the channel is -1, so IsPlaying holds for the clip's length although
    // nothing is heard.
    voices_.push_back(voice);
    return voice.id;
}

AudioSystem::Voice* AudioSystem::Find(int id) {
    for (Voice& voice : voices_)
        if (voice.id == id) return &voice;
    return nullptr;
}

void AudioSystem::Stop(int id) {
    if (Voice* voice = Find(id)) {
        // Must come before the erase, after which the pointer no longer refers to this voice.
        backend_->Stop(voice->channel);
        std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
    }
}

void AudioSystem::SetVolume(int id, float volume) {
    // Only stored here; the next Update carries it to the backend.
    if (Voice* voice = Find(id)) voice->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSystem::IsPlaying(int id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::Update(float dt) {
    for (Voice& voice : voices_)
        voice.elapsed += dt;
    // A one-shot of 0.5 s updated in steps of 0.2 s goes at the third update, when elapsed reaches
    // 0.6.
    std::erase_if(voices_, [this](const Voice& voice) {
        if (voice.loop || voice.elapsed < voice.length) return false;
        backend_->Stop(voice.channel);
        return true;
    });
    if (!backend_->plays()) return;
    // Levels are worked out anew at each update, so a changed mixer parameter reaches sounds
    // already playing.
    for (const Voice& voice : voices_) {
        float gain = 0, send = 0;
        Levels(voice, gain, send);
        backend_->SetLevels(voice.channel, gain, send);
    }
}

} // namespace engine
