#pragma once
// Builds the "Splash" scene: the privacy-policy panel of a first start and the title splash that leads
// to the main menu.

#include "infra/SceneNames.h"

namespace tessara {

void BuildSplashScene();

} // namespace tessara
