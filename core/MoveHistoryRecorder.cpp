/*
 * Builds the move history out of events from the board, the trays and the saver, and writes it as
 * JSON text to the settings store. Start runs Begin, which picks the stored history or a fresh one
 * and then subscribes. A drop takes two events: the placed event fills pendingPlacement_ with what
 * was offered and where it went, and the next tray change adds the resulting board and appends the
 * record. Turns, boosters and undos are appended in one step. Save writes only what history_
 * holds, so a placement still pending is not in the text.
 */
#include "core/MoveHistoryRecorder.h"

#include "core/BaseBooster.h"
#include "core/Board.h"
#include "core/BoosterTray.h"
#include "core/Shape.h"
#include "core/ShapeTray.h"
#include "core/model/BoardDigest.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "persistence/GameStateSaver.h"

#include <utility>

namespace tessara {

namespace {

engine::SettingsStore& Store() {
    return engine::Engine::Instance().settings();
}

} // namespace

void MoveHistoryRecorder::Start() {
    Begin();
}

void MoveHistoryRecorder::Update() {
    if (const GameStateSaver* keeper = saver.Get()) saveBlocked_ = keeper->saveBlocked;
}

// Takes effect once: begun_ stops a repeated call. A call made without a board leaves begun_
// false, so a later call can still begin.
void MoveHistoryRecorder::Begin() {
    Board* b = board.Get();
    if (!b || begun_) return;
    // Must be set before the Save below, which writes nothing while begun_ is false.
    begun_ = true;
    const model::BoardGrid& live = b->Grid();
    engine::SettingsStore& store = Store();
    // Only a resumed game continues a stored history, and only one that ends where the game stands.
    const bool resumed = store.HasKey(GameStateSaver::gameStateKey);
    // Stays empty when no game was resumed, no history is stored, the text does not parse or its
    // final board differs from the live one. Each of these cases leads to a fresh history that
    // starts at the live board.
    std::optional<SavedGame::MoveHistory> stored;
    if (resumed && store.HasKey(SavedGame::MoveHistory::Key)) {
        std::string error;
        stored = SavedGame::ParseMoveHistory(store.GetString(SavedGame::MoveHistory::Key), &error);
        if (!stored)
            engine::Log::Warning("The saved move history is unreadable (" + error +
                                 "); the replay begins with the resumed board");
        else if (model::Digest(stored->Final()) != model::Digest(live)) {
            engine::Log::Warning("The saved move history does not end on the resumed board; the replay "
                                 "begins with the resumed board");
            stored.reset();
        }
    }
    if (stored) {
        history_ = std::move(*stored);
    } else {
        history_ = {};
        history_.start = live;
        // Replaces the rejected or outdated text under the key at once, unless the saver is
        // blocked. An accepted history needs no write here, since the store already holds it.
        Save();
    }
    Subscribe();
}

void MoveHistoryRecorder::Subscribe() {
    subscriptions_.clear();
    if (Board* b = board.Get()) {
        subscriptions_.push_back(b->OnShapePlaced.Connect([this](Shape* shape) { OnShapePlaced(shape); }));
        subscriptions_.push_back(b->OnBoardRotated.Connect(
            [this](TurnDirection dir) { OnTurn(dir == TurnDirection::Left ? 1 : -1); }));
    }
    if (ShapeTray* tray = shapeTray.Get())
        subscriptions_.push_back(tray->OnShapeTrayChanged.Connect([this](Shape*) { OnTrayChanged(); }));
    if (BoosterTray* boosters = boosterTray.Get())
        subscriptions_.push_back(boosters->OnBoosterUsed.Connect([this](BaseBooster* booster) {
            // The undo is recorded once it has been applied (the saver's OnUndo).
            if (!booster || booster->Type() == BoosterType::Undo || !board.Get()) return;
            SavedGame::MoveRecord record;
            record.kind = SavedGame::MoveKind::Other;
            record.after = board.Get()->Grid();
            Append(std::move(record));
        }));
    if (GameStateSaver* keeper = saver.Get())
        subscriptions_.push_back(keeper->OnUndo.Connect([this] {
            if (!board.Get()) return;
            // An undo that arrives between a drop and its tray change discards the waiting
            // placement, so the next tray change cannot append it after the undo.
            pendingPlacement_.reset();
            SavedGame::MoveRecord record;
            record.kind = SavedGame::MoveKind::Undo;
            record.after = board.Get()->Grid();
            Append(std::move(record));
        }));
    engine::Engine& running = engine::Engine::Instance();
    subscriptions_.push_back(running.OnPauseChanged.Connect([this](bool paused) {
        if (paused) Save();
    }));
    subscriptions_.push_back(running.OnQuitting.Connect([this] { Save(); }));
}

void MoveHistoryRecorder::OnShapePlaced(Shape* shape) {
    ShapeTray* tray = shapeTray.Get();
    if (!shape || !tray) return;
    SavedGame::MoveRecord record;
    record.kind = SavedGame::MoveKind::Place;
    // The dropped shape is still in the tray: the tray takes it away after the drop.
    for (int i = 0; i < tray->ShapeCount(); ++i) {
        Shape* offered = tray->GetShapeAt(i);
        if (!offered) continue;
        // The index counts only the shapes present, not the tray slots: with slot 0 empty and
        // shapes in slots 1 and 2, dropping the one in slot 2 gives index 1.
        if (offered == shape) record.shapeIndex = static_cast<int>(record.offered.size());
        record.offered.push_back(offered->Footprint());
    }
    // The dropped shape was not found in the tray, so it is added as the last offer: with two
    // others offered, it becomes index 2.
    if (record.shapeIndex < 0) {
        record.shapeIndex = static_cast<int>(record.offered.size());
        record.offered.push_back(shape->Footprint());
    }
    record.cell = board.Get()->LastPlacement();
    pendingPlacement_ = std::move(record);
}

void MoveHistoryRecorder::OnTrayChanged() {
    Board* b = board.Get();
    if (!b) return;
    // The placement has settled: its lines are cleared and its bombs have gone off. A tray change
    // without a drop (a shape thrown away with the developer keys) is recorded as what it did.
    SavedGame::MoveRecord record;
    if (pendingPlacement_)
        record = std::move(*pendingPlacement_);
    else
        record.kind = SavedGame::MoveKind::Other;
    // A moved-from optional still holds a value; without this reset the next tray change would
    // append the emptied placement again.
    pendingPlacement_.reset();
    record.after = b->Grid();
    Append(std::move(record));
}

// The sign carries the direction: 1 is a left turn and -1 a right turn, as Subscribe passes them.
void MoveHistoryRecorder::OnTurn(int turn) {
    Board* b = board.Get();
    if (!b) return;
    SavedGame::MoveRecord record;
    record.kind = SavedGame::MoveKind::Turn;
    record.turn = turn;
    // The board reports the turn just before its cells are remapped.
    record.after = b->Grid().Turned(turn > 0 ? TurnDirection::Left : TurnDirection::Right);
    Append(std::move(record));
}

void MoveHistoryRecorder::Append(SavedGame::MoveRecord record) {
    // At the limit new records are dropped and the earliest moves stay, so the start board and the
    // records after it remain one unbroken sequence.
    if (history_.moves.size() >= SavedGame::MoveHistory::MaxMoves) return;
    history_.moves.push_back(std::move(record));
}

void MoveHistoryRecorder::Save() const {
    const GameStateSaver* keeper = saver.Get();
    // A living saver is asked directly, because the copy made in Update can be a frame old; the
    // copy counts only once the saver is gone.
    if (!begun_ || (keeper ? keeper->saveBlocked : saveBlocked_)) return;
    Store().SetString(SavedGame::MoveHistory::Key, SavedGame::ToJsonText(history_));
}

void MoveHistoryRecorder::OnDestroy() {
    // Save reaches the settings through the engine instance, so it is skipped when the engine has
    // already gone.
    if (engine::Engine::Exists()) Save();
    subscriptions_.clear();
}

} // namespace tessara
