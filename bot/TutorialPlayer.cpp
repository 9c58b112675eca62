/*
 * Polls the tutorial's current step and answers it with scripted pointer or key input. Play hands
 * the step to Act, which picks a handler by the step's dynamic type; the handlers turn trays,
 * board and rotator into screen points and pass them to Tap or Drag. A handler that cannot act yet
 * simply returns, and the loop comes back to the same step later. pressed_ and pointer_ record a
 * held pointer, so that Stop can release it from outside the routines.
 */
#include "bot/TutorialPlayer.h"

#include "bot/SwipePath.h"
#include "core/BaseBooster.h"
#include "core/Board.h"
#include "core/BoardRotator.h"
#include "core/BoardTile.h"
#include "core/BoosterTray.h"
#include "core/Shape.h"
#include "core/ShapeTray.h"
#include "ui/tutorial/BaseBoosterPlaceStep.h"
#include "ui/tutorial/ScreenStep.h"
#include "ui/tutorial/ShapePlaceStep.h"
#include "ui/tutorial/SwipeStep.h"
#include "ui/tutorial/TestStep.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/UndoUseStep.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace tessara {

namespace {

engine::ScriptedInput Pointer() {
    return engine::ScriptedInput(engine::Engine::Instance().input());
}

// The cell the shape goes to: the step's target when the shape fits there, else the first cell it fits.
std::optional<GridCoord> CellFor(const Board& board, const Shape& shape, const BoardTile* target) {
    if (target && board.CanPlaceShapeAt(shape, {target->xPos, target->yPos}))
        return GridCoord{target->xPos, target->yPos};
    // The scan goes row by row with x running fastest, so (3, 0) is tried before (0, 1). With no
    // result PlaceShape makes no drag.
    for (int y = 0; y < board.Size; ++y)
        for (int x = 0; x < board.Size; ++x)
            if (board.CanPlaceShapeAt(shape, {x, y})) return GridCoord{x, y};
    return std::nullopt;
}

} // namespace

void TutorialPlayer::Start() {
    engine::World& world = engine::Engine::Instance().world();
    // References set beforehand are kept. The lookups must come before Play starts, because Play
    // ends for good when it finds no tutorial.
    if (!tutorial) tutorial = world.FindObjectOfType<TutorialManager>();
    if (!board) board = world.FindObjectOfType<Board>();
    if (!shapeTray) shapeTray = world.FindObjectOfType<ShapeTray>();
    if (!boosterTray) boosterTray = world.FindObjectOfType<BoosterTray>();
    if (!rotator) rotator = world.FindObjectOfType<BoardRotator>();
    StartRoutine(Play());
}

void TutorialPlayer::Stop() {
    // The routines end first, so none can press or move again. A Drag cut short never reaches its
    // own release, so the pointer is let go here at its last recorded position.
    StopAllRoutines();
    if (pressed_) Pointer().Release(pointer_);
    pressed_ = false;
}

engine::Routine TutorialPlayer::Play() {
    // Only compared by address, never followed. It makes the reading pause and the step count
    // happen once per step, while retries of the same step act without the pause.
    const BaseTutorialStep* seen = nullptr;
    while (true) {
        // Waiting at the top gives the `continue` below a frame to pass; without it the loop would
        // spin inside a single frame when there is no step to act on.
        co_await engine::NextFrame();
        const TutorialManager* t = tutorial.Get();
        if (!t) co_return;
        BaseTutorialStep* step = t->CurrentStep();
        if (!step || step->IsEnding()) continue;
        if (step != seen) {
            seen = step;
            ++steps_;
            co_await engine::WaitForSeconds(readSeconds);
        }
        co_await Act(*step);
        // Let the step take the action in (a drill's plunge, a turn) before looking again.
        for (int i = 0; i < 10; ++i)
            co_await engine::NextFrame();
    }
}

// The first matching type wins. A step of a type not listed gets no action, and Play just looks
// again.
engine::Routine TutorialPlayer::Act(BaseTutorialStep& step) {
    if (auto* place = dynamic_cast<ShapePlaceStep*>(&step)) {
        co_await PlaceShape(*place);
    } else if (auto* booster = dynamic_cast<BaseBoosterPlaceStep*>(&step)) {
        co_await UseBooster(*booster);
    } else if (auto* swipe = dynamic_cast<SwipeStep*>(&step)) {
        co_await Turn(*swipe);
    } else if (dynamic_cast<UndoUseStep*>(&step)) {
        const BoosterTray* boosters = boosterTray.Get();
        if (std::optional<engine::Vec2> at =
                boosters ? boosters->BoosterScreenPosition(BoosterType::Undo) : std::nullopt)
            co_await Tap(*at);
    } else if (auto* screen = dynamic_cast<ScreenStep*>(&step)) {
        const engine::Button* play = screen->playButton.Get();
        const auto* rect = play ? play->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        // A button that is not active in the scene yet is left alone until a later pass.
        if (rect && play->gameObject().activeInHierarchy()) co_await Tap(rect->ScreenRect().center());
    } else if (dynamic_cast<TestStep*>(&step)) {
        // Counted here because a key press does not go through Tap or Drag, which count their own
        // actions.
        ++actions_;
        engine::ScriptedInput(engine::Engine::Instance().input()).KeyPress(engine::KeyFromChar('q'));
    }
}

engine::Routine TutorialPlayer::PlaceShape(ShapePlaceStep& step) {
    ShapeTray* tray = shapeTray.Get();
    const Board* b = board.Get();
    if (!tray || !b || !tray->gameObject().activeInHierarchy() || tray->ShapeCount() == 0 ||
        tray->IsInputBlocked())
        co_return;
    // Just the shape at index 0 is played; the same index is used below for its screen position
    // and for the pointer position over the cell.
    const Shape* shape = tray->GetShapeAt(0);
    std::optional<GridCoord> cell = shape ? CellFor(*b, *shape, step.targetTile.Get()) : std::nullopt;
    std::optional<engine::Vec2> from = tray->ShapeScreenPosition(0);
    std::optional<engine::Vec2> to = cell ? tray->PointerPositionForCell(0, *cell) : std::nullopt;
    if (from && to) co_await Drag(*from, *to, &TutorialPlayer::ShapeArrived);
}

engine::Routine TutorialPlayer::UseBooster(BaseBoosterPlaceStep& step) {
    const BoosterTray* boosters = boosterTray.Get();
    const BoardTile* tile = step.targetTile.Get();
    if (!boosters || !tile) co_return;
    std::optional<engine::Vec2> from = boosters->BoosterScreenPosition(step.Kind());
    std::optional<engine::Vec2> to = boosters->PointerPositionForTile(*tile);
    if (!from || !to) co_return;
    co_await Drag(*from, *to, &TutorialPlayer::BoosterArrived);
    // A booster in use plays its effect before the step hears of it.
    co_await engine::WaitUntil([this, kind = step.Kind()] {
        const BoosterTray* live = boosterTray.Get();
        const BaseBooster* booster = live ? live->GetBooster(kind) : nullptr;
        return !booster || !booster->IsActivating();
    });
}

engine::Routine TutorialPlayer::Turn(SwipeStep& step) {
    const Board* b = board.Get();
    const BoardRotator* turner = rotator.Get();
    if (!b || !turner || b->IsRotating()) co_return;
    // A Right turn adds one quarter; three Right turns are one Left turn.
    const int needed = ((step.targetRotation - b->CurrentRotation()) % 4 + 4) % 4;
    if (needed == 0) co_return;
    // A difference of 2 swipes Right once; the next pass then finds 1 and swipes Right again.
    const TurnDirection dir = needed == 3 ? TurnDirection::Left : TurnDirection::Right;
    std::optional<SwipePath> path =
        FindSwipePath(*turner, *b, dir, dragSteps, [](engine::Vec2) { return false; });
    if (!path) co_return;
    co_await Drag(path->from, path->to, &TutorialPlayer::Nothing);
    ++turns_;
    // Holds the routine until the board is at rest, or gone, so that the next pass works from a
    // finished rotation.
    co_await engine::WaitUntil([this] {
        const Board* live = board.Get();
        return !live || !live->IsRotating();
    });
}

engine::Routine TutorialPlayer::Tap(engine::Vec2 at) {
    ++actions_;
    pointer_ = at;
    Pointer().Press(at);
    pressed_ = true;
    // Press and release fall on different frames, so the press lasts at least one frame; the wait
    // at the end separates the release from whatever follows.
    co_await engine::NextFrame();
    Pointer().Release(at);
    pressed_ = false;
    co_await engine::NextFrame();
}

engine::Routine TutorialPlayer::Drag(engine::Vec2 from, engine::Vec2 to,
                                     bool (TutorialPlayer::*arrived)() const) {
    ++actions_;
    pointer_ = from;
    Pointer().Press(from);
    pressed_ = true;
    co_await engine::NextFrame();
    // Starts at 1 because the press was already made at `from`. With 6 steps the first move covers
    // a sixth of the way and the last has t = 1; at 2 frames a step the moves take 12 frames.
    for (int i = 1; i <= dragSteps; ++i) {
        pointer_ = LerpPoint(from, to, static_cast<float>(i) / static_cast<float>(dragSteps));
        Pointer().Move(pointer_);
        for (int f = 0; f < framesPerStep; ++f)
            co_await engine::NextFrame();
    }
    // The pointer stays down while the piece catches up. The frame limit ends the wait for a piece
    // that never arrives, and the pointer is then released anyway.
    for (int f = 0; f < maxCatchUpFrames && !(this->*arrived)(); ++f)
        co_await engine::NextFrame();
    Pointer().Release(pointer_);
    pressed_ = false;
    co_await engine::NextFrame();
}

// Nothing picked up counts as arrived: there is nothing to wait for.
bool TutorialPlayer::ShapeArrived() const {
    const ShapeTray* tray = shapeTray.Get();
    return !tray || !tray->IsDraggingShape() || tray->HasDraggedShapeArrived();
}

bool TutorialPlayer::BoosterArrived() const {
    // As with shapes, no booster in hand counts as arrived, so Drag lets go without waiting.
    const BoosterTray* boosters = boosterTray.Get();
    return !boosters || !boosters->DraggingBooster() || boosters->HasDraggedBoosterArrived();
}

} // namespace tessara
