#pragma once
// A sound component with one clip on the sound-effect channel; subclasses say when it plays.

#include "ui/audio/BaseAudio.h"

namespace tessara {

class SingleClipAudio : public BaseAudio {
public:
    std::shared_ptr<engine::AudioClip> clip;

protected:
    void Start() override;
    // Subscribes (bound to this component) to the event that plays the clip; false when its object is
    // missing.
    virtual bool Subscribe() = 0;
    void PlayClip();

private:
    engine::AudioSource* source_ = nullptr; // on this object
};

} // namespace tessara
