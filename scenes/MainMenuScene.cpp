#include "scenes/MainMenuScene.h"

#include "scenes/SceneLook.h"
#include "ui/PopupTemplates.h"
#include "ui/SceneController.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>

namespace tessara {

void BuildMainMenuScene() {
    RegisterPopupTemplates(engine::Engine::Instance().resources());
    CreateMainCamera();
    CreateBackground();
    engine::GameObject* canvas = CreateCanvas();
    engine::Transform& t = canvas->transform();
    MakeText(t, "Title", "TESSARA", 150, {0.5f, 1}, {0, -420}, {1000, 220}, UiColors::Accent);
    MakeText(t, "Subtitle", "stack, turn, clear", 52, {0.5f, 1}, {0, -560}, {1000, 90}, UiColors::Muted);
    engine::Button* play =
        MakeButton(t, "PlayButton", "PLAY", {0.5f, 0.5f}, {0, -120}, {560, 180}, UiColors::Positive, 90);
    auto controller = std::make_shared<SceneController>();
    engine::Ref<engine::GameObject> canvasRef(canvas);
    play->onClick.Add([controller, canvasRef] {
        engine::GameObject* c = canvasRef.Get();
        controller->Play(c ? &c->transform() : nullptr);
    });
}

} // namespace tessara
