#pragma once
// A component that plays one clip into a mixer group, once or looped. Stopping, disabling or destroying
// it ends the sound. `volume` (0 to 1) multiplies the group's level and may be faded by a tween.

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    // The mixer group the sound plays into; empty plays at the source's own volume. Unknown names are
    // the caller's to report.
    void SetOutputGroup(const std::string& group) { outputGroup_ = group; }
    const std::string& outputGroup() const { return outputGroup_; }

    void Play();
    void Stop();
    bool isPlaying() const;
    // The audio system's voice of the last Play, 0 before (a new Play gives a new voice).
    int voice() const { return voice_; }

    float volume() const { return volume_; }
    void SetVolume(float volume);

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string outputGroup_;
    float volume_ = 1;
    int voice_ = 0;
};

} // namespace engine
