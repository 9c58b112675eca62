#pragma once
// The social-network connect offer between games: due when the studio connection exists, no account
// is linked and the version check passed. A player who owns unlimited play sees the after-purchase
// form with their high score. "Yes" starts the login; the queue goes on once it has ended either way.

#include "ui/IncentiveController.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class FBConnectPopupController : public IncentiveController {
public:
    static constexpr const char* ConnectPath = "Popups/Popup.ConnectToFB";
    static constexpr const char* AfterPurchasePath = "Popups/Popup.AfterPurchaseConnectToFB";

    bool ShouldShow() override;
    void ShowPopup(engine::Transform* canvas, std::function<void()> callback) override;

    // The two templates: confirmation popups with the offer's texts.
    static engine::GameObject* BuildConnect(engine::Transform* parent);
    static engine::GameObject* BuildAfterPurchase(engine::Transform* parent);
};

} // namespace tessara
