#include "ui/audio/StageUpAudio.h"

#include "core/StageManager.h"

namespace tessara {

bool StageUpAudio::Subscribe() {
    StageManager* target = stageManager.Get();
    if (!target) return false;
    subscription_ = target->OnStageUp.Add([this](auto&&...) { PlayClip(); });
    return true;
}

void StageUpAudio::Unsubscribe() {
    if (StageManager* target = stageManager.Get()) target->OnStageUp.Remove(subscription_);
}

} // namespace tessara
