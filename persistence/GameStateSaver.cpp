#include "persistence/GameStateSaver.h"

#include "core/AcceleratorManager.h"
#include "core/BaseBooster.h"
#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/BoosterTray.h"
#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "core/Shape.h"
#include "core/ShapeTray.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/model/QuarterTurn.h"
#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"
#include "ui/UndoReminderPopup.h"

#include <climits>
#include <memory>
#include <utility>

namespace tessara {

namespace {

constexpr const char* kSizeMismatch = "Saved data doesn't match current board size! Deleting corrupted data";

// The block template of each stored type (the "TileContents" folder).
const char* TemplateOf(TileContent::TileType type) {
    return type == TileContent::TileType::Bomb ? TilePaths::Bomb : TilePaths::Regular;
}

std::vector<ShapeDataPtr> SharedCopies(const std::vector<ShapeData>& shapes) {
    std::vector<ShapeDataPtr> copies;
    copies.reserve(shapes.size());
    for (const ShapeData& shape : shapes)
        copies.push_back(std::make_shared<ShapeData>(shape));
    return copies;
}

engine::SettingsStore& Store() {
    return engine::Engine::Instance().settings();
}

} // namespace

void GameStateSaver::Init(Board* boardRef, ShapeTray* trayRef, ScoreManager* scoreRef,
                          BoosterTray* boostersRef) {
    // A second Init follows the new objects only.
    subscriptions_.clear();
    board = boardRef;
    shapeTray = trayRef;
    scoreManager = scoreRef;
    boosterTray = boostersRef;

    if (shapeTray)
        subscriptions_.push_back(
            shapeTray->OnShapeTrayChanged.Connect([this](Shape*) { ReplaceCurrentState(); }));
    if (boosterTray)
        subscriptions_.push_back(
            boosterTray->OnBoosterUsed.Connect([this](BaseBooster* booster) { OnBoosterUsed(booster); }));
    if (board)
        subscriptions_.push_back(
            board->OnBoardRotated.Connect([this](TurnDirection dir) { OnBoardRotated(dir); }));

    // The engine's pause and quit reach the saver even while its object is hidden (a popup hides the
    // game), which the component hooks would not.
    engine::Engine& running = engine::Engine::Instance();
    subscriptions_.push_back(running.OnPauseChanged.Connect([this](bool paused) {
        // Only on the pause itself, not on the resume.
        if (paused) SaveIfAllowed();
    }));
    subscriptions_.push_back(running.OnQuitting.Connect([this] { SaveIfAllowed(); }));

    engine::DataFolder& files = engine::Engine::Instance().files();
    if (files.Exists(gameStatePath))
        ImportLegacyFile();
    else if (Store().HasKey(gameStateKey))
        RestoreStoredState();
    else if (AcceleratorManager::UseAccelerator())
        ApplyAcceleratedStart();
    currentGameState = GetCurrentGameState();
    StartMoveWriter();
}

void GameStateSaver::StartMoveWriter() {
    moveWriter_.reset();
    moveWriter_ = RunningGameWriter::Start(Store(), _undoStack);
}

void GameStateSaver::WaitForMoveWrites() {
    if (moveWriter_) moveWriter_->Drain(Store());
}

bool GameStateSaver::ImportLegacyFile() {
    engine::DataFolder& files = engine::Engine::Instance().files();
    std::optional<std::string> text = files.ReadText(gameStatePath);
    files.Delete(gameStatePath);
    std::string error;
    std::optional<GameState> state = text ? SavedGame::ParseGameState(*text, &error) : std::nullopt;
    if (!state) {
        engine::Log::Warning("The old saved game file is unreadable (" + (text ? error : "cannot be read") +
                             "); starting a fresh game");
        return false;
    }
    if (state->currentScore > legacyScoreLimit) {
        engine::Log::Warning("The old saved game file holds a score above " +
                             std::to_string(legacyScoreLimit) + "; it is ignored");
        return false;
    }
    if (state->scoreStack.empty()) state->scoreStack = {state->currentScore};
    Store().SetString(gameStateKey, *text);
    return LoadState(state, std::nullopt);
}

bool GameStateSaver::RestoreStoredState() {
    const std::string text = Store().GetString(gameStateKey);
    std::optional<GameState> state;
    const Board* live = board.Get();
    const std::size_t longest =
        SavedGame::Limits::MaxGameStateText(live ? live->Size : SavedGame::Limits::MaxBoardSize);
    if (text.size() > longest) {
        // Refused on its length alone: no game on this board can be that long, and reading it would
        // cost memory in proportion.
        engine::Log::Warning("The saved game is unreadable (its text of " + std::to_string(text.size()) +
                             " bytes is longer than the " + std::to_string(longest) +
                             " a game on this board can take); starting a fresh game");
    } else if (!text.empty()) {
        std::string error;
        state = SavedGame::ParseGameState(text, &error);
        if (!state)
            engine::Log::Warning("The saved game is unreadable (" + error + "); starting a fresh game");
    }
    std::optional<UndoStack> undo;
    const std::string undoText = Store().GetString(undoStackKey);
    if (state && !undoText.empty()) {
        std::string error;
        undo = SavedGame::ParseUndoStack(undoText, &error);
        if (!undo)
            engine::Log::Warning("The saved undo history is unreadable (" + error +
                                 "); the game resumes without undo");
    }
    return LoadState(state, std::move(undo));
}

void GameStateSaver::ApplyAcceleratedStart() {
    if (ScoreManager* score = scoreManager.Get())
        score->SetAcceleratedScore(AcceleratorManager::GetAcceleratedScore(PlayerDataManager::HighScore()));
    AcceleratorManager::AcceleratorUsed();
}

void GameStateSaver::Start() {
    // Every object of the scene exists now (the tray has filled): the current game is the live one.
    currentGameState = GetCurrentGameState();
}

GameStateSaver::GameState GameStateSaver::GetCurrentGameState() const {
    GameState state;
    if (Board* b = board.Get()) {
        state.boardData = BoardData(b->Size);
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
            state.currentScore =
                static_cast<int>(std::min<long long>(INT_MAX, 0LL + state.currentScore + points));
            state.scoreStack.push_back(points);
        }
    }
    state.gameOver = gameOverFlag;
    return state;
}

bool GameStateSaver::FitsBoard(const GameState& state) const {
    const Board* b = board.Get();
    // Every column list must match too: a stored row of another length cannot be read cell by cell.
    if (!b || state.boardData.Size() != b->Size || !state.boardData.IsSquare()) {
        engine::Log::Warning(kSizeMismatch);
        return false;
    }
    return true;
}

bool GameStateSaver::LoadState(const std::optional<GameState>& gameState,
                               std::optional<UndoStack> undoStack) {
    if (!gameState || gameState->gameOver || !FitsBoard(*gameState)) {
        ClearState();
        return false;
    }
    Board& b = *board.Get();
    for (int x = 0; x < b.Size; ++x)
        for (int y = 0; y < b.Size; ++y)
            BuildStack(x, y, gameState->boardData.At(x, y));

    if (ShapeTray* tray = shapeTray.Get())
        tray->OverrideCurrentShapes(SharedCopies(gameState->currentShapes), false);
    if (ScoreManager* score = scoreManager.Get()) {
        score->SetCurrentScore(gameState->currentScore, false);
        std::vector<int> stack = gameState->scoreStack;
        if (stack.empty() && gameState->currentScore > 0) stack = {gameState->currentScore};
        score->SetCurrentScoreStack(std::move(stack));
    }
    b.SetCurrentStreak(gameState->currentStreak);

    // Each stored snapshot of the history must fit the board as well, or undoing would break it.
    if (undoStack)
        for (const GameState& state : undoStack->states)
            if (state.boardData.Size() != b.Size || !state.boardData.IsSquare()) {
                engine::Log::Warning(
                    "The saved undo history does not match the board; the game resumes without undo");
                undoStack.reset();
                break;
            }
    _undoStack = std::move(undoStack);

    ApplyBoosterAmounts(*gameState, false);
    if (ShapeTray* tray = shapeTray.Get()) tray->ScanBoard();
    engine::Engine::Instance().resources().UnloadUnusedAssets();
    return true;
}

void GameStateSaver::BuildStack(int x, int y, const std::vector<TileContent::TileType>& types) {
    Board& b = *board.Get();
    if (!b.GetTileAt(x, y)) return; // a hole of the board holds nothing
    engine::Resources& resources = engine::Engine::Instance().resources();
    for (std::size_t layer = 0; layer < types.size(); ++layer) {
        engine::GameObject* object = resources.Instantiate(TemplateOf(types[layer]));
        TileContent* block = object ? object->GetComponent<TileContent>() : nullptr;
        if (!block) {
            if (object) engine::GameObject::Destroy(object);
            continue;
        }
        block->TweenColor(b.GetColorByLayer(static_cast<int>(layer)), 0);
        b.AddTileContentAt(x, y, block);
    }
}

void GameStateSaver::ApplyBoosterAmounts(const GameState& state, bool resetCooldowns) {
    BoosterTray* boosters = boosterTray.Get();
    if (!boosters) return;
    const std::vector<std::pair<BoosterType, int>> live = boosters->GetBoosterAmounts();
    for (const BoosterData& stored : state.boosterAmounts) {
        if (resetCooldowns) {
            auto it = std::find_if(live.begin(), live.end(),
                                   [&](const auto& e) { return e.first == stored.boosterType; });
            if (it != live.end() && it->second == stored.amount) continue;
            // Undoing a move that used the booster's last use gives the booster back ready to use.
            if (it != live.end() && it->second == 0) boosters->ResetBoosterCooldown(stored.boosterType);
        }
        boosters->OverrideBoosterAmount(stored.boosterType, stored.amount);
    }
    boosters->CheckBoosterActive();
}

void GameStateSaver::ReplaceCurrentState() {
    if (!_undoStack) _undoStack.emplace();
    if (currentGameState) _undoStack->Push(std::move(*currentGameState));
    currentGameState = GetCurrentGameState();
    if (moveWriter_ && !saveBlocked && !_undoStack->Empty())
        moveWriter_->Pushed(_undoStack->states.back(), *currentGameState);
}

void GameStateSaver::OnBoosterUsed(BaseBooster* booster) {
    if (booster && booster->Type() != BoosterType::Undo) ReplaceCurrentState();
}

GameStateSaver::BoardData GameStateSaver::RotateBoardData(const BoardData& data, TurnDirection dir) {
    if (!data.IsSquare()) return data;
    BoardData turned(data.Size());
    model::ForEachTurnedCell(dir, data.Size(), [&](GridCoord to, GridCoord from) {
        turned.Set(to.x, to.y, data.At(from.x, from.y));
    });
    return turned;
}

void GameStateSaver::OnBoardRotated(TurnDirection dir) {
    if (!currentGameState) return;
    currentGameState->boardData = RotateBoardData(currentGameState->boardData, dir);
    if (_undoStack)
        _undoStack->TurnBoards([dir](const BoardData& data) { return RotateBoardData(data, dir); });
    if (moveWriter_ && !saveBlocked) moveWriter_->Rotated(dir, *currentGameState);
}

void GameStateSaver::SaveState() {
    engine::SettingsStore& store = Store();
    // The writer's last texts are older than these: it must not write after them.
    WaitForMoveWrites();
    store.SetString(gameStateKey, SavedGame::ToJsonText(GetCurrentGameState()));
    // The history's text is kept with it: only the snapshots since the last save are encoded now.
    store.SetString(undoStackKey, _undoStack ? _undoStack->JsonText() : std::string());
    store.Flush();
}

void GameStateSaver::ClearState() {
    engine::SettingsStore& store = Store();
    // Nothing of this game may be written after its keys are gone, and the keys the writer stored
    // must be known here to be deleted.
    if (moveWriter_) {
        moveWriter_->Drain(store);
        moveWriter_.reset();
    }
    if (store.HasKey(gameStateKey)) store.DeleteKey(gameStateKey);
    if (store.HasKey(undoStackKey)) store.DeleteKey(undoStackKey);
}

void GameStateSaver::SaveIfAllowed() {
    if (!saveBlocked) SaveState();
}

void GameStateSaver::Accelerate(int score) {
    if (ScoreManager* s = scoreManager.Get()) s->SetAcceleratedScore(score);
}

void GameStateSaver::Undo() {
    if (!HasAvailableUndo()) return;
    if (services.isTutorial && services.isTutorial()) {
        ExecuteUndo(true);
        return;
    }
    if (HardCurrencyManager::Amount() <= 0) {
        const bool adReady = services.interstitialReady && services.interstitialReady();
        if (!adReady) {
            if (services.showShop)
                services.showShop();
            else if (GameManager* manager = GameManager::Instance())
                manager->ShowShopScreen();
            return;
        }
        if (services.showInterstitial) services.showInterstitial();
        HardCurrencyManager::SetAmount(1);
    }
    OpenUndoReminder();
}

void GameStateSaver::OpenUndoReminder() {
    engine::Ref<GameStateSaver> self(this);
    auto answer = [self](bool ok) {
        if (GameStateSaver* saver = self.Get()) saver->ExecuteUndo(ok);
    };
    if (services.showUndoReminder)
        services.showUndoReminder(answer);
    else if (GameManager* manager = GameManager::Instance())
        manager->ShowUndoReminder(answer);
    else
        UndoReminderPopup::Show(&transform(), answer);
}

void GameStateSaver::ExecuteUndo(bool flag) {
    ShapeTray* tray = shapeTray.Get();
    Board* b = board.Get();
    if (!flag || !HasAvailableUndo() || !b) {
        if (tray) tray->ScanBoard();
        return;
    }
    const bool tutorial = services.isTutorial && services.isTutorial();
    if (!tutorial && !HardCurrencyManager::TrySpend(1)) {
        engine::Log::Warning("Undo needs one energy and none is left; nothing was undone");
        if (tray) tray->ScanBoard();
        return;
    }
    GameState previous = _undoStack->Pop();
    if (ScoreManager* score = scoreManager.Get()) {
        score->CancelPendingClear();
        score->SetCurrentScore(previous.currentScore, true);
    }

    if (FitsBoard(previous)) {
        for (int x = 0; x < b->Size; ++x)
            for (int y = 0; y < b->Size; ++y) {
                BoardTile* tile = b->GetTileAt(x, y);
                if (!tile) continue;
                const std::vector<TileContent::TileType>& stored = previous.boardData.At(x, y);
                // Cells that already hold the stored stack keep their blocks (and their animations).
                if (tile->GetContentTypes() == stored) continue;
                for (TileContent* block : tile->RemoveAllContent()) {
                    block->gameObject().SetActive(false);
                    engine::GameObject::Destroy(&block->gameObject());
                }
                BuildStack(x, y, stored);
            }
    }
    b->SetCurrentStreak(previous.currentStreak);
    if (tray) {
        tray->OverrideCurrentShapes(SharedCopies(previous.currentShapes), true);
        // The refill after the last restored shape offers what the undone move's refill offered.
        if (previous.currentShapes.size() == 1 && currentGameState)
            tray->OverrideNextShapes(SharedCopies(currentGameState->currentShapes));
    }
    ApplyBoosterAmounts(previous, true);
    currentGameState = std::move(previous);
    if (moveWriter_ && !saveBlocked) moveWriter_->Popped(*currentGameState);
    OnUndo.Invoke();
}

void GameStateSaver::OnDestroy() {
    // The last moves reach the file, and the store's memory, before the next scene reads them.
    if (moveWriter_ && engine::Engine::Exists()) moveWriter_->Drain(Store());
    moveWriter_.reset();
}

} // namespace tessara
