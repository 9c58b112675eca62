#pragma once
// The gameplay scene's tuning from "config/gameplay.json". Every value has a stated range (the table
// in GameplayConfig.cpp); what the file leaves out keeps the shipped default below.

#include "engine/math/Math.h"
#include "engine/platform/JsonRecord.h"

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace tessara {

struct GameplayConfig {
    static constexpr const char* FileName = "config/gameplay.json";

    // Cells per side; at most the largest board a saved game can hold.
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

    // The file's values over the defaults. A value of the wrong type or out of its range keeps its
    // default and adds one error to `errors` naming the file, the field, the value and the range.
    static GameplayConfig FromJson(const engine::Json& json, std::vector<std::string>& errors);
    // FromJson on the assets' file; a missing file gives the defaults. `errors` as for FromJson, plus a
    // file that is not a JSON object.
    static GameplayConfig Load(const engine::Resources& resources, std::vector<std::string>& errors);
    // Load with every error logged (the start-up has already refused a game with errors).
    static GameplayConfig Load(const engine::Resources& resources);
};

} // namespace tessara
