#pragma once
// The gameplay scene's tutorial: the manager with the authored board and shapes of
// "config/tutorial.json", one scene object per step (with its arrow), the step texts at the top of the
// screen and the end screen with its play button. The scene builder calls it once the board, the
// trays and the score manager exist, and hands the session driver to the result afterwards.

#include "engine/ui/UiGeometry.h"

namespace engine {
class GameObject;
class Resources;
class Transform;
} // namespace engine

namespace tessara {

class Board;
class BoosterTray;
class GameManager;
class ScoreManager;
class ShapeTray;
class TutorialManager;
struct GameplayScreen;

struct TutorialParts {
    Board* board = nullptr;
    ShapeTray* shapeTray = nullptr;
    BoosterTray* boosterTray = nullptr;
    ScoreManager* scoreManager = nullptr;
    // The world object the step objects go under (hidden with the game behind full-screen popups).
    engine::Transform* world = nullptr;
    bool showTutorial = false;
    // Where the end screen goes, in canvas units from the bottom-left (over the hidden trays).
    engine::UiRect endScreenSpot{160, 300, 760, 520};
};

TutorialManager* BuildTutorial(engine::Resources& resources, const TutorialParts& parts,
                               GameplayScreen& screen);
// The references to the session driver, which is made after the tutorial.
void ConnectTutorial(TutorialManager& tutorial, GameManager& driver);

} // namespace tessara
