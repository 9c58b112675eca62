/*
 * Ties the clip to the session's game-over event; without a game manager nothing is subscribed.
 */
#include "ui/audio/GameOverAudio.h"

#include "ui/GameManager.h"

namespace tessara {

bool GameOverAudio::Subscribe() {
    GameManager* target = gameManager.Get();
    if (!target) return false;
    target->OnGameOver.Add(*this, [this](auto&&...) { PlayClip(); });
    return true;
}

} // namespace tessara
