/*
 * Checks how a factory turns base shape definitions into the shapes it offers. Start writes the
 * definitions as JSON assets and brings up an engine, a board and a factory; SetDifficultyConfig
 * then sets the target range and the weights of the top block types. GetShape prefers debug
 * shapes, then queued overrides, then a weighted pool, and only pool definitions are raised
 * towards the target. Undecided top blocks draw their types from a second pool, and the outcome is
 * stored on the definition. The draws come from one shared GameRandom, so its seed decides the
 * results.
 */
#include "core/ShapeFactory.h"
#include "core/Board.h"
#include "core/GameRandom.h"
#include "core/Shape.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace tessara {
namespace {

namespace fs = std::filesystem;
using Type = TileContent::TileType;

// One asset file for Start to write. The name becomes the file name and so the name of the shape;
// the rate is the number of entries the shape gets in the pool.
struct BaseShape {
    std::string name;
    int baseDifficulty;
    int rate;
    std::vector<GridCoord> cells;
};

// Equal bounds fix the target difficulty, which takes the random target out of a test. A weight is
// the number of entries its type gets in the top block pool.
StageData::StageConfig Stage(int minDifficulty, int maxDifficulty,
                             std::vector<StageData::TileContentChance> weights = {}) {
    StageData::StageConfig stage;
    stage.minDifficulty = minDifficulty;
    stage.maxDifficulty = maxDifficulty;
    stage.topTileTypesChance = std::move(weights);
    return stage;
}

// Every block of a shape with the layer it sits on and the type it was built as.
struct Block {
    LayeredCoord coord;
    Type type;
};

// The position in a stack is taken as the layer, so stacks must be listed from the bottom up.
// Tests that compare the blocks of two shapes also rely on equal shapes being walked in the same
// order.
std::vector<Block> BlocksOf(const Shape& shape) {
    std::vector<Block> out;
    for (const auto& [cell, stack] : shape.Tiles())
        for (std::size_t layer = 0; layer < stack.size(); ++layer)
            out.push_back({LayeredCoord(cell.x, cell.y, static_cast<int>(layer)), stack[layer]->Type()});
    return out;
}

int CountType(const Shape& shape, Type type) {
    int n = 0;
    for (const Block& b : BlocksOf(shape))
        n += b.type == type;
    return n;
}

// A factory over a fixture assets folder that holds only the base shapes a test writes.
class ShapeFactoryTest : public ::testing::Test {
protected:
    // The random suffix keeps runs at the same time out of each other's folder. No engine exists
    // until a test calls Start.
    ShapeFactoryTest()
        : root_(fs::temp_directory_path() / ("tessara-factory-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(root_ / "Resources" / ShapeDataObject::Folder);
    }
    ~ShapeFactoryTest() override {
        // The engine goes down first, while its assets folder still exists.
        engine_.reset();
        fs::remove_all(root_);
    }

    // Brings up everything a test needs, in an order that matters: the asset files are written
    // before the engine is pointed at their folder, and the tile templates are registered before
    // the factory that builds blocks from them exists. SetDifficultyConfig is left to the test.
    ShapeFactory& Start(const std::vector<BaseShape>& shapes, std::uint64_t seed = 1) {
        for (const BaseShape& s : shapes) {
            engine::Json cells = engine::Json::array();
            for (GridCoord c : s.cells)
                cells.push_back({{"x", c.x}, {"y", c.y}});
            // The fields sit inside a "data" object because the loader skips an asset without one.
            // No name is written, as the file name supplies it.
            engine::Json asset{{"data",
                                {{"baseDifficulty", s.baseDifficulty},
                                 {"appearanceRate", s.rate},
                                 {"baseCoordinates", cells}}}};
            std::ofstream(root_ / "Resources" / ShapeDataObject::Folder / (s.name + ".json")) << asset.dump();
        }
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = root_.string();
        engine_ = std::make_unique<engine::Engine>(config);
        RegisterTileTemplates(engine_->resources());
        board_ = engine::GameObject::Create("Board")->AddComponent<Board>();
        board_->Size = 2;
        board_->Init();
        board_->ApplyColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}, {1, 1, 1, 1},
                            {0, 0, 0, 1});
        factory_ = engine::GameObject::Create("ShapeFactory")->AddComponent<ShapeFactory>();
        factory_->board = board_;
        // The generator is shared by the whole process, so without a new seed the draws of an
        // earlier test would change this one's results.
        GameRandom::Instance().Seed(seed);
        return *factory_;
    }

    // Wraps a definition without an asset file. Its base difficulty is the number of cells, read
    // from the new owner because cells has been moved from by then.
    static std::shared_ptr<ShapeDataObject> DebugShape(std::string name, std::vector<GridCoord> cells) {
        auto data = std::make_shared<ShapeData>();
        data->baseCoordinates = std::move(cells);
        data->baseDifficulty = static_cast<int>(data->baseCoordinates.size());
        return std::make_shared<ShapeDataObject>(std::move(name), data);
    }

    fs::path root_;
    std::unique_ptr<engine::Engine> engine_;
    Board* board_ = nullptr;
    ShapeFactory* factory_ = nullptr;
};

const std::vector<GridCoord> kCorner{{0, 0}, {0, 1}, {1, 1}};

// Rates 3 and 1 put four entries in the pool, so each group of four offers holds A three times and
// B once, in whatever order. The target of 1 is not above either base difficulty, so no shape is
// raised.
TEST_F(ShapeFactoryTest, WeightedPoolIsDrawnWithoutReplacement) {
    ShapeFactory& factory = Start({{"A", 1, 3, {{0, 0}}}, {"B", 2, 1, {{0, 0}, {1, 0}}}});
    factory.SetDifficultyConfig(Stage(1, 1));
    for (int round = 0; round < 3; ++round) {
        std::map<std::string, int> offered;
        for (int i = 0; i < 4; ++i)
            ++offered[factory.GetShape()->gameObject().name];
        EXPECT_EQ(offered["A"], 3) << "round " << round;
        EXPECT_EQ(offered["B"], 1) << "round " << round;
        EXPECT_TRUE(factory.CurrentShapeSelection().empty());
    }
    ASSERT_EQ(factory.BaseShapes().size(), 2u);
    EXPECT_EQ(factory.TilePrefabPath(Type::Regular), TilePaths::Regular);
    EXPECT_EQ(factory.TilePrefabPath(Type::Bomb), TilePaths::Bomb);
    // The check for a leftover TileTemplateProbe object comes one frame later, so its removal may
    // be put off until that frame.
    engine_->Step(1.0f / 60);
    EXPECT_EQ(engine_->world().Find("TileTemplateProbe", true), nullptr);
}

// A rate of 0 gives no pool entries. The pool then holds Always alone and has to be refilled
// between the five offers.
TEST_F(ShapeFactoryTest, DefinitionWithRateZeroIsNeverOffered) {
    ShapeFactory& factory = Start({{"Never", 1, 0, {{0, 0}}}, {"Always", 1, 1, {{0, 0}}}});
    factory.SetDifficultyConfig(Stage(1, 1));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(factory.GetShape()->gameObject().name, "Always");
}

TEST_F(ShapeFactoryTest, TopBlockTypesAreDrawnWithoutReplacement) {
    ShapeFactory& factory = Start({{"A", 1, 1, {{0, 0}}}});
    // A debug shape is offered as a fresh copy, so its top block is undecided and draws a type
    // each time. The shared definition from the pool would draw once and then keep its blocks. Ten
    // one-cell offers therefore use up the ten entries, one of them a bomb.
    factory.debugShapes = {DebugShape("Dot", {{0, 0}})};
    factory.SetDifficultyConfig(Stage(1, 1, {{Type::Regular, 9}, {Type::Bomb, 1}}));
    ASSERT_EQ(factory.TopTileList().size(), 10u);
    for (int round = 0; round < 3; ++round) {
        int bombs = 0;
        for (int i = 0; i < 10; ++i) {
            Shape* shape = factory.GetShape();
            int n = CountType(*shape, Type::Bomb);
            bombs += n;
            // A drawn special block is recorded on the definition.
            EXPECT_EQ(shape->ShapeData()->GetSpecialTile({0, 0}),
                      n ? std::optional(Type::Bomb) : std::nullopt);
        }
        EXPECT_EQ(bombs, 1) << "round " << round;
    }
}

TEST_F(ShapeFactoryTest, EmptyWeightsGiveOnlyRegularTopBlocks) {
    ShapeFactory& factory = Start({{"A", 1, 1, {{0, 0}}}});
    factory.debugShapes = {DebugShape("Bar", {{0, 0}, {1, 0}, {2, 0}})};
    factory.SetDifficultyConfig(Stage(1, 1, {}));
    EXPECT_EQ(factory.TopTileList(), std::vector<Type>{Type::Regular});
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(CountType(*factory.GetShape(), Type::Bomb), 0);
    // A weight of 0 leaves the pool as empty as no weights at all, and the same single Regular
    // entry takes over; without it there would be nothing to draw.
    factory.SetDifficultyConfig(Stage(1, 1, {{Type::Bomb, 0}}));
    EXPECT_EQ(factory.TopTileList(), std::vector<Type>{Type::Regular});
}

// A block costs as much as the layer it is put on. The target 6 less the base 2 leaves 4 to pay:
// three blocks on layer 1 pay 3, and one on layer 2 brings it to 5. That gives 3 + 3 + 1 blocks
// and a difficulty of 2 + 5 = 7, one above the target.
TEST_F(ShapeFactoryTest, RaisingPaysTheTargetLayerByLayer) {
    ShapeFactory& factory = Start({{"Corner", 2, 1, kCorner}});
    factory.SetDifficultyConfig(Stage(6, 6));
    for (int i = 0; i < 5; ++i) {
        Shape* shape = factory.GetShape();
        const ShapeDataPtr& data = shape->ShapeData();
        EXPECT_NE(data, factory.BaseShapes()[0]) << "a raised definition is a fresh copy";
        std::map<int, int> perLayer;
        for (LayeredCoord c : data->coordinates)
            ++perLayer[c.layer];
        EXPECT_EQ(perLayer, (std::map<int, int>{{0, 3}, {1, 3}, {2, 1}}));
        EXPECT_EQ(data->extraDifficulty, 5);
        EXPECT_EQ(data->Difficulty(), 7);
        EXPECT_EQ(data->Height(), 2);
        EXPECT_TRUE(data->Validate());
        EXPECT_EQ(BlocksOf(*shape).size(), 7u);
    }
    // The shared base definition itself is never raised.
    EXPECT_EQ(factory.BaseShapes()[0]->Height(), 0);
    EXPECT_EQ(factory.BaseShapes()[0]->coordinates.size(), 3u);
}

// Calls the raising step directly; the number passed is the extra difficulty to pay, not the
// target. One cell with 4 to pay gets blocks costing 1, 2 and 3, so it pays 6 and overshoots by 2,
// less than the last cost of 3.
TEST_F(ShapeFactoryTest, RaisedStacksStaySolidAndEven) {
    Start({{"A", 1, 1, {{0, 0}}}});
    for (int difficulty : {1, 2, 3, 4, 7, 11, 20}) {
        for (const std::vector<GridCoord>& cells :
             {std::vector<GridCoord>{{0, 0}}, kCorner,
              std::vector<GridCoord>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}}}) {
            ShapeData base;
            base.baseCoordinates = cells;
            ShapeDataPtr raised = ShapeFactory::IncreaseShapeHeight(base, difficulty);
            SCOPED_TRACE(testing::Message() << cells.size() << " cells, difficulty " << difficulty);
            EXPECT_TRUE(raised->Validate());
            int lowest = 1 << 30, highest = 0;
            for (GridCoord c : cells) {
                lowest = std::min(lowest, raised->GetHeightAt(c));
                highest = std::max(highest, raised->GetHeightAt(c));
            }
            // A layer is filled on all cells before the next one begins, so two stacks differ by
            // one block at most.
            EXPECT_LE(highest - lowest, 1);
            // Paid in full, overshooting by less than the cost of the last block.
            EXPECT_GE(raised->extraDifficulty, difficulty);
            EXPECT_LT(raised->extraDifficulty - difficulty, raised->Height());
            // Raising decides no block types; the definition stays open until its top blocks are
            // drawn.
            EXPECT_FALSE(raised->IsCompleted());
        }
    }
    engine::LogCapture log;
    // Without base cells there is nowhere to put a block, so the call logs an error and returns a
    // definition with nothing paid.
    ShapeData empty;
    ShapeDataPtr flat = ShapeFactory::IncreaseShapeHeight(empty, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Base Coordinates cannot be Empty!"));
    EXPECT_EQ(flat->extraDifficulty, 0);
}

// The base difficulty is 3, so targets 3 and 1 leave nothing to pay. The factory then hands out
// the base definition itself, by the same pointer, and whatever is recorded on it is seen by later
// offers.
TEST_F(ShapeFactoryTest, TargetAtOrBelowTheBaseOffersTheSharedFlatDefinition) {
    ShapeFactory& factory = Start({{"Corner", 3, 1, kCorner}});
    for (int target : {3, 1}) {
        factory.SetDifficultyConfig(Stage(target, target));
        Shape* shape = factory.GetShape();
        EXPECT_EQ(shape->ShapeData(), factory.BaseShapes()[0]) << target;
        EXPECT_EQ(shape->ShapeData()->Height(), 0);
        EXPECT_EQ(BlocksOf(*shape).size(), 3u);
    }
}

// Rate 3 puts the same definition in the pool three times, and the low target keeps it shared. The
// first offer draws its two top types and completes it; the other two must repeat those types.
TEST_F(ShapeFactoryTest, FirstShapeOfASharedDefinitionDecidesItsTopBlocks) {
    ShapeFactory& factory = Start({{"Pair", 2, 3, {{0, 0}, {1, 0}}}});
    factory.SetDifficultyConfig(Stage(1, 1, {{Type::Regular, 1}, {Type::Bomb, 1}}));
    Shape* first = factory.GetShape();
    std::vector<Type> firstTypes;
    for (const Block& b : BlocksOf(*first))
        firstTypes.push_back(b.type);
    EXPECT_EQ(CountType(*first, Type::Bomb), 1) << "the two blocks empty the two-entry pool";
    EXPECT_TRUE(first->ShapeData()->IsCompleted());

    for (int i = 0; i < 2; ++i) {
        std::vector<Type> before = factory.TopTileList();
        Shape* again = factory.GetShape();
        ASSERT_EQ(again->ShapeData(), first->ShapeData());
        std::vector<Type> types;
        for (const Block& b : BlocksOf(*again))
            types.push_back(b.type);
        EXPECT_EQ(types, firstTypes);
        // Refilled when found empty, but nothing is drawn from it.
        EXPECT_EQ(factory.TopTileList().size(), before.empty() ? 2u : before.size());
    }
}

// Special blocks belong to the highest layer of the whole shape, not to the top of each stack.
// With target 3 and base 1 there are 2 to pay, so two of the three cells get a block on layer 1
// and become bombs, while the third stays a single regular block.
TEST_F(ShapeFactoryTest, OnlyTopLayerBlocksCanBeSpecial) {
    ShapeFactory& factory = Start({{"Corner", 1, 1, kCorner}});
    factory.SetDifficultyConfig(Stage(3, 5, {{Type::Bomb, 1}}));
    for (int i = 0; i < 6; ++i) {
        Shape* shape = factory.GetShape();
        const int top = shape->ShapeData()->Height();
        // Holds for each target in the range, as even the lowest, 3, is above the base difficulty
        // of 1. A flat shape would have no lower layer to check.
        ASSERT_GT(top, 0);
        for (const Block& b : BlocksOf(*shape)) {
            GridCoord cell = b.coord.Cell();
            bool isTopOfShape = b.coord.layer == top;
            EXPECT_EQ(b.type, isTopOfShape ? Type::Bomb : Type::Regular)
                << b.coord.x << "," << b.coord.y << "," << b.coord.layer;
            // A cell reaches the highest layer when its block count is that layer's index plus
            // one; just those cells have a special entry.
            EXPECT_EQ(shape->ShapeData()->GetSpecialTile(cell).has_value(),
                      shape->ShapeData()->GetHeightAt(cell) == top + 1);
        }
    }
}

TEST_F(ShapeFactoryTest, OverridesComeFirstInOrderWithoutAnyDraw) {
    ShapeFactory& factory = Start({{"Pool", 1, 1, {{0, 0}}}}, 5);
    factory.SetDifficultyConfig(Stage(4, 4, {{Type::Regular, 1}, {Type::Bomb, 1}}));
    auto x = std::make_shared<ShapeData>(), y = std::make_shared<ShapeData>();
    x->name = "X";
    x->baseCoordinates = {{0, 0}, {1, 0}};
    // Completed definitions draw no top types, which the check of the random generator below
    // depends on.
    x->CompleteShape();
    y->name = "Y";
    y->baseCoordinates = {{0, 0}};
    y->AddCoordinate({0, 0, 1});
    y->CompleteShape();
    factory.OverrideShapeData({x, y});

    Shape* first = factory.GetShape();
    Shape* second = factory.GetShape();
    EXPECT_EQ(first->ShapeData(), x);
    EXPECT_EQ(second->ShapeData(), y);
    EXPECT_EQ(y->Height(), 1) << "an override is offered unchanged";
    EXPECT_TRUE(factory.CurrentShapeSelection().empty()) << "the pool was never needed";
    // The shared generator must still be at the start of seed 5, so its next number equals the
    // first one of a new generator with that seed. Setting the stage and offering two overrides
    // have drawn nothing.
    EXPECT_EQ(GameRandom::Range(0, 1 << 30), GameRandom(5).Draw(0, 1 << 30)) << "no random draw was made";

    // The comparison above took a number itself, so the seed is set again before the pool is used.
    GameRandom::Instance().Seed(5);
    EXPECT_EQ(factory.GetShape()->gameObject().name, "Pool");
    factory.OverrideShapeData({x});
    // A new list replaces the queue instead of adding to it, so an empty list clears it.
    factory.OverrideShapeData({});
    EXPECT_EQ(factory.OverrideCount(), 0u);
}

// The stage asks for 9, which would raise a pool shape of base 1, yet the debug shape stays flat.
// The queued override is not used up by the three offers and still counts as 1.
TEST_F(ShapeFactoryTest, DebugShapesIgnoreOverridesAndStayFlat) {
    ShapeFactory& factory = Start({{"Pool", 1, 1, {{0, 0}}}});
    factory.SetDifficultyConfig(Stage(9, 9));
    factory.debugShapes = {DebugShape("Debug", kCorner)};
    auto queued = std::make_shared<ShapeData>();
    queued->baseCoordinates = {{0, 0}};
    factory.OverrideShapeData({queued});
    for (int i = 0; i < 3; ++i) {
        Shape* shape = factory.GetShape();
        EXPECT_EQ(shape->gameObject().name, "Debug");
        EXPECT_EQ(shape->ShapeData()->Height(), 0);
        EXPECT_NE(shape->ShapeData(), factory.debugShapes[0]->Data()) << "each offer is a copy";
    }
    EXPECT_EQ(factory.OverrideCount(), 1u);
}

// A completed definition is built just as recorded, while an open one keeps its recorded special
// cells and draws the rest.
TEST_F(ShapeFactoryTest, CompletedDefinitionsKeepTheirSpecialTopBlocks) {
    ShapeFactory& factory = Start({{"Pool", 1, 1, {{0, 0}}}});
    factory.SetDifficultyConfig(Stage(1, 1, {{Type::Bomb, 1}}));
    // A restored definition: a bomb on (1, 0), everything else regular, nothing drawn.
    auto restored = std::make_shared<ShapeData>();
    restored->baseCoordinates = {{0, 0}, {1, 0}};
    restored->AddCoordinate({0, 0, 1});
    restored->AddCoordinate({1, 0, 1});
    restored->AddSpecialTile({1, 0}, Type::Bomb);
    restored->CompleteShape();
    // A tutorial definition: its configured special cell stays, its other top blocks are drawn.
    auto tutorial = std::make_shared<ShapeData>();
    tutorial->baseCoordinates = {{0, 0}, {1, 0}, {2, 0}};
    tutorial->AddSpecialTile({2, 0}, Type::Bomb);
    factory.OverrideShapeData({restored, tutorial});
    // The bombs are swapped for five Regular entries, so a bomb seen below can come only from a
    // definition. Changing the stage must leave the queued overrides in place.
    factory.SetDifficultyConfig(Stage(1, 1, {{Type::Regular, 5}}));

    Shape* shape = factory.GetShape();
    for (const Block& b : BlocksOf(*shape))
        EXPECT_EQ(b.type, b.coord == LayeredCoord(1, 0, 1) ? Type::Bomb : Type::Regular);
    // The top block on (0, 0) has no special entry, but the definition is completed: the block is
    // regular without a draw and the pool keeps its five entries.
    EXPECT_EQ(factory.TopTileList().size(), 5u);

    shape = factory.GetShape();
    for (const Block& b : BlocksOf(*shape))
        EXPECT_EQ(b.type, b.coord.x == 2 ? Type::Bomb : Type::Regular);
    // Three flat cells are three top blocks; the bomb on (2, 0) is already set, so two draws take
    // the pool from 5 to 3.
    EXPECT_EQ(factory.TopTileList().size(), 3u) << "two undecided top blocks drew from the pool";
    EXPECT_TRUE(tutorial->IsCompleted());
}

// Even a one-cell shape gets the wide collider, so its size does not come from the cells. The
// shape is offered without a parent, which leaves placing it to the caller.
TEST_F(ShapeFactoryTest, ShapesCarryAPickingColliderOfThreeAndAHalfCells) {
    ShapeFactory& factory = Start({{"Dot", 1, 1, {{0, 0}}}});
    factory.SetDifficultyConfig(Stage(1, 1));
    Shape* shape = factory.GetShape();
    auto* collider = shape->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->size.x, board_->TileSize * 3.5f);
    EXPECT_FLOAT_EQ(collider->size.y, board_->TileSize * 3.5f);
    EXPECT_EQ(shape->transform().parent(), nullptr);
}

TEST_F(ShapeFactoryTest, SameSeedGivesTheSameOffers) {
    // Writes an offer as text, the name followed by x, y and layer of its blocks, with a B after a
    // bomb, such as "Dot 000 001B". Comparing the lines covers the choice of shape, the raising
    // and the top types at once.
    auto offers = [this](ShapeFactory& factory) {
        std::vector<std::string> out;
        for (int i = 0; i < 12; ++i) {
            Shape* shape = factory.GetShape();
            std::string line = shape->gameObject().name;
            for (const Block& b : BlocksOf(*shape))
                line += " " + std::to_string(b.coord.x) + std::to_string(b.coord.y) +
                        std::to_string(b.coord.layer) + (b.type == Type::Bomb ? "B" : "");
            out.push_back(line);
        }
        return out;
    };
    ShapeFactory& factory =
        Start({{"Dot", 1, 2, {{0, 0}}}, {"Corner", 3, 3, kCorner}, {"Bar", 2, 2, {{0, 0}, {1, 0}}}}, 77);
    factory.SetDifficultyConfig(Stage(1, 7, {{Type::Regular, 3}, {Type::Bomb, 1}}));
    std::vector<std::string> first = offers(factory);

    // A second factory is needed because the first has partly used pools and may have completed
    // some of its base definitions, which would then draw nothing.
    ShapeFactory* again = engine::GameObject::Create("Again")->AddComponent<ShapeFactory>();
    again->board = board_;
    again->SetDifficultyConfig(Stage(1, 7, {{Type::Regular, 3}, {Type::Bomb, 1}}));
    // The seed is set after the stage here but before it in the first run, so equal offers also
    // depend on SetDifficultyConfig drawing nothing.
    GameRandom::Instance().Seed(77);
    EXPECT_EQ(offers(*again), first);
}

} // namespace
} // namespace tessara
