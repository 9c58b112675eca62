/*
 * Decides what stands between the menu and a game, and remembers that decision's inputs in the
 * settings store. The constructor loads the session count, the first-time flag and the order of
 * the offers, then subscribes to session starts, which raise the count. Play checks the rate-us
 * request, then the offers, and loads the gameplay scene directly if neither shows a popup. When a
 * popup is shown, its callback loads the scene instead.
 */
#include "ui/SceneController.h"

#include "ui/BuyUnlimitedGameplayController.h"
#include "ui/FBConnectPopupController.h"

#include "infra/EventAggregator.h"
#include "infra/SceneNames.h"

#include "engine/Engine.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace tessara {

namespace {
engine::SettingsStore& Store() {
    return engine::Engine::Instance().settings();
}

std::vector<std::unique_ptr<IncentiveController>> GameOffers() {
    std::vector<std::unique_ptr<IncentiveController>> offers;
    offers.push_back(std::make_unique<BuyUnlimitedGameplayController>());
    offers.push_back(std::make_unique<FBConnectPopupController>());
    return offers;
}
} // namespace

SceneController::SceneController() : SceneController(GameOffers()) {}

SceneController::SceneController(std::vector<std::unique_ptr<IncentiveController>> controllers)
    : _controllers(std::move(controllers)),
      _rateusController(std::make_unique<RateUsPopupController>(15000, std::vector<int>{30, 90, 180}, 300)) {
    _playedSessions = Store().GetInt(PLAYED_SESSIONS_KEY, 0);
    _firtTimeShown = Store().GetInt(FIRST_TIME_SHOWN_KEY, 0) != 0;
    const std::string stored = Store().GetString(ORDER_KEY);
    if (!stored.empty()) {
        // {"list":[1,0]}; indices that name no offer are dropped, so a damaged list cannot break a start.
        nlohmann::json json = nlohmann::json::parse(stored, nullptr, false);
        // Parsing runs without exceptions, so broken text gives a value that is no object and is
        // passed over here. Repeated indices are dropped as well: [1,1,0] is read as [1,0].
        if (json.is_object() && json.contains("list") && json["list"].is_array())
            for (const auto& item : json["list"])
                if (item.is_number_integer() && item.get<int>() >= 0 &&
                    item.get<int>() < static_cast<int>(_controllers.size()) &&
                    std::find(_orderList.list.begin(), _orderList.list.end(), item.get<int>()) ==
                        _orderList.list.end())
                    _orderList.list.push_back(item.get<int>());
        if (_orderList.list.empty()) engine::Log::Warning("SceneController-Queue is unreadable: " + stored);
    }
    // With nothing stored or nothing usable, the offers start in index order.
    if (_orderList.list.empty())
        for (int i = 0; i < static_cast<int>(_controllers.size()); ++i)
            _orderList.list.push_back(i);
    Events::EventAggregator::Subscribe(this);
}

SceneController::~SceneController() {
    Events::EventAggregator::Unsubscribe(this);
}

void SceneController::Handle(const Events::StartSessionMessage&) {
    ++_playedSessions;
    Store().SetInt(PLAYED_SESSIONS_KEY, _playedSessions);
}

void SceneController::StoreOrder() const {
    nlohmann::json json;
    json["list"] = _orderList.list;
    Store().SetString(ORDER_KEY, json.dump());
}

// Takes the first offer in the order that is ready and moves it to the end: [0,1] becomes [1,0]
// after offer 0, but stays [0,1] if only offer 1 is ready. False means that none was ready and
// nothing changed.
bool SceneController::ShowIncentivePopup(engine::Transform* canvasTransform) {
    for (std::size_t i = 0; i < _orderList.list.size(); ++i) {
        const int index = _orderList.list[i];
        IncentiveController& controller = *_controllers[static_cast<std::size_t>(index)];
        if (!controller.ShouldShow()) continue;
        _orderList.list.erase(_orderList.list.begin() + static_cast<std::ptrdiff_t>(i));
        _orderList.list.push_back(index);
        StoreOrder();
        controller.ShowPopup(canvasTransform, [this] { GoToGameplay(); });
        return true;
    }
    return false;
}

void SceneController::Play(engine::Transform* canvasTransform) {
    // This path leaves the session count alone, so an offer that is due stays due for the next
    // Play.
    if (_rateusController->ShouldShow()) {
        _rateusController->ShowPopup(canvasTransform, [this] { GoToGameplay(); });
        return;
    }
    if (_firtTimeShown) {
        // The count is reset only if a popup was really shown. With no offer ready, the game
        // starts and the next Play asks again.
        if (_playedSessions >= _sessionLimit && ShowIncentivePopup(canvasTransform)) {
            _playedSessions = 0;
            Store().SetInt(PLAYED_SESSIONS_KEY, 0);
            return;
        }
    } else if (_playedSessions >= _firstTimeSessionLimit && ShowIncentivePopup(canvasTransform)) {
        _playedSessions = 0;
        _firtTimeShown = true;
        Store().SetInt(PLAYED_SESSIONS_KEY, 0);
        Store().SetInt(FIRST_TIME_SHOWN_KEY, 1);
        return;
    }
    GoToGameplay();
}

void SceneController::GoToGameplay() {
    engine::Engine::Instance().scenes().LoadScene(GameplaySceneName);
}

void SceneController::GoToMenu() {
    engine::Engine::Instance().scenes().LoadScene(MainMenuSceneName);
}

} // namespace tessara
