#include "ui/MainMenuUI.h"

#include "persistence/DailyChallenge.h"

namespace tessara {

void MainMenuUI::PlayDailyChallenge() {
    // Like a new game: a stored game gives way, and the game starts from today's seed.
    DailyChallenge::Request(DailyChallenge::Today());
    NewGame();
}

} // namespace tessara
