#pragma once
// The engine's sound: clips loaded from the assets, the mixer whose groups and parameters set the
// levels, and the voices playing. Voices are timed by the frame clock (a one-shot ends when its clip's
// length has passed in unscaled time), so what plays and for how long is the same with the silent
// backend, under a simulated clock, as with a device. Levels reach the device once a frame.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSystem {
public:
    AudioSystem(std::unique_ptr<AudioBackend> backend, std::string assetsRoot);
    ~AudioSystem();

    // Whether sound reaches a device.
    bool plays() const { return backend_->plays(); }

    // The clip at an assets path ("audio/click.ogg"), cached; nullptr with a log line when the file is
    // missing or not a readable Ogg Vorbis file.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);

    // The mixer that routes voices; without one, voices play at their own volume.
    void SetMixer(std::shared_ptr<AudioMixer> mixer) { mixer_ = std::move(mixer); }
    AudioMixer* mixer() const { return mixer_.get(); }

    // Starts a voice on a mixer group (-1: none); returns its id (never 0).
    int Play(const AudioClip& clip, int group, float volume, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    int playingCount() const { return static_cast<int>(voices_.size()); }

    // Once a frame: ends one-shots whose time is up and hands the current levels to the device.
    void Update(float unscaledDeltaTime);

private:
    struct Voice {
        int id = 0;
        int channel = -1;
        int group = -1;
        double length = 0;
        double elapsed = 0;
        float volume = 1;
        bool loop = false;
    };
    Voice* Find(int voice);
    void Levels(const Voice& voice, float& gain, float& send) const;

    std::unique_ptr<AudioBackend> backend_;
    std::string assetsRoot_;
    std::shared_ptr<AudioMixer> mixer_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
};

} // namespace engine
