#pragma once
// Keeps an element inside the device's safe area: every frame it insets the element from its parent's
// edges by the margins outside the safe area, so nothing of it hides under a notch or the bars.

#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"

namespace tessara {

class SafeAreaPanel : public engine::Component {
protected:
    void Update() override;

private:
    engine::Platform::SafeRect last_{-1, -1, -1, -1};
};

} // namespace tessara
