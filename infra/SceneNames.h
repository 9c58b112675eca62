#pragma once
// The game's scenes by name. "MainMenu" has build index 0 and "GameplayIso" 1; the scene builders that
// answer to these names are registered by the scenes folder.

namespace tessara {

inline constexpr const char* MainMenuSceneName = "MainMenu";
inline constexpr const char* GameplaySceneName = "GameplayIso";

} // namespace tessara
