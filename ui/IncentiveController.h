#pragma once
// An offer the front end shows between games, one at a time: the rate-us request, the unlimited-play
// offer, the social-network connect offer. The scene controller asks ShouldShow() in its order and
// shows the first one that is due. BuyUnlimitedGameplayController and FBConnectPopupController have
// their own files.

#include <functional>

namespace engine {
class Transform;
}

namespace tessara {

class IncentiveController {
public:
    virtual ~IncentiveController() = default;
    // Whether the offer is due now. May record that it was asked (a one-time limit is then used up).
    virtual bool ShouldShow() = 0;
    // Shows the offer under `canvas`; `callback` runs once when it closes (at once when it cannot open).
    virtual void ShowPopup(engine::Transform* canvas, std::function<void()> callback) = 0;
};

} // namespace tessara
