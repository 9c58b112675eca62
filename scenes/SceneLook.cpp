/*
 * Creates the objects the scene builders share and returns each one, so a builder can go on adding
 * components or children to it. The canvas has to exist before a label, which is parented to the
 * canvas's transform. The background's starting colours are not kept on its object but written to
 * the renderer's global colours.
 */
#include "scenes/SceneLook.h"

#include "core/BackgroundGradientController.h"
#include "progression/Style.h"
#include "progression/StyleData.h"
#include "progression/StyleManager.h"

#include "engine/Engine.h"
#include "engine/render/BackgroundGradientRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessara {

engine::Camera* CreateMainCamera() {
    auto* object = engine::GameObject::Create("Main Camera");
    // Scene content sits around z 0, so it is 50 units from the camera, well within the far plane
    // at 200.
    object->transform().SetPosition({0, 0, -50});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    // The orthographic size is half the view's height: 19 shows 38 world units from top to bottom
    // and 38 * 9 / 16, about 21.4, across a 9:16 view.
    camera->orthographicSize = ViewHalfHeight;
    camera->farClipPlane = 200;
    return camera;
}

engine::GameObject* CreateBackground() {
    auto* object = engine::GameObject::Create("Background");
    object->AddComponent<engine::BackgroundGradientRenderer>();
    // Follows the selected style, and the board's line clears once a scene gives it a board.
    object->AddComponent<BackgroundGradientController>();
    auto& renderer = engine::Engine::Instance().renderer();
    // With no selected style, or one without gradients, the global colours stay as they were; the
    // emptiness check must come before gradients[0] is read.
    if (auto style = StyleManager::SelectedStyle()) {
        auto gradients = style->Data().BackgroundColors();
        if (!gradients.empty()) {
            renderer.SetGlobalColor(engine::BackgroundGradientRenderer::TopColorName, gradients[0].topColor);
            renderer.SetGlobalColor(engine::BackgroundGradientRenderer::CenterColorName,
                                    gradients[0].middleColor);
            renderer.SetGlobalColor(engine::BackgroundGradientRenderer::BottomColorName,
                                    gradients[0].bottomColor);
        }
    }
    return object;
}

engine::GameObject* CreateCanvas() {
    auto* object = engine::GameObject::Create("Canvas");
    object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::RectTransform>()->Stretch();
    return object;
}

engine::GameObject* CreateLabel(engine::Transform& canvas, const char* name, const char* text, float size,
                                engine::Vec2 anchor, engine::Vec2 offset, engine::Color color) {
    auto* object = engine::GameObject::Create(name, &canvas);
    // The box grows with the font to leave room around the line: size 96 gives a height of 153.6.
    object->AddComponent<engine::RectTransform>()->SetFixed(anchor, {1000, size * 1.6f}, offset);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->color = color;
    return object;
}

} // namespace tessara
