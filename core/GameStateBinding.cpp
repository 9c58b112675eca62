/*
 * Translates between the live scene and SavedGame::GameState in both directions. Bind stores the
 * parts, subscribes to their events and then starts the saver, which works through the host
 * methods: Capture reads the scene into a state, while Resume and Undo write a state back. Tray,
 * booster and rotation events flow the other way, into the saver, and undos and boosters are also
 * counted in the GameRecordKeeper on the same object. Capture and Undo work with whatever parts
 * are present, but Resume restores nothing beyond the record without a board.
 */
#include "core/GameStateBinding.h"

#include "core/AcceleratorManager.h"
#include "core/BaseBooster.h"
#include "core/Board.h"
#include "core/BoardPainter.h"
#include "core/BoardTile.h"
#include "core/BoosterTray.h"
#include "core/GameRecordKeeper.h"
#include "core/ScoreManager.h"
#include "core/Shape.h"
#include "core/ShapeTray.h"
#include "engine/scene/GameObject.h"
#include "persistence/GameStateSaver.h"
#include "persistence/PlayerDataManager.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace tessara {

namespace {

// Gives each shape a heap copy of its own, so the tray's shapes share no storage with the saved
// state they came from.
std::vector<ShapeDataPtr> SharedCopies(const std::vector<ShapeData>& shapes) {
    std::vector<ShapeDataPtr> copies;
    copies.reserve(shapes.size());
    for (const ShapeData& shape : shapes)
        copies.push_back(std::make_shared<ShapeData>(shape));
    return copies;
}

} // namespace

GameStateBinding* GameStateBinding::Bind(GameStateSaver& saver, Board* board, ShapeTray* shapeTray,
                                         ScoreManager* scoreManager, BoosterTray* boosterTray) {
    GameStateBinding* binding = saver.gameObject().GetComponent<GameStateBinding>();
    if (!binding) binding = saver.gameObject().AddComponent<GameStateBinding>();
    binding->saver = &saver;
    binding->board = board;
    binding->shapeTray = shapeTray;
    binding->scoreManager = scoreManager;
    binding->boosterTray = boosterTray;
    // The record keeper has to be there before Init, because Resume and StartNewGame look it up
    // through RecordKeeper and skip the record when it is absent.
    if (!saver.gameObject().GetComponent<GameRecordKeeper>())
        saver.gameObject().AddComponent<GameRecordKeeper>();
    binding->Subscribe();
    saver.Init(binding);
    // A stored game that could not be restored leaves a fresh game without a start of its own.
    if (GameRecordKeeper* keeper = binding->RecordKeeper(); keeper && !keeper->HasStarted())
        keeper->BeginNewGame();
    return binding;
}

void GameStateBinding::Subscribe() {
    // A second Bind follows the new parts only.
    subscriptions_.clear();
    if (ShapeTray* tray = shapeTray.Get())
        subscriptions_.push_back(tray->OnShapeTrayChanged.Connect([this](Shape*) {
            if (GameStateSaver* keeper = saver.Get()) keeper->ReplaceCurrentState();
        }));
    if (BoosterTray* boosters = boosterTray.Get())
        subscriptions_.push_back(
            boosters->OnBoosterUsed.Connect([this](BaseBooster* booster) { OnBoosterUsed(booster); }));
    if (Board* b = board.Get())
        subscriptions_.push_back(b->OnBoardRotated.Connect([this](TurnDirection dir) {
            if (GameStateSaver* keeper = saver.Get()) keeper->OnBoardRotated(dir);
        }));
    // Undos are counted from the saver's own event, not from the booster tray's, where
    // OnBoosterUsed leaves them out.
    if (GameStateSaver* keeper = saver.Get())
        subscriptions_.push_back(keeper->OnUndo.Connect([this] {
            if (GameRecordKeeper* record = RecordKeeper()) record->CountUndo();
        }));
}

GameRecordKeeper* GameStateBinding::RecordKeeper() const {
    GameStateSaver* keeper = saver.Get();
    return keeper ? keeper->gameObject().GetComponent<GameRecordKeeper>() : nullptr;
}

void GameStateBinding::OnDestroy() {
    // The handlers capture this, so they are dropped before the component goes away.
    subscriptions_.clear();
    if (GameStateSaver* keeper = saver.Get()) keeper->ForgetHost(this);
}

void GameStateBinding::OnBoosterUsed(BaseBooster* booster) {
    GameStateSaver* keeper = saver.Get();
    // An undo brings back an earlier state, so it must neither be reported as a new move nor raise
    // the booster count.
    if (keeper && booster && booster->Type() != BoosterType::Undo) {
        keeper->ReplaceCurrentState();
        if (GameRecordKeeper* record = RecordKeeper()) record->CountBooster();
    }
}

// A part that is absent leaves its fields at their defaults, and empty shape slots are left out,
// so currentShapes holds just the shapes still to be placed.
SavedGame::GameState GameStateBinding::Capture() const {
    SavedGame::GameState state;
    if (Board* b = board.Get()) {
        state.boardData = SavedGame::BoardData(b->Size);
        for (int x = 0; x < b->Size; ++x)
            for (int y = 0; y < b->Size; ++y)
                if (BoardTile* tile = b->GetTileAt(x, y)) state.boardData.Set(x, y, tile->GetContentTypes());
        state.currentStreak = b->CurrentStreak();
    }
    if (ShapeTray* tray = shapeTray.Get())
        for (const ShapeDataPtr& shape : tray->GetCurrentShapesData())
            if (shape) state.currentShapes.push_back(*shape);
    if (BoosterTray* boosters = boosterTray.Get())
        for (auto [type, amount] : boosters->GetBoosterAmounts())
            state.boosterAmounts.push_back({type, amount});
    if (ScoreManager* score = scoreManager.Get()) {
        state.currentScore = score->CurrentScore();
        state.scoreStack = score->CurrentScoreStack();
        // A clear is scored one frame after it happened; the points already earned belong to the game.
        if (score->IsPlayingLineClearCoroutine() && score->LineClearAmount() > 0) {
            const int points = score->CalculateScore(score->LineClearAmount());
            // The sum is made in long long and capped at INT_MAX: 2147483600 plus 100 points is
            // stored as 2147483647 instead of overflowing. The score stack still receives the full
            // 100.
            state.currentScore =
                static_cast<int>(std::min<long long>(INT_MAX, 0LL + state.currentScore + points));
            state.scoreStack.push_back(points);
        }
    }
    return state;
}

int GameStateBinding::BoardSize() const {
    const Board* b = board.Get();
    return b ? b->Size : 0;
}

void GameStateBinding::Resume(const SavedGame::GameState& state) {
    // The record comes back first, even when there is no board to rebuild. This also marks the
    // keeper as started, which stops Bind from beginning a new game over the resumed one.
    if (GameRecordKeeper* record = RecordKeeper()) record->Resume();
    Board* b = board.Get();
    if (!b) return;
    for (int x = 0; x < b->Size; ++x)
        for (int y = 0; y < b->Size; ++y)
            BuildStack(x, y, state.boardData.At(x, y));

    if (ShapeTray* tray = shapeTray.Get())
        tray->OverrideCurrentShapes(SharedCopies(state.currentShapes), false);
    if (ScoreManager* score = scoreManager.Get()) {
        score->SetCurrentScore(state.currentScore, false);
        std::vector<int> stack = state.scoreStack;
        // A state with a score but no stack gets the whole score as a single entry: a score of 120
        // gives {120}. With a score of 0 the stack stays empty.
        if (stack.empty() && state.currentScore > 0) stack = {state.currentScore};
        score->SetCurrentScoreStack(std::move(stack));
    }
    b->SetCurrentStreak(state.currentStreak);
    ApplyBoosterAmounts(state, false);
    // Scanning comes last, when the board, the shapes and the booster amounts are all back in
    // place.
    ScanBoard();
}

// When boardFits is false the cells stay as they are, while the score, streak, shapes and boosters
// still go back. A null undone leaves the next refill alone.
void GameStateBinding::Undo(const SavedGame::GameState& previous, const SavedGame::GameState* undone,
                            bool boardFits) {
    Board* b = board.Get();
    if (ScoreManager* score = scoreManager.Get()) {
        // The scoring pass still pending for the undone move adds nothing.
        score->CancelPendingClear();
        score->SetCurrentScore(previous.currentScore, true);
    }
    if (b && boardFits) {
        // Cells that already hold the stored stack keep their blocks (and their animations).
        model::BoardGrid stored = b->Grid();
        for (int x = 0; x < b->Size; ++x)
            for (int y = 0; y < b->Size; ++y)
                if (b->GetTileAt(x, y)) stored.SetStack({x, y}, previous.boardData.At(x, y));
        BoardPainter::Show(*b, stored);
    }
    if (b) b->SetCurrentStreak(previous.currentStreak);
    if (ShapeTray* tray = shapeTray.Get()) {
        tray->OverrideCurrentShapes(SharedCopies(previous.currentShapes), true);
        // The refill after the last restored shape offers what the undone move's refill offered.
        if (previous.currentShapes.size() == 1 && undone)
            tray->OverrideNextShapes(SharedCopies(undone->currentShapes));
    }
    ApplyBoosterAmounts(previous, true);
}

void GameStateBinding::StartNewGame() {
    GameRecordKeeper* record = RecordKeeper();
    // This must precede MarkAccelerated, since BeginNewGame replaces the whole record and would
    // wipe the head start.
    if (record) record->BeginNewGame();
    if (!AcceleratorManager::UseAccelerator()) return;
    const int headStart = AcceleratorManager::GetAcceleratedScore(PlayerDataManager::HighScore());
    SetAcceleratedScore(headStart);
    AcceleratorManager::AcceleratorUsed();
    if (record) record->MarkAccelerated(headStart);
}

void GameStateBinding::SetAcceleratedScore(int score) {
    if (ScoreManager* s = scoreManager.Get()) s->SetAcceleratedScore(score);
}

void GameStateBinding::ScanBoard() {
    if (ShapeTray* tray = shapeTray.Get()) tray->ScanBoard();
}

// Dereferences the board without a check, so the caller must know it is there; Resume returns
// early when it isn't.
void GameStateBinding::BuildStack(int x, int y, const std::vector<model::BlockType>& types) {
    BoardPainter::BuildStack(*board.Get(), x, y, types);
}

// Resume passes false and writes each stored amount as it is. Undo passes true, which skips
// amounts that haven't changed and may also reset a cooldown.
void GameStateBinding::ApplyBoosterAmounts(const SavedGame::GameState& state, bool resetCooldowns) {
    BoosterTray* boosters = boosterTray.Get();
    if (!boosters) return;
    // Taken once before the loop, so the comparisons use the amounts from before the restore.
    const std::vector<std::pair<BoosterType, int>> live = boosters->GetBoosterAmounts();
    for (const SavedGame::BoosterData& stored : state.boosterAmounts) {
        if (resetCooldowns) {
            auto it = std::find_if(live.begin(), live.end(),
                                   [&](const auto& e) { return e.first == stored.boosterType; });
            // With a live amount of 0 and a stored 1, the cooldown is reset and the amount set to
            // 1. Going from 2 to 3 sets the amount alone, and 2 to 2 does nothing.
            if (it != live.end() && it->second == stored.amount) continue;
            // Undoing a move that used the booster's last use gives the booster back ready to use.
            if (it != live.end() && it->second == 0) boosters->ResetBoosterCooldown(stored.boosterType);
        }
        boosters->OverrideBoosterAmount(stored.boosterType, stored.amount);
    }
    // Runs once after the loop, when the amounts it has to judge are final.
    boosters->CheckBoosterActive();
}

} // namespace tessara
