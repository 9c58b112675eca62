/*
 * Plays the game by itself with scripted pointer input, one phase at a time. Each update either
 * counts down a rest or advances the current phase by one frame. From rest it asks the chooser for
 * a move, then either drags a shape to its cell or swipes to turn the board. Success is judged
 * afterwards by comparing the board's placement and rotation counters with values saved when the
 * gesture began. Both outcomes go through a short rest back to choosing, and repeated failures or
 * having no move lead to a longer one.
 */
#include "bot/AutoPlayer.h"
#include "bot/SwipePath.h"

#include "core/BaseInput.h"
#include "core/Board.h"
#include "core/BoardRotator.h"
#include "core/BoardTile.h"
#include "core/Shape.h"
#include "core/ShapeTray.h"
#include "engine/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/GameManager.h"
#include "ui/YesNoPopup.h"

#include <algorithm>
#include <cmath>

namespace tessara {

namespace {

engine::ScriptedInput Pointer() {
    return engine::ScriptedInput(engine::Engine::Instance().input());
}

} // namespace

model::Footprint AutoPlayer::Footprint(const Shape& shape) {
    return shape.Footprint();
}

void AutoPlayer::Start() {
    FindScene();
}

// Looks up only the references that are still empty, so ones set beforehand are kept. The board
// and tray are required; without a rotator the bot plays without turns, and without a game manager
// it answers no confirmation.
bool AutoPlayer::FindScene() {
    const engine::World& world = engine::Engine::Instance().world();
    if (!board) board = world.FindObjectOfType<Board>();
    if (!shapeTray) shapeTray = world.FindObjectOfType<ShapeTray>();
    if (!rotator) rotator = world.FindObjectOfType<BoardRotator>();
    if (!gameManager) gameManager = world.FindObjectOfType<GameManager>();
    return board && shapeTray;
}

void AutoPlayer::Update() {
    if (!FindScene()) return;
    // Rest frames return before phaseFrames_ advances. Rest(2) therefore skips two updates, and
    // the third one acts with phaseFrames_ at 1.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    ++phaseFrames_;
    switch (phase_) {
    case Phase::Waiting:
    case Phase::Stuck:
        if (AtRest())
            Choose();
        else
            AnswerConfirmation();
        break;
    case Phase::Dragging:
        UpdateDrag();
        break;
    case Phase::Releasing:
        UpdateRelease();
        break;
    case Phase::Swiping:
        UpdateSwipe();
        break;
    case Phase::Turning:
        UpdateTurn();
        break;
    }
}

// Dereferences the tray and the board, so it may be called only after FindScene() has returned
// true.
bool AutoPlayer::AtRest() const {
    const ShapeTray& tray = *shapeTray;
    return tray.IsInit() && !tray.IsDraggingShape() && !tray.IsScanPending() && !tray.IsInputBlocked() &&
           tray.ShapeCount() > 0 && !board->IsRotating();
}

void AutoPlayer::Rest(int frames) {
    waitFrames_ = std::max(frames, 0);
    phaseFrames_ = 0;
}

void AutoPlayer::Choose() {
    const ShapeTray& tray = *shapeTray;
    std::vector<model::Footprint> shapes;
    std::vector<int> trayIndex;
    for (int i = 0; i < tray.ShapeCount(); ++i) {
        const Shape* shape = tray.GetShapeAt(i);
        // Skipped slots make the chooser's indices differ from the tray's. With slots 0 and 2
        // usable, trayIndex is {0, 2}, and the chooser's shape 1 is mapped back to slot 2 below.
        if (!shape || shape->IsDestroyPending()) continue;
        shapes.push_back(Footprint(*shape));
        trayIndex.push_back(i);
    }
    MoveChooser chooser;
    const BoardRotator* turner = rotator.Get();
    chooser.allowTurns = allowTurns && !turnsRefused_ && turner && turner->screenSwipeArea;
    move_ = chooser.Choose(board->Grid(), shapes);
    if (!move_) {
        phase_ = Phase::Stuck;
        Rest(stuckRetryFrames);
        return;
    }
    move_->shapeIndex = trayIndex[static_cast<std::size_t>(move_->shapeIndex)];
    // Only the first turn is carried out. Once it ends, the phase returns to Waiting and the move
    // is chosen afresh on the turned board.
    if (std::optional<TurnDirection> turn = move_->FirstTurn()) {
        if (!BeginSwipe(*turn)) {
            // No usable swipe path on this screen: play without turning until a drop lands.
            turnsRefused_ = true;
            Fail();
        }
        return;
    }
    if (!BeginDrag(*move_)) Fail();
}

bool AutoPlayer::BeginDrag(const ChosenMove& move) {
    const ShapeTray& tray = *shapeTray;
    std::optional<engine::Vec2> from = tray.ShapeScreenPosition(move.shapeIndex);
    std::optional<engine::Vec2> to = tray.PointerPositionForCell(move.shapeIndex, move.cell);
    // Both points are checked before the press, so a failure here leaves no pointer held.
    if (!from || !to) return false;
    Pointer().Press(*from);
    pressed_ = true;
    path_ = {*from, *to, 0, 0};
    // Baseline for UpdateRelease(), which counts the drop as landed only if the number has risen
    // above it.
    placedBefore_ = board->NumberOfShapesPlaced();
    phase_ = Phase::Dragging;
    phaseFrames_ = 0;
    return true;
}

bool AutoPlayer::PointHitsShape(engine::Vec2 screen) const {
    const engine::Camera* camera = shapeTray->camera ? shapeTray->camera.Get() : engine::Camera::main();
    if (!camera) return false;
    engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    // The mask has every layer bit set except the ignored one, so objects on that layer cannot
    // block or satisfy the test.
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(ray, engine::Physics2D::Infinity, ~(1 << ShapeTray::IgnoredLayer));
    return hit && hit.gameObject()->GetComponent<Shape>() != nullptr;
}

bool AutoPlayer::BeginSwipe(TurnDirection dir) {
    const BoardRotator* turner = rotator.Get();
    if (!turner) return false;
    // The path must not cross a shape, or the tray would pick it up.
    std::optional<SwipePath> swipe = FindSwipePath(
        *turner, *board, dir, dragSteps, [this](engine::Vec2 point) { return PointHitsShape(point); });
    if (!swipe) return false;
    Pointer().Press(swipe->from);
    pressed_ = true;
    path_ = {swipe->from, swipe->to, 0, 0};
    rotatedBefore_ = board->NumberOfTimesRotated();
    phase_ = Phase::Swiping;
    phaseFrames_ = 0;
    return true;
}

// Must be called once per frame. With 6 steps of 2 frames the pointer moves on calls 2, 4 and so
// on up to 12, at 1/6, 2/6 up to 6/6 of the way; later calls return true without moving it.
bool AutoPlayer::StepPath() {
    const int steps = std::max(dragSteps, 1);
    if (path_.step >= steps) return true;
    if (++path_.frame < std::max(framesPerStep, 1)) return false;
    path_.frame = 0;
    ++path_.step;
    Pointer().Move(
        LerpPoint(path_.from, path_.to, static_cast<float>(path_.step) / static_cast<float>(steps)));
    return path_.step >= steps;
}

void AutoPlayer::UpdateDrag() {
    // The press reaches the tray at the start of the next frame; by the third frame it has answered.
    if (phaseFrames_ >= 3 && !shapeTray->IsDraggingShape()) {
        Fail();
        return;
    }
    // With the default 6 steps of 2 frames this is 12: the last move falls on frame 12, arrival
    // counts from frame 14, and the shape is let go at frame 612 at the latest.
    const int pathFrames = std::max(dragSteps, 1) * std::max(framesPerStep, 1);
    if (!StepPath()) return;
    // The tray's arrival flag refers to the target it last saw, so it is trusted only once the final
    // pointer move has reached the tray.
    const bool settled = phaseFrames_ >= pathFrames + 2;
    const bool arrived = settled && shapeTray->HasDraggedShapeArrived();
    if (!arrived && phaseFrames_ < pathFrames + maxCatchUpFrames) return;
    Pointer().Release(path_.to);
    pressed_ = false;
    phase_ = Phase::Releasing;
    phaseFrames_ = 0;
}

void AutoPlayer::UpdateRelease() {
    if (phaseFrames_ < 2) return;
    if (shapeTray->IsDraggingShape()) {
        // The tray holds on to the drag while its input is blocked; give it a while, then try again.
        if (phaseFrames_ > maxCatchUpFrames) Fail();
        return;
    }
    if (board->NumberOfShapesPlaced() <= placedBefore_) {
        Fail();
        return;
    }
    ++movesMade_;
    failedInARow_ = 0;
    turnsRefused_ = false;
    phase_ = Phase::Waiting;
    Rest(settleFrames);
    // Raised last, so a listener sees the updated counters and may call Stop() without its phase
    // being overwritten here.
    OnMovePlaced.Invoke();
}

void AutoPlayer::UpdateSwipe() {
    if (!StepPath()) return;
    Pointer().Release(path_.to);
    pressed_ = false;
    phase_ = Phase::Turning;
    phaseFrames_ = 0;
}

void AutoPlayer::UpdateTurn() {
    const bool turned = board->NumberOfTimesRotated() > rotatedBefore_;
    if (turned && !board->IsRotating()) {
        ++turnsMade_;
        phase_ = Phase::Waiting;
        Rest(settleFrames);
        return;
    }
    // The rotator answers within a frame or two of the last move; a board that did not start turning
    // refuses turns (blocked), and a turn never lasts longer than its animation.
    const int turnLimit = static_cast<int>(board->rotateSpeed * 60) + 120;
    // The limit reads rotateSpeed as seconds at 60 frames each, plus 120 spare frames: 0.5 gives
    // 30 + 120 = 150.
    if ((!turned && phaseFrames_ > 10) || phaseFrames_ > turnLimit) {
        // A turn that began but overran its limit still counts as a failed attempt, yet leaves
        // turning allowed.
        turnsRefused_ = !turned;
        Fail();
    }
}

void AutoPlayer::AnswerConfirmation() {
    const GameManager* driver = gameManager.Get();
    const YesNoPopup* popup = driver ? driver->ConfirmationEndInstance() : nullptr;
    const engine::Button* no = popup ? popup->noButton.Get() : nullptr;
    const engine::RectTransform* area = no ? no->GetComponent<engine::RectTransform>() : nullptr;
    if (!area) {
        // Starting again from zero gives the next confirmation its full delay.
        confirmationFrames_ = 0;
        return;
    }
    // The confirmation opens when no shape fits, with the tray blocked: a click is all that is left.
    const engine::Vec2 at = area->ScreenRect().center();
    // Press and release happen on separate calls. With a delay of 30, the 30th call presses and
    // the 31st releases.
    if (confirmationPressed_) {
        Pointer().Release(at);
        confirmationPressed_ = false;
        confirmationFrames_ = 0;
    } else if (++confirmationFrames_ >= confirmationDelayFrames) {
        Pointer().Press(at);
        confirmationPressed_ = true;
    }
}

// The confirmation press and the gesture press are tracked by separate flags, so each is released
// on its own before the component is disabled.
void AutoPlayer::Stop() {
    if (confirmationPressed_) {
        Pointer().Release(engine::Engine::Instance().input().mousePosition());
        confirmationPressed_ = false;
    }
    if (pressed_) {
        Pointer().Release(path_.to);
        pressed_ = false;
    }
    phase_ = Phase::Waiting;
    SetEnabled(false);
}

void AutoPlayer::Fail() {
    if (pressed_) {
        Pointer().Release(path_.to);
        pressed_ = false;
    }
    ++failedTotal_;
    // With a limit of 3, two failures each lead to a short rest and the third to Stuck. The streak
    // is cleared there, so the bot gets three fresh attempts after the longer rest, while
    // failedTotal_ keeps counting.
    if (++failedInARow_ >= maxFailedAttempts) {
        failedInARow_ = 0;
        phase_ = Phase::Stuck;
        Rest(stuckRetryFrames);
        return;
    }
    phase_ = Phase::Waiting;
    Rest(settleFrames);
}

} // namespace tessara
