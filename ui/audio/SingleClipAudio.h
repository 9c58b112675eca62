#pragma once
// A sound component with one clip on the sound-effect channel; subclasses say when it plays.

#include "ui/audio/BaseAudio.h"

namespace tessara {

class SingleClipAudio : public BaseAudio {
public:
    std::shared_ptr<engine::AudioClip> clip;

protected:
    void Start() override;
    void OnDestroy() override;
    // Subscribes to the event that plays the clip; returns false when the referenced object is missing.
    virtual bool Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    void PlayClip();

private:
    engine::AudioSource* source_ = nullptr; // on this object
    bool subscribed_ = false;
};

} // namespace tessara
