#pragma once
// Sits on a booster: plays one clip when the booster's start animation begins and another when it
// acts. A missing clip means no sound and no subscription for that moment.

#include "ui/audio/BaseAudio.h"

namespace tessara {

class BoosterAudio : public BaseAudio {
public:
    std::shared_ptr<engine::AudioClip> startAnimationClip;
    std::shared_ptr<engine::AudioClip> activateClip;

protected:
    void Start() override;

private:
    engine::AudioSource* source_ = nullptr; // on this object
};

} // namespace tessara
