#pragma once
// The bot that plays the tutorial, through the real pointer path as a newcomer would: it reads each
// step for a moment, then does what the step asks - drags the offered shape onto the target cell,
// swipes the board round to the target rotation, drags the drill or the detonator onto its cell, taps
// undo, presses the end screen's play button (or the Q key of a developer step). An action the step
// did not take (a drop that missed) is simply tried again.

#include "engine/anim/Routine.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace tessara {

class BaseBoosterPlaceStep;
class BaseTutorialStep;
class Board;
class BoardRotator;
class BoosterTray;
class ShapePlaceStep;
class ShapeTray;
class SwipeStep;
class TutorialManager;

class TutorialPlayer : public engine::Component {
public:
    // Found in the scene on the first frame when not set.
    engine::Ref<TutorialManager> tutorial;
    engine::Ref<Board> board;
    engine::Ref<ShapeTray> shapeTray;
    engine::Ref<BoosterTray> boosterTray;
    engine::Ref<BoardRotator> rotator;

    // Seconds the bot reads a step before it acts.
    float readSeconds = 1.5f;
    // Pointer moves of a drag or a swipe, and frames between two of them.
    int dragSteps = 6;
    int framesPerStep = 2;
    // Frames a dragged piece may take to catch up with the pointer.
    int maxCatchUpFrames = 600;

    // Actions carried out (each drag, swipe, tap or key press), steps seen through, turns made.
    int ActionsMade() const { return actions_; }
    int StepsPlayed() const { return steps_; }
    int TurnsMade() const { return turns_; }
    // Lets go of the pointer if the bot holds it and stops playing.
    void Stop();

protected:
    void Start() override;

private:
    engine::Routine Play();
    engine::Routine Act(BaseTutorialStep& step);
    engine::Routine PlaceShape(ShapePlaceStep& step);
    engine::Routine UseBooster(BaseBoosterPlaceStep& step);
    engine::Routine Turn(SwipeStep& step);
    engine::Routine Tap(engine::Vec2 at);
    // Presses at `from`, moves to `to` in dragSteps steps and waits for `arrived` before letting go.
    engine::Routine Drag(engine::Vec2 from, engine::Vec2 to, bool (TutorialPlayer::*arrived)() const);
    bool ShapeArrived() const;
    bool BoosterArrived() const;
    bool Nothing() const { return true; }

    bool pressed_ = false;
    engine::Vec2 pointer_{};
    int actions_ = 0;
    int steps_ = 0;
    int turns_ = 0;
};

} // namespace tessara
