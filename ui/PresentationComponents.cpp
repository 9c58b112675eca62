/*
 * Holds independent components that each act on their own object. The scaler and the random colour
 * change one value in Start and do nothing when the component they need is absent. The spinner and
 * the mouse look work in each Update.
 */
#include "ui/PresentationComponents.h"

#include "ui/VisualRandom.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace tessara {

void CameraScreenScaler::Start() {
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera || targetHeight <= 0) return;
    // A screen 2400 high with target 1920 multiplies by 1.25, so a size of 10 becomes 12.5.
    camera->orthographicSize *= engine::Canvas::ScreenSize().y / targetHeight;
}

void RandomMaterial::Start() {
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    if (!image || materials.empty()) return;
    image->color =
        materials[static_cast<std::size_t>(VisualRandom::Range(0, static_cast<int>(materials.size())))];
}

void ObjectSpinner::Update() {
    const engine::Quat spin = engine::Quat::Euler({0, rotSpeed, 0});
    // Multiplying on the left turns about the world's axis; the reverse order would use the
    // object's own.
    transform().SetRotation(spin * transform().rotation());
}

void CameraMovement::Start() {
    // Without this the first Update would take the pointer's whole distance from the origin as
    // movement.
    lastMouse_ = engine::Engine::Instance().input().mousePosition();
}

void CameraMovement::Update() {
    engine::Engine& engine = engine::Engine::Instance();
    const engine::Vec2 mouse = engine.input().mousePosition();
    const engine::Vec2 delta{mouse.x - lastMouse_.x, mouse.y - lastMouse_.y};
    lastMouse_ = mouse;
    const float dt = engine.time().deltaTime;
    // The clamped value is what gets stored, so movement past 90 degrees isn't saved up and moving
    // back shows at once.
    rotationOnX = std::clamp(rotationOnX - delta.y * dt * MouseSenstivity, -90.0f, 90.0f);
    transform().SetLocalEulerAngles({rotationOnX, 0, 0});
    transform().Rotate({0, delta.x * dt * MouseSenstivity, 0});
}

} // namespace tessara
