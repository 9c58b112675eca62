/*
 * Rewrites the label from the stored high score on each update, so a changed score shows without a
 * notification.
 */
#include "ui/AfterPurchaseConnectToFB.h"

#include "persistence/PlayerDataManager.h"

#include "engine/ui/Text.h"

namespace tessara {

void AfterPurchaseConnectToFB::Update() {
    if (engine::Text* label = highscoreLabel.Get())
        label->SetText(std::to_string(PlayerDataManager::HighScore()));
}

} // namespace tessara
