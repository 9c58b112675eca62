#pragma once
// Switches between the main menu and the gameplay scene and counts the gameplay sessions. On the way
// into a game it may first show one popup: the rate-us request when it is due, otherwise one of the
// incentive offers once enough sessions were played (3 before the first one, 8 between later ones).
// The offers take turns: the one shown moves to the end of the stored order. A plain object: the main
// menu and the session driver each make their own; the counters live in the settings store.

#include "ui/IncentiveController.h"
#include "ui/RateUsPopupController.h"

#include "infra/IHandle.h"
#include "infra/Messages.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace tessara {

class SceneController : public Events::IHandle<Events::StartSessionMessage> {
public:
    static constexpr const char* PLAYED_SESSIONS_KEY = "SceneController-SessionsPlayed";
    static constexpr const char* FIRST_TIME_SHOWN_KEY = "SceneController-FirstTimeShown";
    static constexpr const char* ORDER_KEY = "SceneController-Queue";

    struct OrderList {
        std::vector<int> list;
    };

    // The two offers of the game (unlimited play, social connect).
    SceneController();
    // Tests give their own offers (index order as in the stored list).
    explicit SceneController(std::vector<std::unique_ptr<IncentiveController>> controllers);
    ~SceneController() override;
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    // Enters a game, possibly through one popup placed under `canvasTransform`.
    void Play(engine::Transform* canvasTransform);
    // Loads "GameplayIso" / "MainMenu" at the end of the frame.
    void GoToGameplay();
    void GoToMenu();

    void Handle(const Events::StartSessionMessage& message) override;

    int playedSessions() const { return _playedSessions; }
    bool firstTimeShown() const { return _firtTimeShown; }
    const OrderList& orderList() const { return _orderList; }
    RateUsPopupController& rateUs() { return *_rateusController; }

private:
    bool ShowIncentivePopup(engine::Transform* canvasTransform);
    void StoreOrder() const;

    int _firstTimeSessionLimit = 3;
    int _sessionLimit = 8;
    int _playedSessions = 0;
    bool _firtTimeShown = false;
    OrderList _orderList;
    std::vector<std::unique_ptr<IncentiveController>> _controllers;
    std::unique_ptr<RateUsPopupController> _rateusController;
};

} // namespace tessara
