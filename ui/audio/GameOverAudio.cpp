#include "ui/audio/GameOverAudio.h"

#include "core/GameManager.h"

namespace tessara {

bool GameOverAudio::Subscribe() {
    GameManager* target = gameManager.Get();
    if (!target) return false;
    subscription_ = target->OnGameOver.Connect([this](auto&&...) { PlayClip(); });
    return true;
}

void GameOverAudio::Unsubscribe() {
    subscription_.Disconnect();
}

} // namespace tessara
