// The game-over screen's way to the leaderboard: straight there for a logged-in player, otherwise
// through the connect popup, whose success opens the leaderboard a second later.

#include "ui/FacebookPopup.h"
#include "ui/GameOverPopup.h"
#include "ui/LeaderboardPopup.h"

#include "online/PlayfabManager.h"

#include "engine/anim/Routine.h"
#include "engine/scene/GameObject.h"

namespace tessara {

namespace {

engine::Routine InitAfter(LeaderboardPopup& popup, float delay, engine::Ref<engine::GameObject> group) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    popup.Init(group.Get(), nullptr, nullptr);
}

} // namespace

void GameOverPopup::ShowLeaderboard() {
    PlayfabManager* session = PlayfabManager::Instance();
    if (session && session->IsLoggedIn())
        ShowLeaderboardAfter(0);
    else
        OpenFacebookPopup();
}

void GameOverPopup::ShowLeaderboardAfter(float delay) {
    if (leaderboardPopup.Get()) return;
    engine::Transform* parent = transform().parent();
    LeaderboardPopup* popup = LeaderboardPopup::GetInstance(parent);
    if (!popup) return;
    leaderboardPopup = &popup->gameObject();
    gameObject().SetActive(false);
    // The screen comes back when the leaderboard closes (Init is given it as the group to show).
    popup->StartRoutine(InitAfter(*popup, delay, &gameObject()));
}

void GameOverPopup::OpenFacebookPopup() {
    if (facebookPopup.Get()) return;
    FacebookPopup* popup = FacebookPopup::GetInstance(transform().parent());
    if (!popup) return;
    facebookPopup = &popup->gameObject();
    gameObject().SetActive(false);
    engine::Ref<GameOverPopup> self = this;
    popup->Init(
        [self] {
            if (GameOverPopup* screen = self.Get()) screen->ShowLeaderboardAfter(1);
        },
        [self] {
            if (GameOverPopup* screen = self.Get()) screen->gameObject().SetActive(true);
        });
}

} // namespace tessara
