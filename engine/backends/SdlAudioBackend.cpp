/*
 * Plays sounds on a fixed set of mixer channels and adds one shared reverb. Open prepares the
 * device and installs PostMix; Load turns files into indices into chunks_, and Start puts one on a
 * free channel with ChannelEffect attached. For each block the audio thread then runs the channel
 * effects, which scale their samples and add to sends_, and after them PostMix, which turns sends_
 * into reverb and empties it. Level changes cross between the threads through the atomic gain and
 * send.
 */
#include "engine/backends/SdlAudioBackend.h"

#include "engine/backends/MixerLibrary.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

// On failure why is filled although a working silent backend is returned, so the caller can still
// report the lack of sound.
std::unique_ptr<AudioBackend> CreateAudioBackend(std::string& why) {
    if (auto backend = SdlAudioBackend::Open(why)) return backend;
    return std::make_unique<SilentAudioBackend>();
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio device (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL falls back to its dummy driver without a device: that is no sound, not a device.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        why = "no audio device (only SDL's dummy audio driver is available)";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::string missing;
    const MixerLibrary* mix = MixerLibrary::Get(&missing);
    if (!mix) {
        why = "no sound mixer (" + missing + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The error text is copied before the shutdown calls, which could replace it.
        why = std::string("the audio device did not open (") + Mix_GetError() + ")";
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(Channels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->mix_ = mix;
    // SDL_mixer keeps this raw pointer until the destructor unhooks it, so the backend must stay
    // at one address.
    mix->SetPostMix(&SdlAudioBackend::PostMix, backend.get());
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback and the callback end before the chunks are freed, since the audio thread reads both
    // the chunks and this object.
    mix_->HaltChannel(-1);
    mix_->SetPostMix(nullptr, nullptr);
    mix_->CloseAudio();
    for (Mix_Chunk* chunk : chunks_)
        mix_->FreeChunk(chunk);
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::Load(const std::string& file) {
    Mix_Chunk* chunk = mix_->LoadWAV(file.c_str());
    if (!chunk) {
        Log::Error("Could not decode the sound \"" + file + "\": " + Mix_GetError());
        return -1;
    }
    // Sounds are only ever appended, so an index stays valid for the backend's whole life.
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size()) - 1;
}

int SdlAudioBackend::Start(int sound, bool loop, float gain, float reverbSend) {
    if (sound < 0 || sound >= static_cast<int>(chunks_.size())) return -1;
    for (int channel = 0; channel < Channels; ++channel) {
        ChannelState& state = channels_[static_cast<std::size_t>(channel)];
        // busy is cleared only by Stop: a one-shot that has run out keeps its channel until then.
        if (state.busy) continue;
        // Halting first clears what the channel had (SDL_mixer drops a channel's effects when it ends),
        // so the effect registered next is in place before the first sample is mixed.
        mix_->HaltChannel(channel);
        state.gain = gain;
        state.send = reverbSend;
        mix_->RegisterEffect(channel, &SdlAudioBackend::ChannelEffect, nullptr, this);
        if (mix_->PlayChannel(channel, chunks_[static_cast<std::size_t>(sound)], loop ? -1 : 0) < 0) {
            Log::Warning(std::string("A sound could not start: ") + Mix_GetError());
            return -1;
        }
        state.busy = true;
        return channel;
    }
    return -1; // every channel is taken: the sound is skipped
}

void SdlAudioBackend::SetLevels(int channel, float gain, float reverbSend) {
    if (channel < 0 || channel >= Channels) return;
    channels_[static_cast<std::size_t>(channel)].gain = gain;
    channels_[static_cast<std::size_t>(channel)].send = reverbSend;
}

void SdlAudioBackend::Stop(int channel) {
    if (channel < 0 || channel >= Channels) return;
    mix_->HaltChannel(channel);
    channels_[static_cast<std::size_t>(channel)].busy = false;
}

void SdlAudioBackend::ChannelEffect(int channel, void* stream, int length, void* self) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const ChannelState& state = backend->channels_[static_cast<std::size_t>(channel)];
    const float gain = state.gain;
    const float send = state.send;
    auto* samples = static_cast<Sint16*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(Sint16);
    // Growing keeps what earlier channels have already added for this block.
    if (send > 0 && backend->sends_.size() < count) backend->sends_.resize(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        // The send uses the value before clamping: a sample of 30000 at gain 1.5 feeds the reverb
        // from 45000, while the channel itself is held at 32767.
        const float value = samples[i] * gain;
        if (send > 0) backend->sends_[i] += value * send;
        samples[i] = static_cast<Sint16>(std::clamp(value, -32768.0f, 32767.0f));
    }
}

void SdlAudioBackend::PostMix(void* self, unsigned char* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(Sint16);
    // The buffer can be short when no channel sent anything. The reverb still runs, on silence, so
    // that its tail goes on.
    if (backend->sends_.size() < count) backend->sends_.resize(count, 0.0f);
    backend->wet_.assign(count, 0.0f);
    // count is in samples, two to a frame: 4096 bytes make 2048 samples and 1024 frames.
    backend->reverb_.Process(backend->sends_.data(), backend->wet_.data(), count / 2, 1.0f);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<Sint16>(std::clamp(samples[i] + backend->wet_[i], -32768.0f, 32767.0f));
    // Channels add to this buffer, so anything left in it would feed the reverb a second time in
    // the next block.
    std::fill(backend->sends_.begin(), backend->sends_.end(), 0.0f);
}

} // namespace engine
