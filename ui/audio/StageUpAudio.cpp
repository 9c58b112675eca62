#include "ui/audio/StageUpAudio.h"

#include "core/StageManager.h"

namespace tessara {

bool StageUpAudio::Subscribe() {
    StageManager* target = stageManager.Get();
    if (!target) return false;
    target->OnStageUp.Add(*this, [this](auto&&...) { PlayClip(); });
    return true;
}

} // namespace tessara
