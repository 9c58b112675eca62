#pragma once
// Builds the gameplay scene: the camera and background, the board with its shape tray and booster bar,
// the saved-state keeper, the score and stage managers, the board rotator, the tutorial, the HUD and the
// session driver that ties them together. Its tuning is read from "config/gameplay.json"; what the file
// leaves out keeps the defaults of GameplayConfig.

#include "scenes/GameplayConfig.h"

namespace tessara {

void BuildGameplayIsoScene();

} // namespace tessara
