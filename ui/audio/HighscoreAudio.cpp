/*
 * Ties the clip to the fanfare event of the popup on the same object, if there is one.
 */
#include "ui/audio/HighscoreAudio.h"

#include "engine/scene/GameObject.h"
#include "ui/GameOverPopup.h"

namespace tessara {

bool HighscoreAudio::Subscribe() {
    GameOverPopup* popup = GetComponent<GameOverPopup>();
    if (!popup) return false;
    popup->OnHighscoreAudio.Add(*this, [this] { PlayClip(); });
    return true;
}

} // namespace tessara
