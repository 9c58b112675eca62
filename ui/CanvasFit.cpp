/*
 * Picks matching by width (0) or by height (1) again on each late update, so a resized window is
 * followed: 1920 x 1080 gives 1.78 against 0.5625, hence 1.
 */
#include "ui/CanvasFit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace tessara {

void CanvasFit::Fit() {
    engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
    if (!canvas) return;
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const float reference = canvas->referenceResolution.x / canvas->referenceResolution.y;
    canvas->matchWidthOrHeight = screen.x / screen.y > reference ? 1.0f : 0.0f;
}

} // namespace tessara
