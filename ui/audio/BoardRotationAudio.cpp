#include "ui/audio/BoardRotationAudio.h"

#include "core/Board.h"

namespace tessara {

bool BoardRotationAudio::Subscribe() {
    Board* target = board.Get();
    if (!target) return false;
    subscription_ = target->OnBoardRotated.Add([this](auto&&...) { PlayClip(); });
    return true;
}

void BoardRotationAudio::Unsubscribe() {
    if (Board* target = board.Get()) target->OnBoardRotated.Remove(subscription_);
}

} // namespace tessara
