#include "ui/audio/StageUpAudio.h"

#include "core/StageManager.h"

namespace tessara {

bool StageUpAudio::Subscribe() {
    StageManager* target = stageManager.Get();
    if (!target) return false;
    subscription_ = target->OnStageUp.Connect([this](auto&&...) { PlayClip(); });
    return true;
}

void StageUpAudio::Unsubscribe() {
    subscription_.Disconnect();
}

} // namespace tessara
