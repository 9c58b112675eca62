#include "ui/audio/BoardRotationAudio.h"

#include "core/Board.h"

namespace tessara {

bool BoardRotationAudio::Subscribe() {
    Board* target = board.Get();
    if (!target) return false;
    subscription_ = target->OnBoardRotated.Connect([this](auto&&...) { PlayClip(); });
    return true;
}

void BoardRotationAudio::Unsubscribe() {
    subscription_.Disconnect();
}

} // namespace tessara
