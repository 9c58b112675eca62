#include "scenes/GameplayIsoScene.h"

#include "scenes/ShowcaseScene.h"

namespace tessara {

// Until the playable session is wired, the gameplay scene shows the board showcase.
void BuildGameplayIsoScene() {
    BuildShowcaseScene();
}

} // namespace tessara
