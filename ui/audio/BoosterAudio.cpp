#include "ui/audio/BoosterAudio.h"

#include "core/BaseBooster.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace tessara {

void BoosterAudio::Start() {
    BaseBooster* booster = GetComponent<BaseBooster>();
    if (!booster || (!startAnimationClip && !activateClip)) return;
    source_ = CreateAudioSource(nullptr, AudioChannel::SndFx, false, false, false);
    if (startAnimationClip)
        startSubscription_ = booster->OnStartAnimation.Add([this] {
            source_->clip = startAnimationClip;
            source_->Play();
        });
    if (activateClip)
        activateSubscription_ = booster->OnBoosterActivated.Add([this](BaseBooster*) {
            source_->clip = activateClip;
            source_->Play();
        });
}

void BoosterAudio::OnDestroy() {
    BaseBooster* booster = GetComponent<BaseBooster>();
    if (!booster) return;
    if (startSubscription_) booster->OnStartAnimation.Remove(startSubscription_);
    if (activateSubscription_) booster->OnBoosterActivated.Remove(activateSubscription_);
}

} // namespace tessara
