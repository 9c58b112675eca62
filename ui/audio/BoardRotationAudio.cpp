/*
 * Ties the clip to the board's rotation event; without a board nothing is subscribed.
 */
#include "ui/audio/BoardRotationAudio.h"

#include "core/Board.h"

namespace tessara {

bool BoardRotationAudio::Subscribe() {
    Board* target = board.Get();
    if (!target) return false;
    target->OnBoardRotated.Add(*this, [this](auto&&...) { PlayClip(); });
    return true;
}

} // namespace tessara
