/*
 * Creates bars along the canvas edges and sizes them from the platform's safe area. Create fixes
 * the edge through anchors and pivot, Start looks up the bar's own rectangle and its parent's, and
 * Update polls the safe area and calls Apply when it differs from the last one seen. From then on
 * just the thickness changes.
 */
#include "ui/BlackArea.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

BlackArea* BlackArea::Create(engine::Transform& canvas, Side side) {
    // Indexed by the value of Side, so the order must match the enum.
    static constexpr const char* names[] = {"BlackAreaTop", "BlackAreaBottom", "BlackAreaLeft",
                                            "BlackAreaRight"};
    engine::RectTransform* rect = engine::ui::CreateElement(names[static_cast<int>(side)], &canvas);
    switch (side) {
    case Side::Top:
        // In each case the anchors stretch the bar along its edge and the pivot lies on that edge,
        // so added thickness grows inwards.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        break;
    case Side::Bottom:
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 0};
        rect->pivot = {0.5f, 0};
        break;
    case Side::Left:
        rect->anchorMin = {0, 0};
        rect->anchorMax = {0, 1};
        rect->pivot = {0, 0.5f};
        break;
    case Side::Right:
        rect->anchorMin = {1, 0};
        rect->anchorMax = {1, 1};
        rect->pivot = {1, 0.5f};
        break;
    }
    rect->anchoredPosition = {0, 0};
    // Zero along the stretched axis means the full length of the canvas; zero across it keeps the
    // bar unseen until Apply gives it a thickness.
    rect->sizeDelta = {0, 0};
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->color = engine::Color::Black();
    image->raycastTarget = false;
    auto* bar = rect->gameObject().AddComponent<BlackArea>();
    bar->side = side;
    return bar;
}

void BlackArea::CreateAll(engine::Transform& canvas) {
    for (Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right})
        Create(canvas, side);
}

void BlackArea::Start() {
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (engine::Transform* parent = transform().parent())
        _parentRectTransform = parent->gameObject().GetComponent<engine::RectTransform>();
}

void BlackArea::Update() {
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    const engine::Platform::SafeRect safe =
        engine::Engine::Instance().platform().SafeArea(screen.x, screen.y);
    // _lastSafeArea starts with -1 in its four fields, which no real area matches, so the first
    // update gets past this test.
    if (safe == _lastSafeArea) return;
    Apply(safe, screen.x, screen.y);
    _lastSafeArea = safe;
}

void BlackArea::Apply(const engine::Platform::SafeRect& safe, float screenWidth, float screenHeight) {
    engine::RectTransform* rect = _rectTransform.Get();
    engine::RectTransform* parent = _parentRectTransform.Get();
    if (!rect || !parent || screenWidth <= 0) return;
    // Interface units per pixel.
    const float scale = parent->size().x / screenWidth;
    // The safe area's origin is the bottom-left corner: y-min is the bottom margin.
    switch (side) {
    case Side::Top:
        // What is left above the safe area: a screen height of 2400 with y 60 and safe height 2240
        // leaves 100 pixels, or 50 units at a scale of 0.5.
        rect->sizeDelta = {0, (screenHeight - (safe.height + safe.y)) * scale};
        break;
    case Side::Bottom:
        rect->sizeDelta = {0, safe.y * scale};
        break;
    case Side::Left:
        rect->sizeDelta = {safe.x * scale, 0};
        break;
    case Side::Right:
        rect->sizeDelta = {(screenWidth - (safe.width + safe.x)) * scale, 0};
        break;
    }
}

} // namespace tessara
