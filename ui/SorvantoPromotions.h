#pragma once
// The partner promotions of the main menu: the partner banner in its two forms along the bottom of the
// menu's group and the prize popup, which opens through the menu's canvas manager.

namespace engine {
class Transform;
}

namespace tessara {

class CanvasManager;

// `canvas` holds the popups; `group` is the menu's own group (hidden while a popup shows).
void BuildSorvantoPromotions(engine::Transform& canvas, engine::Transform& group,
                             CanvasManager& canvasManager);

} // namespace tessara
