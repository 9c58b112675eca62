#pragma once
// One day marker of the daily gift window: a tick that shows the day was reached, and the marker's
// opacity group, which dims the days still to come.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace tessara {

class StreakUI : public engine::Component {
public:
    // Opacity of a marker whose day has not been reached yet.
    static constexpr float inactiveAlpha = 0.6f;

    engine::Ref<engine::GameObject> checkmark;
    engine::Ref<engine::CanvasGroup> group;

    // Active: the tick shows and the marker is fully opaque. Inactive: no tick, dimmed to inactiveAlpha.
    // Either part may be missing; the other one still changes.
    void SetActive(bool active);
};

} // namespace tessara
