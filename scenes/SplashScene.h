#pragma once
// Builds the "Splash" scene: the privacy-policy panel of a first start and the title splash that leads
// to the main menu.

namespace tessara {

inline constexpr const char* SplashSceneName = "Splash";

void BuildSplashScene();

} // namespace tessara
