#pragma once
// A headless engine with the tile templates registered, a board on it, and helpers to stack blocks,
// build shapes and watch the bus. Shared by the board, line-clear and bomb tests.

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/BombTile.h"
#include "core/Shape.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "infra/EventAggregator.h"
#include "infra/IHandle.h"
#include "infra/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace tessara::testing {

// Collects every message of one type while it exists.
template <class T>
class MessageLog : public Events::IHandle<T> {
public:
    MessageLog() { Events::EventAggregator::Subscribe(this); }
    ~MessageLog() override { Events::EventAggregator::Unsubscribe(this); }
    void Handle(const T& message) override { received.push_back(message); }
    std::vector<T> received;
};

// One base cell of a test shape and the height of its stack; `bombOnTop` makes its top block a bomb.
struct CellSpec {
    GridCoord cell;
    int height = 1;
    bool bombOnTop = false;
};

inline engine::EngineConfig HeadlessConfig() {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    return config;
}

// Distinct, easy to tell apart layer colours.
inline std::vector<engine::Color> TestLayerColors() {
    return {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
}
inline ::testing::AssertionResult ColorNear(engine::Color actual, engine::Color expected) {
    const float eps = 1e-4f;
    if (std::abs(actual.r - expected.r) < eps && std::abs(actual.g - expected.g) < eps &&
        std::abs(actual.b - expected.b) < eps && std::abs(actual.a - expected.a) < eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ", " << actual.a << ") is not (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

inline constexpr engine::Color TestPlate1{0.2f, 0.2f, 0.2f, 1};
inline constexpr engine::Color TestPlate2{0.8f, 0.8f, 0.8f, 1};

class BoardFixture : public ::testing::Test {
protected:
    engine::Engine engine{HeadlessConfig()};
    Board* board = nullptr;

    // With testColors the board takes the test colours instead of the selected style's.
    void BuildBoard(int size, std::optional<BoolGrid> shapeMask = std::nullopt, bool testColors = true) {
        RegisterTileTemplates(engine.resources());
        board = engine::GameObject::Create("Board")->AddComponent<Board>();
        board->Size = size;
        board->boardShape = std::move(shapeMask);
        board->Init();
        if (testColors) board->ApplyColors(TestLayerColors(), TestPlate1, TestPlate2);
    }

    TileContent* NewBlock(TileContent::TileType type = TileContent::TileType::Regular) {
        const char* path = type == TileContent::TileType::Bomb ? TilePaths::Bomb : TilePaths::Regular;
        engine::GameObject* object = engine.resources().Instantiate(path);
        return object ? object->GetComponent<TileContent>() : nullptr;
    }

    // Stacks `height` blocks on cell (x, y), block by block, the top one a bomb when asked.
    void Stack(int x, int y, int height, bool bombOnTop = false) {
        for (int i = 0; i < height; ++i) {
            const bool bomb = bombOnTop && i == height - 1;
            TileContent* block =
                NewBlock(bomb ? TileContent::TileType::Bomb : TileContent::TileType::Regular);
            block->TweenColor(board->GetColorByLayer(i), 0);
            board->AddTileContentAt(x, y, block);
        }
    }

    // Fills every existing cell of row y except the listed x positions with stacks of `height`.
    void FillRow(int y, int height, std::vector<int> skip = {}) {
        for (int x = 0; x < board->Size; ++x)
            if (board->GetTileAt(x, y) && std::find(skip.begin(), skip.end(), x) == skip.end())
                Stack(x, y, height);
    }

    Shape* NewShape(const std::vector<CellSpec>& cells) {
        auto data = std::make_shared<ShapeData>();
        data->name = "Test";
        for (const CellSpec& c : cells)
            data->baseCoordinates.push_back(c.cell);
        for (const CellSpec& c : cells)
            for (int layer = 1; layer < c.height; ++layer)
                data->AddCoordinate({c.cell.x, c.cell.y, layer});
        std::vector<std::string> prefabs;
        for (const LayeredCoord& block : data->Coordinates()) {
            bool bomb = false;
            for (const CellSpec& c : cells)
                if (c.cell == block.Cell() && c.bombOnTop && block.layer == c.height - 1) bomb = true;
            if (bomb) data->AddSpecialTile(block.Cell(), TileContent::TileType::Bomb);
            prefabs.push_back(bomb ? TilePaths::Bomb : TilePaths::Regular);
        }
        Shape* shape = engine::GameObject::Create("Shape")->AddComponent<Shape>();
        shape->Init(data, prefabs, board);
        return shape;
    }

    // Drops the shape as the tray does: through the cell under its origin cell.
    void Drop(Shape* shape, int x, int y) { board->GetTileAt(x, y)->PlaceShape(shape); }

    int StackAt(int x, int y) const { return board->GetTileAt(x, y)->StackSize(); }
};

} // namespace tessara::testing
