#pragma once
// Sound through SDL_mixer: 44.1 kHz stereo, 32 channels. Each channel carries an effect that applies the
// voice's gain at float precision and sends its share to the reverb; a post-mix stage runs the shared
// reverb over the sends and adds it to the output, so a reverb tail rings on after its voice ends.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ReverbFilter.h"

#include <array>
#include <atomic>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int Channels = 32;

    // Opens the device; `why` says why not when the answer is nullptr.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& why);
    ~SdlAudioBackend() override;

    bool plays() const override { return true; }
    int Load(const std::string& file) override;
    int Start(int sound, bool loop, float gain, float reverbSend) override;
    void SetLevels(int channel, float gain, float reverbSend) override;
    void Stop(int channel) override;

private:
    SdlAudioBackend() = default;
    struct ChannelState {
        std::atomic<float> gain{0};
        std::atomic<float> send{0};
        bool busy = false; // main thread only: a voice owns the channel
    };
    static void ChannelEffect(int channel, void* stream, int length, void* self);
    static void PostMix(void* self, unsigned char* stream, int length);

    const MixerLibrary* mix_ = nullptr;
    std::vector<Mix_Chunk*> chunks_;
    std::array<ChannelState, Channels> channels_;
    // Audio thread only: the reverb's input gathered from the channels of one mix, and its output.
    std::vector<float> sends_;
    std::vector<float> wet_;
    ReverbFilter reverb_;
};

} // namespace engine
