#pragma once
// The scripted tutorial of the gameplay scene. It runs first in the scene's start-up so that it can
// replace the board size, the offered shapes and the saved state before anything else initialises.
// The tutorial steps are not part of the game yet: the tutorial is offered only when showTutorial is
// set, and Init then leaves the scene as a normal game.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace tessara {

class Board;
class ShapeTray;
class GameStateSaver;

class TutorialManager : public engine::Component {
public:
    // Whether this scene offers the tutorial at all (scene configuration).
    bool showTutorial = false;

    // showTutorial is set and the player record does not mark the tutorial as completed.
    bool TutorialAvailable() const;

    // Called first by the session driver's start-up. Does nothing while no tutorial is available.
    void Init(Board* board, ShapeTray* shapeTray, GameStateSaver* stateSaver);
    bool IsInit() const { return isInit_; }

private:
    bool isInit_ = false;
};

} // namespace tessara
