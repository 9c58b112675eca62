#pragma once
// A headless gameplay corner for booster tests: a camera, a tilted board of side 8, the booster bar
// under it and scripted pointer input, on a settings store in a temporary folder so that a second
// game (a new engine on the same store) sees the cooldowns the first one started. "Now" is injected.

#include "core/BaseBooster.h"
#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/BoosterModels.h"
#include "core/BoosterTray.h"
#include "core/Shape.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"
#include "engine/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "persistence/BoosterDataController.h"
#include "persistence/PlayerDataManager.h"
#include "scenes/SceneLook.h"

#include "engine/PlatformTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace tessara::testing {

class BoosterScene : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;

    engine::testing::TempFolder dataFolder;
    std::optional<engine::Engine> engine;
    std::optional<engine::ScriptedInput> input;
    engine::DateTime now{2026, 3, 1, 12, 0, 0};
    engine::GameObject* game = nullptr;
    Board* board = nullptr;
    BoosterTray* tray = nullptr;
    // The bar's templates when not the default three.
    std::vector<std::string> barTemplates;

    void SetUp() override { StartGame(); }
    void TearDown() override { StopGame(); }

    void StopGame() {
        tray = nullptr;
        board = nullptr;
        game = nullptr;
        input.reset();
        engine.reset();
        PlayerDataManager::ResetForTests();
        BoosterDataController::ResetForTests();
    }

    // A new engine on the same settings store, with a new scene: the next game. `beforeTray` runs
    // after the board exists and before the bar is created.
    template <class Fn>
    void StartGame(Fn&& beforeTray) {
        StopGame();
        engine::EngineConfig config;
        config.dataDir = dataFolder.path().string();
        config.assetsDir = TESSARA_SOURCE_ASSETS;
        engine.emplace(config);
        engine->clock().SetOverride([this] { return now; });
        RegisterTileTemplates(engine->resources());
        RegisterBoosterTemplates(engine->resources());
        CreateMainCamera();

        game = engine::GameObject::Create("Game");
        auto* boardObject = engine::GameObject::Create("Board", &game->transform());
        boardObject->transform().SetPosition({0, 7.5f, 0});
        boardObject->transform().SetLocalEulerAngles(BoardTiltEuler);
        board = boardObject->AddComponent<Board>();
        board->Init();
        beforeTray();

        auto* trayObject = engine::GameObject::Create("BoosterTray", &game->transform());
        trayObject->transform().SetPosition({0, -13, 0});
        tray = trayObject->AddComponent<BoosterTray>();
        if (!barTemplates.empty()) tray->availableBoosters = barTemplates;
        tray->Init(board);
        input.emplace(engine->input());
        Step();
    }
    void StartGame() {
        StartGame([] {});
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Step(Frame);
    }
    void Advance(double seconds) { engine->Advance(seconds, Frame); }

    BoardTile* Tile(int x, int y) const { return board->GetTileAt(x, y); }

    // Stacks `height` blocks on cell (x, y), the top one a bomb when asked.
    void Stack(int x, int y, int height, bool bombOnTop = false) {
        for (int i = 0; i < height; ++i) {
            const bool bomb = bombOnTop && i == height - 1;
            engine::GameObject* object =
                engine->resources().Instantiate(bomb ? TilePaths::Bomb : TilePaths::Regular);
            board->AddTileContentAt(x, y, object->GetComponent<TileContent>());
        }
    }

    // Places a one-cell shape of one bomb block on cell (x, y) the way the shape tray drops it.
    void PlaceBombShape(int x, int y) {
        auto data = std::make_shared<ShapeData>();
        data->name = "Bomb";
        data->baseCoordinates.push_back({0, 0});
        data->AddSpecialTile({0, 0}, TileContent::TileType::Bomb);
        Shape* shape = engine::GameObject::Create("Shape")->AddComponent<Shape>();
        shape->Init(data, {TilePaths::Bomb}, board);
        Tile(x, y)->PlaceShape(shape);
    }

    BaseBooster* Booster(BoosterType type) const { return tray->GetBooster(type); }

    // Presses on the booster, then moves the pointer to `pointer` and holds it there until the model
    // has caught up with it.
    void PickUpAndDrag(BoosterType type, engine::Vec2 pointer) {
        input->Press(*tray->BoosterScreenPosition(type));
        Step();
        input->Move(pointer);
        ASSERT_TRUE(engine->StepUntil([this] { return tray->HasDraggedBoosterArrived(); }, 600, Frame));
    }
    engine::Vec2 Over(int x, int y) const { return *tray->PointerPositionForTile(*Tile(x, y)); }
    void ReleaseAt(engine::Vec2 pointer) {
        input->Release(pointer);
        Step();
    }
    void Tap(BoosterType type) {
        const engine::Vec2 at = *tray->BoosterScreenPosition(type);
        input->Press(at);
        Step();
        ReleaseAt(at);
    }

    // Whether every renderer of the booster's model has the greyed material colour.
    static bool LooksGrey(const BaseBooster& booster) {
        for (const engine::RendererComponent* renderer : booster.GraphicRenderers()) {
            const engine::Color c = renderer->color;
            if (c.r != BaseBooster::InactiveColor.r || c.g != BaseBooster::InactiveColor.g ||
                c.b != BaseBooster::InactiveColor.b)
                return false;
        }
        return !booster.GraphicRenderers().empty();
    }
};

} // namespace tessara::testing
