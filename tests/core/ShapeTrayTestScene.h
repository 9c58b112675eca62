#pragma once
// A minimal gameplay scene for the tray and rotator tests: a headless engine, a main camera, a tilted
// board, a shape factory and a shape tray, played through scripted pointer input the way a player (or
// the autoplay bot) plays: press on a shape, move over a cell, release.

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/Shape.h"
#include "core/ShapeFactory.h"
#include "core/ShapeTray.h"
#include "core/StageData.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace tessara::testing {

class TrayScene {
public:
    // The isometric tilt of the board and of the shapes beside it, as the game shows them.
    static constexpr engine::Vec3 Tilt{52, 0, 45};
    static constexpr float Frame = 1.0f / 60;

    explicit TrayScene(int width = 1080, int height = 1920)
        : engine_(std::make_unique<engine::Engine>(Config(width, height))), input(engine_->input()) {
        RegisterTileTemplates(engine_->resources());
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->transform().SetPosition({0, 0, -50});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->isMainCamera = true;
        camera->orthographicSize = 19;
    }

    engine::Engine& engine() { return *engine_; }

    // A board of size x size cells above the tray, tilted like the game's, in test colours.
    void BuildBoard(int size) {
        engine::GameObject* object = engine::GameObject::Create("Board");
        object->transform().SetPosition({0, 7.5f, 0});
        object->transform().SetLocalEulerAngles(Tilt);
        board = object->AddComponent<Board>();
        board->Size = size;
        board->Init();
        board->ApplyColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, {0.2f, 0.2f, 0.2f, 1},
                           {0.8f, 0.8f, 0.8f, 1});
    }

    // Puts `height` regular blocks on cell (x, y).
    void Stack(int x, int y, int height = 1) {
        for (int i = 0; i < height; ++i) {
            engine::GameObject* object = engine_->resources().Instantiate(TilePaths::Regular);
            board->AddTileContentAt(x, y, object->GetComponent<TileContent>());
        }
    }

    // Fills every cell of the board except the listed ones.
    void FillAllBut(const std::vector<GridCoord>& free) {
        for (int x = 0; x < board->Size; ++x)
            for (int y = 0; y < board->Size; ++y) {
                bool keep = false;
                for (GridCoord c : free)
                    keep = keep || (c.x == x && c.y == y);
                if (!keep) Stack(x, y);
            }
    }

    static ShapeDataPtr Def(const std::string& name, std::vector<GridCoord> cells) {
        auto data = std::make_shared<ShapeData>();
        data->name = name;
        data->baseDifficulty = static_cast<int>(cells.size());
        data->appearanceRate = 1;
        data->baseCoordinates = std::move(cells);
        return data;
    }
    static ShapeDataPtr Dot() { return Def("Dot", {{0, 0}}); }
    static ShapeDataPtr Domino() { return Def("Domino", {{0, 0}, {1, 0}}); }
    static ShapeDataPtr Bar3() { return Def("Bar3", {{0, 0}, {1, 0}, {2, 0}}); }

    // Creates the factory and the tray below the board, queues `offers` as the first shapes and
    // initialises the tray. The tray sits just behind the point a dragged shape follows, so a drag
    // moves the shape across the screen rather than towards the camera.
    void StartTray(const std::vector<ShapeDataPtr>& offers, int slots = 3) {
        factory = engine::GameObject::Create("ShapeFactory")->AddComponent<ShapeFactory>();
        factory->board = board;
        StageData::StageConfig stage;
        stage.topTileTypesChance = {{TileContent::TileType::Regular, 1}};
        factory->SetDifficultyConfig(stage);

        engine::GameObject* object = engine::GameObject::Create("ShapeTray");
        object->transform().SetPosition({0, -10, -50 + ShapeTray::DragDepth - 1});
        tray = object->AddComponent<ShapeTray>();
        tray->board = board;
        tray->factory = factory;
        tray->numberOfShapes = slots;
        tray->trayLength = 14;
        tray->OverrideNextShapes(offers);
        tray->Init();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->Step(Frame);
    }

    // Presses on the shape at `index` and holds; true when the tray picked it up.
    bool PickUp(int index) {
        std::optional<engine::Vec2> at = tray->ShapeScreenPosition(index);
        if (!at) return false;
        pointer = *at;
        input.Press(pointer);
        Frames(1);
        return tray->IsDraggingShape();
    }

    // Picks up the shape at `index` and holds it until its origin cell hangs over `cell`.
    bool DragOver(int index, GridCoord cell) {
        if (!PickUp(index)) return false;
        std::optional<engine::Vec2> target = tray->PointerPositionForCell(index, cell);
        if (!target) return false;
        pointer = *target;
        input.Move(pointer);
        return engine_->StepUntil([this] { return tray->HasDraggedShapeArrived(); }, 600, Frame);
    }

    void Release() {
        input.Release(pointer);
        Frames(1);
    }

    // The whole move: pick up, drag over the cell, let go.
    bool DropOn(int index, GridCoord cell) {
        if (!DragOver(index, cell)) return false;
        Release();
        return true;
    }

private:
    static engine::EngineConfig Config(int width, int height) {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.width = width;
        config.height = height;
        return config;
    }

    std::unique_ptr<engine::Engine> engine_;

public:
    engine::ScriptedInput input;
    engine::Camera* camera = nullptr;
    Board* board = nullptr;
    ShapeFactory* factory = nullptr;
    ShapeTray* tray = nullptr;
    // Where the scripted pointer is, in screen pixels.
    engine::Vec2 pointer{};
};

} // namespace tessara::testing
