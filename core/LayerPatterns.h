#pragma once
// Layer patterns: while on, the top face of every regular block shows its layer as pips (one for the
// bottom layer, two for the next...), so a stack's height reads without telling colours apart. One
// component per gameplay scene; it follows the player's accessibility setting.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace tessara {

class LayerPatterns : public engine::Component {
public:
    // Whether the pips show; follows the accessibility setting from Start on.
    bool show = false;

    void Start() override;
    void LateUpdate() override;

    // Pips dark on light blocks and light on dark ones, with the block's own opacity.
    static engine::Color PipColor(engine::Color body);

private:
    // Whether the last pass put pips on; blocks start without them, so while the patterns stay off
    // there is nothing to walk.
    bool shown_ = false;
};

} // namespace tessara
