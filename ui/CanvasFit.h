#pragma once
// Keeps the whole 1080 x 1920 reference layout of a canvas on screen in any window: a window wider
// than 9:16 matches the canvas to its height, a narrower one to its width. Menus laid out for a phone
// then sit in the middle of a landscape window instead of running off its top and bottom.

#include "engine/scene/Component.h"

namespace tessara {

class CanvasFit : public engine::Component {
protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

} // namespace tessara
