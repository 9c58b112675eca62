#pragma once
// The real gameplay scene, headless, played through scripted pointer input: press on a tray shape,
// move until its origin cell hangs over a board cell, release. Also stacks blocks on the board and
// replaces the offered shapes, and collects the session's bus messages.

#include "scenes/SceneRegistry.h"

#include "core/BaseBooster.h"
#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/BoosterTray.h"
#include "core/ScoreManager.h"
#include "core/ShapeTray.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"
#include "infra/EventAggregator.h"
#include "infra/IHandle.h"
#include "infra/Messages.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"
#include "progression/StyleManager.h"
#include "ui/GameManager.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessara::testing {

// Counts the messages of one type published while it exists.
template <class T>
class MessageCounter : public Events::IHandle<T> {
public:
    MessageCounter() { Events::EventAggregator::Subscribe(this); }
    ~MessageCounter() override { Events::EventAggregator::Unsubscribe(this); }
    void Handle(const T&) override { ++count; }
    int count = 0;
};

class GameplaySceneTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        return config;
    }

    GameplaySceneTest() : GameplaySceneTest(Config()) {}
    explicit GameplaySceneTest(const engine::EngineConfig& config) : engine(config) {}

    engine::Engine engine;
    engine::ScriptedInput input{engine.input()};
    GameManager* manager = nullptr;
    Board* board = nullptr;
    ShapeTray* tray = nullptr;
    ScoreManager* score = nullptr;
    BoosterTray* boosters = nullptr;
    engine::Vec2 pointer{};

    // These scenes are normal games: the player has been through the tutorial (a tutorial test clears it).
    bool pastTutorial = true;

    void SetUp() override {
        PlayerDataManager::ResetForTests();
        StyleManager::ResetForTests();
        HardCurrencyManager::ResetForTests();
        if (pastTutorial) PlayerDataManager::SetTutorialCompleted();
    }

    // Loads the scene; its first frame (the driver's wiring) is left to the test.
    void LoadScene() {
        RegisterScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadSceneNow(GameplaySceneName));
        manager = engine.world().FindObjectOfType<GameManager>();
        board = engine.world().FindObjectOfType<Board>();
        tray = engine.world().FindObjectOfType<ShapeTray>();
        score = engine.world().FindObjectOfType<ScoreManager>();
        boosters = engine.world().FindObjectOfType<BoosterTray>();
        ASSERT_TRUE(manager && board && tray && score && boosters);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(Frame);
    }

    void Stack(int x, int y, int height = 1) {
        for (int i = 0; i < height; ++i) {
            engine::GameObject* object = engine.resources().Instantiate(TilePaths::Regular);
            board->AddTileContentAt(x, y, object->GetComponent<TileContent>());
        }
    }

    // Height-1 stacks on every cell except the listed ones.
    void FillAllBut(const std::vector<GridCoord>& free) {
        for (int x = 0; x < board->Size; ++x)
            for (int y = 0; y < board->Size; ++y) {
                bool keep = false;
                for (GridCoord c : free)
                    keep = keep || c == GridCoord{x, y};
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

    // The drill and the detonator have no uses left, so no booster can help any more.
    void SpendBoosters() {
        boosters->OverrideBoosterAmount(BoosterType::Drill, 0);
        boosters->OverrideBoosterAmount(BoosterType::Detonator, 0);
    }

    // Drags the booster from the bar onto a board cell and lets go there.
    bool DropBoosterOn(BoosterType type, GridCoord cell) {
        std::optional<engine::Vec2> at = boosters->BoosterScreenPosition(type);
        if (!at) return false;
        input.Press(*at);
        Frames(1);
        std::optional<engine::Vec2> over =
            boosters->PointerPositionForTile(*board->GetTileAt(cell.x, cell.y));
        if (!over) return false;
        input.Move(*over);
        if (!engine.StepUntil([this] { return boosters->HasDraggedBoosterArrived(); }, 600, Frame))
            return false;
        input.Release(*over);
        Frames(1);
        return true;
    }

    // The tray offers exactly these shapes from now on.
    void Offer(const std::vector<ShapeDataPtr>& shapes) { tray->OverrideCurrentShapes(shapes, true); }

    // The whole move through the pointer: pick up, hold over the cell until the shape arrives, let go.
    bool DropOn(int index, GridCoord cell) {
        std::optional<engine::Vec2> at = tray->ShapeScreenPosition(index);
        if (!at) return false;
        pointer = *at;
        input.Press(pointer);
        Frames(1);
        if (!tray->IsDraggingShape()) return false;
        std::optional<engine::Vec2> target = tray->PointerPositionForCell(index, cell);
        if (!target) return false;
        pointer = *target;
        input.Move(pointer);
        if (!engine.StepUntil([this] { return tray->HasDraggedShapeArrived(); }, 600, Frame)) return false;
        input.Release(pointer);
        Frames(1);
        return true;
    }
};

} // namespace tessara::testing
