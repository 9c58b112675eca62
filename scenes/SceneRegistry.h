#pragma once
// The game's scenes by name and build index.

#include "infra/SceneNames.h"

namespace engine {
class SceneManager;
}

namespace tessara {

// Registers "MainMenu" (build index 0), "GameplayIso" (1), the still "Showcase" scene (2) and the
// start-up "Splash" (3).
void RegisterScenes(engine::SceneManager& scenes);

} // namespace tessara
