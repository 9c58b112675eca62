/*
 * Works out how many screen pixels one canvas unit covers and keeps enabled canvases registered
 * with the event system. Nested canvases take their scale from the outermost one.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

// Blends the ratios as logarithms, so doubling one and halving the other cancel out at match 0.5.
// For a 1600x600 screen and a 400x600 reference the ratios are 4 and 1, giving 2 at 0.5.
float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(Lerp(logW, logH, Clamp01(match)));
}

Vec2 Canvas::ScreenSize() {
    Engine& e = Engine::Instance();
    // Until the backend reports a real size, the configured one is used.
    if (RenderBackend* b = e.renderer().backend(); b && b->Width() > 0 && b->Height() > 0)
        return {static_cast<float>(b->Width()), static_cast<float>(b->Height())};
    return {static_cast<float>(e.config().width), static_cast<float>(e.config().height)};
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return ScaleFor(ScreenSize(), root->referenceResolution, root->matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    Vec2 screen = ScreenSize();
    float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    EventSystem::Ensure().Register(this);
}

void Canvas::OnDisable() {
    // Current may give null, and then there is nothing to leave.
    if (EventSystem* es = EventSystem::Current()) es->Unregister(this);
}

} // namespace engine
