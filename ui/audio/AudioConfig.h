#pragma once
// Which clip plays where: config/audio.json names a file of the assets for every sound of the game.
// Missing entries mean silence for that sound (logged once each by the loader).

#include "infra/BoosterType.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
struct AudioClip;
}

namespace tessara {

struct AudioConfig {
    using Clip = std::shared_ptr<engine::AudioClip>;
    struct BoosterClips {
        Clip start;
        Clip activate;
    };

    std::vector<Clip> shapePlace;
    std::vector<Clip> lineClear;
    Clip boardRotation, stageUp, gameOver, bomb, button, highscore;
    std::map<BoosterType, BoosterClips> boosters;
    Clip menuMusic, gameplayMusic, menuAmbience, gameplayAmbience;

    // Reads config/audio.json and loads its clips through the engine's audio system.
    static AudioConfig Load();
};

} // namespace tessara
