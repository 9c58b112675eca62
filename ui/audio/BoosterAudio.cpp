/*
 * Plays a booster's two sounds through one source that is created without a clip. Each handler
 * puts its own clip in just before Play, so neither depends on what the other left there.
 */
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
        booster->OnStartAnimation.Add(*this, [this] {
            source_->clip = startAnimationClip;
            source_->Play();
        });
    if (activateClip)
        booster->OnBoosterActivated.Add(*this, [this](BaseBooster*) {
            source_->clip = activateClip;
            source_->Play();
        });
}

} // namespace tessara
