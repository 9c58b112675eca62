#include "scenes/GameplayIsoScene.h"

#include "engine/BackgroundGradientRenderer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace tessara {

void BuildGameplayIsoScene() {
    auto* cam = engine::GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    cam->transform().SetPosition({0, 0, -10});
    engine::GameObject::Create("Background")->AddComponent<engine::BackgroundGradientRenderer>();
}

} // namespace tessara
