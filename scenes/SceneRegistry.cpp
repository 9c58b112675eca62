/*
 * Hands the scene manager one builder per scene, after the hooks that do not belong to a single
 * scene are in place.
 */
#include "scenes/SceneRegistry.h"

#include "scenes/GameplayIsoScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StyleUnlockQueries.h"

#include "ui/LargeTextSetting.h"

#include "engine/scene/SceneManager.h"

namespace tessara {

void RegisterScenes(engine::SceneManager& scenes) {
    InstallStyleUnlockQueries();
    FollowLargeTextSetting();
    // The builder is wrapped in a lambda, so registering passes it on without running it here.
    scenes.Register(MainMenuSceneName, 0, [] { BuildMainMenuScene(); });
    scenes.Register(GameplaySceneName, 1, [] { BuildGameplayIsoScene(); });
    scenes.Register(ShowcaseSceneName, 2, [] { BuildShowcaseScene(); });
    scenes.Register(SplashSceneName, 3, [] { BuildSplashScene(); });
}

} // namespace tessara
