#pragma once
// A black bar over one screen margin outside the device's safe area (a notch, rounded corners). Put it
// on an element anchored to its side of the canvas; it resizes itself whenever the safe area changes
// (the window or the device turned). On a desktop the safe area is the whole window and the bars have
// no size.

#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace tessara {

class BlackArea : public engine::Component {
public:
    enum class Side { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    Side side = Side::Top;

    // A black bar for `side`, anchored to that edge of `canvas`.
    static BlackArea* Create(engine::Transform& canvas, Side side);
    // The four bars; made last on a canvas so that they cover everything else on it.
    static void CreateAll(engine::Transform& canvas);

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(const engine::Platform::SafeRect& safe, float screenWidth, float screenHeight);
    engine::Platform::SafeRect _lastSafeArea{-1, -1, -1, -1};
    engine::Ref<engine::RectTransform> _parentRectTransform;
    engine::Ref<engine::RectTransform> _rectTransform;
};

} // namespace tessara
