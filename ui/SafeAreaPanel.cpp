/*
 * Fits its element to the platform's safe area by turning the margins from screen pixels into the
 * parent's units, and does the work again only when the safe area changes.
 */
#include "ui/SafeAreaPanel.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tessara {

void SafeAreaPanel::Update() {
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    const engine::Platform::SafeRect safe =
        engine::Engine::Instance().platform().SafeArea(screen.x, screen.y);
    if (safe == last_) return;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    engine::Transform* parentTransform = transform().parent();
    auto* parent =
        parentTransform ? parentTransform->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Leaving before last_ is stored makes the next frame try again.
    if (!rect || !parent || screen.x <= 0 || screen.y <= 0) return;
    last_ = safe;
    const engine::Vec2 units = parent->size();
    const float sx = units.x / screen.x, sy = units.y / screen.y;
    const float left = safe.x * sx, bottom = safe.y * sy;
    const float right = (screen.x - safe.x - safe.width) * sx, top = (screen.y - safe.y - safe.height) * sy;
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    // For example, with a bottom margin of 20 units and a top margin of 50, the height shrinks by
    // 70 and the centre moves down by 15.
    rect->sizeDelta = {-(left + right), -(top + bottom)};
    rect->anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

} // namespace tessara
