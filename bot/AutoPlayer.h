#pragma once
// The autoplay bot. It plays the way a player does, through the real pointer path: it presses on a
// shape in the tray, moves the pointer over the board in several steps, waits until the dragged shape
// has caught up, and lets go over the chosen cell; when the best move needs the board turned first it
// swipes across the swipe area. It never calls a placement function itself, so the tray, the board,
// the scoring and the session react exactly as they do to a finger. The choice of move is the greedy
// MoveChooser's.
//
// The bot never hangs: a drop that does not land, a pick-up that does not happen or a swipe that does
// not turn the board counts as a failed attempt; after maxFailedAttempts in a row, or when no offered
// shape fits anywhere, the bot is stuck and only looks again now and then (the session ends the game).

#include "bot/MoveChooser.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <optional>
#include <vector>

namespace tessara {

class Board;
class BoardRotator;
class GameManager;
class Shape;
class ShapeTray;

class AutoPlayer : public engine::Component {
public:
    enum class Phase {
        Waiting,   // until the board and the tray are at rest, then choose
        Dragging,  // pointer held on a shape, moving towards the drop point
        Releasing, // pointer let go; waiting for the tray to finish the drop
        Swiping,   // pointer held in the swipe area, moving sideways
        Turning,   // waiting for the board's quarter turn to end
        Stuck,     // no move found or too many failed attempts
    };

    // Found in the scene on the first frame when not set.
    engine::Ref<Board> board;
    engine::Ref<ShapeTray> shapeTray;
    engine::Ref<BoardRotator> rotator;
    // The session driver, whose end-of-game confirmation the bot answers (none in bare scenes).
    engine::Ref<GameManager> gameManager;

    // Pointer moves between the pick-up and the drop point, and frames between two of them.
    int dragSteps = 6;
    int framesPerStep = 2;
    // Frames a dragged shape may take to catch up with the pointer before the bot lets go anyway.
    int maxCatchUpFrames = 600;
    // Frames of rest after a drop or a turn before the next choice (the score pass runs one frame
    // after a clear).
    int settleFrames = 2;
    // Failed attempts in a row after which the bot gives up.
    int maxFailedAttempts = 3;
    // Frames between two looks at the board while stuck.
    int stuckRetryFrames = 30;
    // Frames the bot looks at an open end-of-game confirmation before it declines (either answer ends
    // the game; the bot uses no boosters and no undo).
    int confirmationDelayFrames = 30;
    // Whether the bot turns the board when the best move needs it.
    bool allowTurns = true;

    // Raised after each shape the bot dropped and the board took.
    engine::Event<> OnMovePlaced;

    Phase CurrentPhase() const { return phase_; }
    bool IsStuck() const { return phase_ == Phase::Stuck; }
    // Shapes dropped and taken by the board, turns made, and attempts that failed.
    int MovesMade() const { return movesMade_; }
    int TurnsMade() const { return turnsMade_; }
    int FailedAttempts() const { return failedTotal_; }
    // Lets go of the pointer if the bot holds it and stops playing (the game ended or was cut short).
    void Stop();

    // The move being carried out (or last carried out).
    const std::optional<ChosenMove>& CurrentMove() const { return move_; }

    // An offered shape as the chooser sees it: its base cells and the block types of their stacks.
    static model::Footprint Footprint(const Shape& shape);

protected:
    void Start() override;
    void Update() override;

private:
    struct PointerPath {
        engine::Vec2 from;
        engine::Vec2 to;
        int step = 0;
        int frame = 0;
    };

    bool FindScene();
    // The tray and the board accept a new gesture: nothing dragged, turning, pending or blocked.
    bool AtRest() const;
    void Choose();
    bool BeginDrag(const ChosenMove& move);
    bool BeginSwipe(TurnDirection dir);
    void UpdateDrag();
    void UpdateRelease();
    void UpdateSwipe();
    void UpdateTurn();
    // Moves the pointer one step along the path; true once the end is reached.
    bool StepPath();
    void Fail();
    void Rest(int frames);
    // Presses and then releases the confirmation's "no" button while it is open and the bot is idle.
    void AnswerConfirmation();
    // Whether the tray's pick-up ray through this screen point would find a shape.
    bool PointHitsShape(engine::Vec2 screen) const;

    Phase phase_ = Phase::Waiting;
    std::optional<ChosenMove> move_;
    PointerPath path_;
    int waitFrames_ = 0;
    int phaseFrames_ = 0;
    int placedBefore_ = 0;
    int rotatedBefore_ = 0;
    int movesMade_ = 0;
    int turnsMade_ = 0;
    int failedInARow_ = 0;
    int failedTotal_ = 0;
    // A swipe did not turn the board: turns stay off until the next drop lands.
    bool turnsRefused_ = false;
    bool pressed_ = false;
    int confirmationFrames_ = 0;
    bool confirmationPressed_ = false;
};

} // namespace tessara
