#pragma once
// A 1080 x 1920 frame for a screen laid out for the portrait canvas, centred in its parent and scaled
// down evenly wherever the parent is shorter or narrower (a landscape window's game canvas), so that
// its elements keep their places relative to one another instead of running into each other.

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace tessara {

class PortraitFrame : public engine::Component {
public:
    static constexpr float Width = 1080, Height = 1920;

    // A new frame under `parent` (which should fill its screen).
    static engine::RectTransform* Create(engine::Transform& parent);

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

} // namespace tessara
