#include "ui/audio/HighscoreAudio.h"

#include "engine/scene/GameObject.h"
#include "ui/GameOverPopup.h"

namespace tessara {

bool HighscoreAudio::Subscribe() {
    GameOverPopup* popup = GetComponent<GameOverPopup>();
    if (!popup) return false;
    subscription_ = popup->OnHighscoreAudio.Connect([this] { PlayClip(); });
    return true;
}

void HighscoreAudio::Unsubscribe() {
    subscription_.Disconnect();
}

} // namespace tessara
