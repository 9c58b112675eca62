#pragma once
// Builds the gameplay scene: the camera and background, the board with its shape tray and booster bar,
// the saved-state keeper, the score and stage managers, the board rotator, the tutorial, the HUD and the
// session driver that ties them together. Its tuning is read from "config/gameplay.json"; what the file
// leaves out keeps the defaults of GameplayConfig.

#include "engine/math/Math.h"

#include <optional>

namespace engine {
class Resources;
}

namespace tessara {

struct GameplayConfig {
    int boardSize = 8;
    engine::Vec3 boardPosition{0, 7.5f, 0};
    int traySlots = 3;
    // The tray's x and y in world units; its depth follows the camera (see the scene builder).
    engine::Vec2 trayPosition{0, -7.5f};
    float trayLength = 14;
    float shapeScale = 0.5f;
    float shapeDraggingUpOffset = 3;
    // World units per second.
    float shapeDragSpeed = 60;
    // The booster bar's x and y in world units, and the width it spreads its boosters over.
    engine::Vec2 boosterTrayPosition{0, -15.5f};
    float boosterTrayLength = 18;
    // Seconds.
    float gameOverDelay = 1;
    float minSwipe = 500;
    float tapTimeLimit = 0.3f;
    bool showTutorial = false;

    // The configuration file's values over the defaults; a missing or malformed file is logged and
    // the defaults apply.
    static GameplayConfig Load(const engine::Resources& resources);
};

void BuildGameplayIsoScene();

} // namespace tessara
