#include "ui/audio/HighscoreAudio.h"

#include "engine/scene/GameObject.h"
#include "ui/GameOverPopup.h"

namespace tessara {

bool HighscoreAudio::Subscribe() {
    GameOverPopup* popup = GetComponent<GameOverPopup>();
    if (!popup) return false;
    subscription_ = popup->OnHighscoreAudio.Add([this] { PlayClip(); });
    return true;
}

void HighscoreAudio::Unsubscribe() {
    if (GameOverPopup* popup = GetComponent<GameOverPopup>()) popup->OnHighscoreAudio.Remove(subscription_);
}

} // namespace tessara
