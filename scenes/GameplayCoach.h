#pragma once
// The coach in a gameplay scene: the move recorder beside the saved-game keeper, a hidden board of the
// same make for the replay, the analysis started as the game ends and the game-over screen's replay
// button.

namespace engine {
class GameObject;
}

namespace tessara {

class Board;
class BoosterTray;
class GameManager;
class GameStateSaver;
class ShapeTray;

struct CoachParts {
    engine::GameObject* session = nullptr;
    Board* board = nullptr;
    ShapeTray* shapeTray = nullptr;
    BoosterTray* boosterTray = nullptr;
    GameStateSaver* saver = nullptr;
    GameManager* driver = nullptr;
    // The popups' parent.
    engine::GameObject* hud = nullptr;
};

// Run once the driver's start-up has built the board.
void BuildCoach(const CoachParts& parts);

} // namespace tessara
