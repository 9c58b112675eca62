#pragma once
// A tester's sign on a phone: for the first ten seconds of a start before the privacy policy is
// accepted, holding three or more fingers down for more than three seconds in total shows the toast
// "Ads Removed!". It changes no setting.

#include "engine/scene/Component.h"

namespace tessara {

class AdsHiddenToast : public engine::Component {
public:
    // The watch's clock grows by a tenth of each frame's time: it ends at 1, after ten seconds.
    float timer = 0;
    float heldSeconds = 0;
    bool shown = false;

protected:
    void Update() override;
};

} // namespace tessara
