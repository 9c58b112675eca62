#pragma once
// The game's scenes by name and build index.

namespace engine {
class SceneManager;
}

namespace tessara {

inline constexpr const char* MainMenuSceneName = "MainMenu";
inline constexpr const char* GameplaySceneName = "GameplayIso";

// Registers "MainMenu" (build index 0), "GameplayIso" (1) and the still "Showcase" scene (2).
void RegisterScenes(engine::SceneManager& scenes);

} // namespace tessara
