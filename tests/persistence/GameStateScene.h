#pragma once
// A headless gameplay scene for the saved-game tests and the soak run: a camera, the board, the shape
// factory and tray, the score manager, the booster bar and the saved-state keeper, initialised in the
// session driver's order, on a settings store in a temporary folder. StartGame again makes a new
// engine on the same store: the player closed the app and opened it again. Moves go through the real
// pointer path (pick up, drag over a cell, let go) with a drag speed high enough to arrive at once.

#include "engine/PlatformTempFolder.h"

#include "core/BaseBooster.h"
#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/BoosterModels.h"
#include "core/BoosterTray.h"
#include "core/GameRandom.h"
#include "core/GameStateBinding.h"
#include "core/ScoreManager.h"
#include "core/Shape.h"
#include "core/ShapeFactory.h"
#include "core/ShapeTray.h"
#include "core/StageData.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "persistence/BoosterDataController.h"
#include "persistence/GameStateSaver.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"
#include "scenes/SceneLook.h"

#include <optional>
#include <string>
#include <vector>

namespace tessara::testing {

class GameStateScene {
public:
    static constexpr float Frame = 1.0f / 60;

    engine::testing::TempFolder dataFolder;
    std::optional<engine::Engine> engine;
    std::optional<engine::ScriptedInput> input;
    Board* board = nullptr;
    ShapeFactory* factory = nullptr;
    ShapeTray* tray = nullptr;
    ScoreManager* score = nullptr;
    BoosterTray* boosters = nullptr;
    GameStateSaver* saver = nullptr;
    engine::Vec2 pointer{};

    ~GameStateScene() { StopGame(); }

    void StopGame() {
        board = nullptr;
        factory = nullptr;
        tray = nullptr;
        score = nullptr;
        boosters = nullptr;
        saver = nullptr;
        input.reset();
        engine.reset();
        PlayerDataManager::ResetForTests();
        BoosterDataController::ResetForTests();
        HardCurrencyManager::ResetForTests();
    }

    // A new engine on the same store and a new scene; `beforeSaver` runs once the objects exist and
    // before the saver's Init (the place where a test stores data for the saver to find).
    template <class Fn>
    void StartGame(Fn&& beforeSaver, int boardSize = 8) {
        StopGame();
        engine::EngineConfig config;
        config.dataDir = dataFolder.path().string();
        config.assetsDir = TESSARA_SOURCE_ASSETS;
        engine.emplace(config);
        input.emplace(engine->input());
        RegisterTileTemplates(engine->resources());
        RegisterBoosterTemplates(engine->resources());
        engine::Camera* camera = CreateMainCamera();

        auto* boardObject = engine::GameObject::Create("Board");
        boardObject->transform().SetPosition({0, 7.5f, 0});
        boardObject->transform().SetLocalEulerAngles(BoardTiltEuler);
        board = boardObject->AddComponent<Board>();
        board->Size = boardSize;

        factory = engine::GameObject::Create("ShapeFactory")->AddComponent<ShapeFactory>();
        factory->board = board;
        StageData::StageConfig stage;
        stage.minDifficulty = 1;
        stage.maxDifficulty = 6;
        stage.topTileTypesChance = {{TileContent::TileType::Regular, 6}, {TileContent::TileType::Bomb, 1}};
        factory->SetDifficultyConfig(stage);

        score = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        score->board = board;

        auto* trayObject = engine::GameObject::Create("ShapeTray");
        trayObject->transform().SetPosition(
            {0, -10, camera->transform().position().z + ShapeTray::DragDepth - 1});
        tray = trayObject->AddComponent<ShapeTray>();
        tray->board = board;
        tray->factory = factory;
        tray->trayLength = 14;
        tray->shapeDragSpeed = 100000;

        auto* boosterObject = engine::GameObject::Create("BoosterTray");
        boosterObject->transform().SetPosition({0, -13, 0});
        boosters = boosterObject->AddComponent<BoosterTray>();

        saver = engine::GameObject::Create("GameStateSaver")->AddComponent<GameStateSaver>();
        beforeSaver();

        board->Init();
        boosters->Init(board);
        GameStateBinding::Bind(*saver, board, tray, score, boosters);
        tray->Init();
        score->Init();
        Frames(1);
    }
    void StartGame(int boardSize = 8) {
        StartGame([] {}, boardSize);
    }

    engine::SettingsStore& Settings() { return engine->settings(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->Step(Frame);
    }

    // The first (shape, cell) that fits, scanning shapes in tray order and cells row by row; with
    // `skip` > 0 the skip-th later fit is taken instead, so seeded games spread over the board.
    bool FindMove(int& shapeIndex, GridCoord& cell, int skip = 0) const {
        std::vector<std::pair<int, GridCoord>> fits;
        for (int i = 0; i < tray->ShapeCount(); ++i)
            if (Shape* shape = tray->GetShapeAt(i))
                for (int y = 0; y < board->Size; ++y)
                    for (int x = 0; x < board->Size; ++x)
                        if (board->CanPlaceShapeAt(*shape, {x, y})) fits.push_back({i, {x, y}});
        if (fits.empty()) return false;
        const auto& chosen = fits[static_cast<std::size_t>(skip) % fits.size()];
        shapeIndex = chosen.first;
        cell = chosen.second;
        return true;
    }

    // One whole move through the pointer; false when the shape could not be picked up or dropped.
    bool DropOn(int index, GridCoord cell) {
        std::optional<engine::Vec2> at = tray->ShapeScreenPosition(index);
        if (!at) return false;
        const int placedBefore = board->NumberOfShapesPlaced();
        pointer = *at;
        input->Press(pointer);
        Frames(1);
        std::optional<engine::Vec2> target = tray->PointerPositionForCell(index, cell);
        if (!tray->IsDraggingShape() || !target) return false;
        pointer = *target;
        input->Move(pointer);
        if (!engine->StepUntil([this] { return tray->HasDraggedShapeArrived(); }, 120, Frame)) return false;
        input->Release(pointer);
        // The clear is scored one frame after the drop.
        Frames(2);
        return board->NumberOfShapesPlaced() == placedBefore + 1;
    }

    // Plays the move FindMove chooses; false when none fits.
    bool PlayMove(int skip = 0) {
        int index = 0;
        GridCoord cell;
        return FindMove(index, cell, skip) && DropOn(index, cell);
    }

    // Turns the board a quarter and waits until the turn has ended.
    void Turn(TurnDirection dir) {
        board->Rotate(dir);
        engine->StepUntil([this] { return !board->IsRotating(); }, 600, Frame);
    }

    // The blocks standing on the board, counted cell by cell.
    int BlocksOnBoard() const {
        int blocks = 0;
        for (int x = 0; x < board->Size; ++x)
            for (int y = 0; y < board->Size; ++y)
                if (BoardTile* tile = board->GetTileAt(x, y)) blocks += tile->StackSize();
        return blocks;
    }

    // The live game as the saver would store it, and the same without the score history (an undo
    // puts its own entry on the history, so only the rest must come back exactly).
    std::string Digest() const { return SavedGame::ToJsonText(saver->GetCurrentGameState()); }
    static std::string PlayDigest(GameStateSaver::GameState state) {
        state.scoreStack.clear();
        state.gameOver = false;
        return SavedGame::ToJsonText(state);
    }
    std::string PlayDigest() const { return PlayDigest(saver->GetCurrentGameState()); }
};

} // namespace tessara::testing
