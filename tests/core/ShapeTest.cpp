/*
 * Checks how a Shape is built from a ShapeData definition and how it answers greying, dragging,
 * board recolouring and turning. The fixture starts an engine, registers the tile templates and
 * prepares one coloured board. A test then makes a definition with Definition, turns it into a
 * live piece with Build and inspects its blocks through Tiles, GetTilesAt or Blocks. Expected
 * positions are worked out from the board's TileSize and TileHeight, and expected colours from the
 * palette given to the board.
 */
#include "core/Shape.h"
#include "core/Board.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

using engine::Color;
using engine::Vec3;

// The index is the layer, and the four colours differ, so a block's colour shows which layer it
// was painted for.
const std::vector<Color> kLayerColors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

// Compares axis by axis with a tolerance of 1e-4. GoogleTest reports a failure at the line in
// here, not at the calling line.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ShapeTest : public ::testing::Test {
protected:
    // Static because the constructor calls it while engine_ is still being initialised.
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.inMemorySettings = true;
        c.assetsDir = TESSARA_SOURCE_ASSETS;
        return c;
    }

    ShapeTest() : engine_(Config()) {
        RegisterTileTemplates(engine_.resources());
        board_ = engine::GameObject::Create("Board")->AddComponent<Board>();
        board_->Size = 2;
        board_->Init();
        board_->ApplyColors(kLayerColors, Color::White(), Color::Black());
    }

    // The base cells are assigned first and the raised blocks added on top. A raised entry is {x,
    // y, layer}, with layer 0 being the base.
    static ShapeDataPtr Definition(std::vector<GridCoord> cells, std::vector<LayeredCoord> raised = {}) {
        auto data = std::make_shared<ShapeData>();
        data->name = "Test";
        data->baseCoordinates = std::move(cells);
        for (LayeredCoord c : raised)
            data->AddCoordinate(c);
        return data;
    }

    Shape* Build(const ShapeDataPtr& data) {
        Shape* shape = engine::GameObject::Create("Shape")->AddComponent<Shape>();
        // Init gets one template path per block, not per cell, so the list is sized from
        // Coordinates(), which includes the raised blocks.
        std::vector<std::string> templates(data->Coordinates().size(), TilePaths::Regular);
        shape->Init(data, templates, board_);
        return shape;
    }

    // Flattens the stacks cell by cell, each from its lowest block upwards. The pointers are
    // borrowed from the shape and are valid only while it lives.
    static std::vector<TileContent*> Blocks(const Shape& shape) {
        std::vector<TileContent*> out;
        for (const auto& [cell, stack] : shape.Tiles())
            out.insert(out.end(), stack.begin(), stack.end());
        return out;
    }

    engine::Engine engine_;
    Board* board_ = nullptr;
};

TEST_F(ShapeTest, FlatShapeHasItsPivotAtTheCentreOfItsBaseCells) {
    ShapeDataPtr data = Definition({{0, 0}, {0, 1}, {1, 1}});
    Shape* shape = Build(data);
    const float ts = board_->TileSize;

    EXPECT_TRUE(data->IsCompleted());
    EXPECT_EQ(shape->ShapeData(), data);
    EXPECT_EQ(shape->Coordinates(), data->BaseCoordinates());
    ASSERT_EQ(Blocks(*shape).size(), 3u);
    // The mean of the cells (0,0), (0,1) and (1,1) is x = 1/3, y = 2/3. Grid y grows downwards
    // while world y grows upwards, hence the minus sign.
    ExpectNear(shape->transform().localPosition(), {ts / 3, -2 * ts / 3, 0});
    ExpectNear(shape->OriginPosition(), {0, 0, 0});
    ASSERT_NE(shape->OriginMarker(), nullptr);
    EXPECT_EQ(shape->OriginMarker()->gameObject().name, "OriginCenter");
    EXPECT_EQ(shape->OriginMarker()->parent(), &shape->transform());

    for (GridCoord c : data->BaseCoordinates()) {
        Shape::TileStack* stack = shape->GetTilesAt(c.x, c.y);
        ASSERT_NE(stack, nullptr);
        ASSERT_EQ(stack->size(), 1u);
        TileContent* block = stack->front();
        EXPECT_EQ(block->layerIndex, 0);
        EXPECT_EQ(block->gameObject().name, "Tile " + std::to_string(c.x) + "x" + std::to_string(c.y));
        EXPECT_EQ(block->transform().parent(), &shape->transform());
        // World positions, so the pivot offset must cancel out. The block of (1,1) sits at (2/3,
        // -1/3) tiles from the pivot, which with the pivot at (1/3, -2/3) gives (1, -1).
        ExpectNear(block->transform().position(), {ts * c.x, -ts * c.y, 0});
        EXPECT_EQ(block->InitialColor(), kLayerColors[0]);
    }
}

TEST_F(ShapeTest, RaisedBlocksSitAboveTheirBaseAsOnTheBoard) {
    ShapeDataPtr data = Definition({{0, 0}, {1, 0}}, {{1, 0, 1}, {1, 0, 2}});
    Shape* shape = Build(data);
    const float ts = board_->TileSize, th = board_->TileHeight;

    // The pivot is the centre of the base layer only; raised blocks do not move it.
    ExpectNear(shape->transform().localPosition(), {ts / 2, 0, 0});
    Shape::TileStack* stack = shape->GetTilesAt(1, 0);
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->size(), 3u);
    for (int layer = 0; layer < 3; ++layer) {
        TileContent* block = (*stack)[static_cast<std::size_t>(layer)];
        EXPECT_EQ(block->layerIndex, layer);
        EXPECT_EQ(block->InitialColor(), kLayerColors[static_cast<std::size_t>(layer)]);
        // Measured from the origin cell, so the pivot plays no part. Higher layers go towards
        // negative z, and the step is TileHeight times TileSize because the height is relative to
        // the tile's scale.
        ExpectNear(block->transform().position() - shape->OriginPosition(), {ts, 0, -layer * th * ts});
        ExpectNear(block->transform().localScale(), {ts, ts, ts});
    }
    EXPECT_EQ(shape->ShapeCoords().size(), 4u);
    EXPECT_EQ(shape->Difficulty(), data->Difficulty());
}

TEST_F(ShapeTest, BlocksOfACellOutsideTheShapeAreLoggedAndNone) {
    Shape* shape = Build(Definition({{0, 0}}));
    engine::LogCapture log;
    EXPECT_EQ(shape->GetTilesAt(5, 2), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find tile at coordinates 5x2"));
}

TEST_F(ShapeTest, GreyingAndReactivationHappenOnlyOnAChangeOfState) {
    Shape* shape = Build(Definition({{0, 0}, {1, 0}}, {{0, 0, 1}}));
    TileContent* top = (*shape->GetTilesAt(0, 0))[1];
    const Color marker{0.1f, 0.2f, 0.3f, 1};

    // The marker is a colour that neither greying nor the palette produces. If a repeated call
    // repainted the block, the marker would be gone from InitialColor, which follows the latest
    // TweenColor target without waiting for the tween.
    top->TweenColor(marker);
    shape->Activate(); // already active: nothing
    EXPECT_EQ(top->InitialColor(), marker);

    shape->Deactivate();
    EXPECT_TRUE(shape->IsDeactivated());
    for (TileContent* block : Blocks(*shape))
        EXPECT_EQ(block->InitialColor(), Color::Grey());
    top->TweenColor(marker);
    shape->Deactivate(); // already greyed: nothing
    EXPECT_EQ(top->InitialColor(), marker);

    shape->Activate();
    EXPECT_FALSE(shape->IsDeactivated());
    EXPECT_EQ(top->InitialColor(), kLayerColors[1]);
    EXPECT_EQ((*shape->GetTilesAt(1, 0))[0]->InitialColor(), kLayerColors[0]);
}

TEST_F(ShapeTest, DraggingIsTransparentAtFullScaleAndRestoresTheTrayLook) {
    Shape* shape = Build(Definition({{0, 0}, {1, 0}}, {{1, 0, 1}}));
    shape->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    engine_.Advance(1.0); // let the initial colour tweens finish

    shape->StartDragging();
    ExpectNear(shape->transform().localScale(), {1, 1, 1});
    // Color() is what the block shows now, unlike InitialColor(), so the transparency has to apply
    // at once, with no frame run in between.
    for (TileContent* block : Blocks(*shape))
        EXPECT_FLOAT_EQ(block->Color().a, 0.2f);

    shape->EndDragging();
    ExpectNear(shape->transform().localScale(), {0.5f, 0.5f, 0.5f});
    for (TileContent* block : Blocks(*shape))
        EXPECT_EQ(block->Color(), kLayerColors[static_cast<std::size_t>(block->layerIndex)]);
}

TEST_F(ShapeTest, BoardColourChangesRetintActiveShapesUntilTheShapeIsGone) {
    // The board may already have listeners, so the counts below are relative to this one.
    int listenersBefore = board_->OnColorsChanged.Count();
    Shape* active = Build(Definition({{0, 0}}, {{0, 0, 1}}));
    Shape* greyed = Build(Definition({{0, 0}}));
    greyed->Deactivate();
    EXPECT_EQ(board_->OnColorsChanged.Count(), listenersBefore + 2);

    // Two colours are enough here because the tallest stack has layers 0 and 1.
    const std::vector<Color> next{{0.2f, 0.2f, 0.2f, 1}, {0.4f, 0.4f, 0.4f, 1}};
    board_->ApplyColors(next, Color::White(), Color::Black());
    board_->OnColorsChanged.Invoke();
    EXPECT_EQ((*active->GetTilesAt(0, 0))[0]->InitialColor(), next[0]);
    EXPECT_EQ((*active->GetTilesAt(0, 0))[1]->InitialColor(), next[1]);
    EXPECT_EQ((*greyed->GetTilesAt(0, 0))[0]->InitialColor(), Color::Grey());

    engine::GameObject::Destroy(&active->gameObject());
    engine::GameObject::Destroy(&greyed->gameObject());
    // A frame runs before the count is read, so the test does not demand that the connections
    // vanish inside Destroy itself.
    engine_.Step(1.0f / 60);
    EXPECT_EQ(board_->OnColorsChanged.Count(), listenersBefore);
    board_->OnColorsChanged.Invoke(); // must not reach the destroyed shapes
}

TEST_F(ShapeTest, DeveloperRotationTurnsThePieceAndItsOwnCopyOfTheDefinition) {
    ShapeDataPtr data = Definition({{0, 0}, {1, 0}, {1, 1}}, {{1, 0, 1}});
    data->AddSpecialTile({1, 1}, TileContent::TileType::Bomb);
    // A copy by value, taken before the shape exists, to compare with the shared definition after
    // the turn.
    const std::vector<LayeredCoord> blocks = data->coordinates;
    Shape* shape = Build(data);
    TileContent* top = (*shape->GetTilesAt(1, 0))[1];

    shape->Rotate(TurnDirection::Left); // (x, y) -> (y, -x)
    EXPECT_NEAR(shape->transform().localEulerAngles().z, 90, 1e-3);
    // One entry per block, so (0,-1) appears twice: (1,0) turns into (0,-1) and carries both its
    // base block and its raised one.
    std::vector<GridCoord> turned{{0, 0}, {0, -1}, {1, -1}, {0, -1}};
    EXPECT_EQ(shape->ShapeCoords(), turned);
    ASSERT_EQ(shape->Tiles().count({0, -1}), 1u);
    // The same block object is found under its new cell, so a turn re-keys the stacks and does not
    // rebuild the blocks. The count check above keeps at() from throwing.
    EXPECT_EQ(shape->Tiles().at({0, -1})[1], top);

    // The shape's definition turned as a whole, so its base cells still name its block lists...
    const ShapeDataPtr& own = shape->ShapeData();
    ASSERT_NE(own, data);
    EXPECT_EQ(own->BaseCoordinates(), (std::vector<GridCoord>{{0, 0}, {0, -1}, {1, -1}}));
    EXPECT_EQ(own->coordinates, (std::vector<LayeredCoord>{{0, 0, 0}, {0, -1, 0}, {1, -1, 0}, {0, -1, 1}}));
    EXPECT_EQ(own->GetHeightAt({0, -1}), 2);
    // Special tiles have to turn along with the cells: the bomb at (1,1) is now at (1,-1).
    EXPECT_EQ(own->GetSpecialTile({1, -1}), TileContent::TileType::Bomb);
    for (GridCoord cell : own->BaseCoordinates())
        EXPECT_NE(shape->GetTilesAt(cell.x, cell.y), nullptr);
    // ...while the definition it was built from, which other offers share, is untouched.
    EXPECT_EQ(data->BaseCoordinates(), (std::vector<GridCoord>{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(data->coordinates, blocks);

    shape->Rotate(TurnDirection::Right);
    // Compared as an angle between rotations because an Euler angle just below 360 would mean the
    // same pose but fail a comparison with 0.
    EXPECT_NEAR(engine::Quat::Angle(shape->transform().localRotation(), engine::Quat::Identity()), 0, 1e-3);
    EXPECT_EQ(shape->Tiles().at({1, 0})[1], top);
    EXPECT_EQ(shape->ShapeData()->BaseCoordinates(), data->BaseCoordinates());
}

} // namespace
} // namespace tessara
