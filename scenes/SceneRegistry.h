#pragma once
// The game's scenes by name and build index.

namespace engine {
class SceneManager;
}

namespace tessara {

inline constexpr const char* MainMenuSceneName = "MainMenu";
inline constexpr const char* GameplaySceneName = "GameplayIso";

// Registers "MainMenu" (build index 0) and "GameplayIso" (build index 1).
void RegisterScenes(engine::SceneManager& scenes);

} // namespace tessara
