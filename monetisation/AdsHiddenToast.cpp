/*
 * Adds up unscaled frame time twice, as a clock from 0 to 1 and as time with three fingers down,
 * and disables itself once the toast is shown or the clock is full.
 */
#include "monetisation/AdsHiddenToast.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Toast.h"

#include <algorithm>

namespace tessara {

void AdsHiddenToast::Update() {
    if (shown || timer >= 1) {
        SetEnabled(false);
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    timer = std::min(1.0f, timer + dt / 10);
    if (engine::Engine::Instance().input().touchCount() >= 3) heldSeconds += dt;
    if (heldSeconds > 3) {
        shown = true;
        engine::Toast::Show("Ads Removed!", engine::Toast::ShortSeconds);
    }
}

} // namespace tessara
