#pragma once
// The unlimited-play offer between games: due while the player does not own unlimited play.

#include "ui/IncentiveController.h"

#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace tessara {

class BuyUnlimitedGameplayController : public IncentiveController {
public:
    bool ShouldShow() override;
    void ShowPopup(engine::Transform* canvas, std::function<void()> callback) override;

private:
    bool _incentivePopupPrefab = false; // the template was found
    engine::Ref<engine::GameObject> _incentivePopupInstance;
    std::function<void()> _popupCallback;
};

} // namespace tessara
