#pragma once
// What the audio system needs of a sound device: decode a file, play it on a channel (once or looped)
// at a gain with a share sent to the reverb, change those levels, stop. The SDL_mixer backend plays for
// real; the silent backend answers every call with "no sound", which is how the game runs without a
// device, under --mute and in tests.

#include <memory>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Whether sound reaches a device.
    virtual bool plays() const = 0;
    // Decodes a file of the assets; -1 when it cannot be used.
    virtual int Load(const std::string& file) = 0;
    // Starts a decoded sound; the channel, or -1 when nothing plays.
    virtual int Start(int sound, bool loop, float gain, float reverbSend) = 0;
    virtual void SetLevels(int channel, float gain, float reverbSend) = 0;
    virtual void Stop(int channel) = 0;
};

class SilentAudioBackend : public AudioBackend {
public:
    bool plays() const override { return false; }
    int Load(const std::string&) override { return -1; }
    int Start(int, bool, float, float) override { return -1; }
    void SetLevels(int, float, float) override {}
    void Stop(int) override {}
};

// The SDL_mixer backend when a real device opens, else the silent one; `why` tells why sound is off.
std::unique_ptr<AudioBackend> CreateAudioBackend(std::string& why);

} // namespace engine
