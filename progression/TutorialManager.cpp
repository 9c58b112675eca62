#include "progression/TutorialManager.h"

#include "engine/platform/Log.h"
#include "persistence/PlayerDataManager.h"

namespace tessara {

bool TutorialManager::TutorialAvailable() const {
    return showTutorial && !PlayerDataManager::IsTutorialComplete();
}

void TutorialManager::Init(Board*, ShapeTray*, GameStateSaver*) {
    isInit_ = true;
    if (!TutorialAvailable()) return;
    // No steps are authored yet, so the scene runs as a normal game.
    engine::Log::Info("No tutorial steps found! Skipping Tutorial");
}

} // namespace tessara
