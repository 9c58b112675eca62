#pragma once
// The game's scenes by name. "MainMenu" has build index 0, "GameplayIso" 1 and "Splash" 3; the scene
// builders that answer to these names are registered by the scenes folder.

namespace tessara {

inline constexpr const char* MainMenuSceneName = "MainMenu";
inline constexpr const char* GameplaySceneName = "GameplayIso";
inline constexpr const char* SplashSceneName = "Splash";

} // namespace tessara
