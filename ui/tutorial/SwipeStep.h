#pragma once
// The step that asks for the board to be turned: board turns are allowed while it waits, the arrow
// shows the swipe, and the step ends once the board stands at targetRotation. Turns that do not reach
// it keep the step waiting.

#include "ui/tutorial/BaseTutorialStep.h"

#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace tessara {

class Board;
class TutorialArrow;

class SwipeStep : public BaseTutorialStep {
public:
    engine::Ref<Board> board;
    engine::Ref<TutorialArrow> arrow;
    engine::Ref<engine::Animator> arrowAnimator;
    // Quarter turns from the start position (0 to 3; 4 counts as 0).
    int targetRotation = 1;
    // Which way the arrow shows the finger moving.
    bool swipeLeft = true;

    void Init() override;
    void StartStep() override;

private:
    void OnRotated();

    bool waiting_ = false;
};

} // namespace tessara
