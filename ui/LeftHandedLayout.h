#pragma once
// Keeps the shape tray and the booster bar of a game mirrored while the left-handed setting is on,
// from the first frame and whenever the setting changes (it can change from the pause settings).

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace tessara {

class BoosterTray;
class ShapeTray;

class LeftHandedLayout : public engine::Component {
public:
    engine::Ref<ShapeTray> shapeTray;
    engine::Ref<BoosterTray> boosterTray;

    // Mirrors the trays as the setting says now.
    void Apply();

protected:
    void Awake() override;
};

} // namespace tessara
