// The main menu's leaderboard button: the leaderboard for a logged-in player, otherwise the connect
// popup, whose success opens the leaderboard and whose cancel brings the menu back.

#include "ui/FacebookPopup.h"
#include "ui/LeaderboardPopup.h"
#include "ui/MainMenuUI.h"

#include "online/PlayfabManager.h"

#include "engine/scene/GameObject.h"

namespace tessara {

bool MainMenuUI::LeaderboardAvailable() {
    PlayfabManager* session = PlayfabManager::Instance();
    StudioConnection* studio = session ? session->studioConnection() : nullptr;
    return studio && studio->versionRequirementMet();
}

void MainMenuUI::OpenLeaderboard() {
    PlayfabManager* session = PlayfabManager::Instance();
    engine::Ref<MainMenuUI> self = this;
    auto showLeaderboard = [self] {
        MainMenuUI* menu = self.Get();
        if (!menu || menu->leaderboardPopup.Get()) return;
        LeaderboardPopup* popup = LeaderboardPopup::GetInstance(&menu->transform());
        if (!popup) {
            menu->ShowUi(true);
            return;
        }
        menu->leaderboardPopup = &popup->gameObject();
        menu->ShowUi(false);
        popup->Init(menu->uiGroup.Get(), nullptr, nullptr);
    };
    if (session && session->IsLoggedIn()) {
        showLeaderboard();
        return;
    }
    if (facebookPopup.Get()) return;
    FacebookPopup* popup = FacebookPopup::GetInstance(&transform());
    if (!popup) return;
    facebookPopup = &popup->gameObject();
    ShowUi(false);
    popup->Init(showLeaderboard, [self] {
        if (MainMenuUI* menu = self.Get()) menu->ShowUi(true);
    });
}

} // namespace tessara
