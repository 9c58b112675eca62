#pragma once
// A developer's decoration: each press of the L key adds a pulsing line polygon around the object
// (a child "Line" on layer 10 at a random height step, growing in over a second). At most MaxLines
// stay; the oldest shrinks away when one more arrives.

#include "engine/math/Math.h"
#include "engine/platform/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <deque>

namespace engine {
class LineRenderer;
}

namespace tessara {

class LineV : public engine::Component {
public:
    engine::Key addSegmentKey = engine::KeyFromChar('l');
    float LineWidth = 0.1f;
    int MaxLines = 7;
    int ShapeVertexCount = 4;
    // Radius range in world units: from x (inclusive) to y (exclusive).
    int MinMaxRadius[2] = {1, 15};
    engine::Color LineMaterial{0.98f, 0.72f, 0.2f, 0.9f};
    std::deque<engine::Ref<engine::LineRenderer>> LineRenderers;

    // Adds one line polygon, as the key does.
    void AddLine();

protected:
    void Update() override;
};

} // namespace tessara
