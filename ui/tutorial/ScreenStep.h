#pragma once
// The closing step: the board, the tray and the booster bar give way to the end screen, whose play
// button ends the step (and with it the tutorial).

#include "ui/tutorial/BaseTutorialStep.h"

#include "engine/scene/Object.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace tessara {

class Board;
class BoosterTray;
class ShapeTray;
class TutorialManager;

class ScreenStep : public BaseTutorialStep {
public:
    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<Board> board;
    engine::Ref<ShapeTray> shapeTray;
    engine::Ref<BoosterTray> boosterTray;
    engine::Ref<engine::GameObject> endScreen;
    engine::Ref<engine::Button> playButton;

    void Init() override;
    void StartStep() override;

private:
    bool waiting_ = false;
};

} // namespace tessara
