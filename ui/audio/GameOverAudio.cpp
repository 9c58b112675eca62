#include "ui/audio/GameOverAudio.h"

#include "core/GameManager.h"

namespace tessara {

bool GameOverAudio::Subscribe() {
    GameManager* target = gameManager.Get();
    if (!target) return false;
    subscription_ = target->OnGameOver.Add([this](auto&&...) { PlayClip(); });
    return true;
}

void GameOverAudio::Unsubscribe() {
    if (GameManager* target = gameManager.Get()) target->OnGameOver.Remove(subscription_);
}

} // namespace tessara
