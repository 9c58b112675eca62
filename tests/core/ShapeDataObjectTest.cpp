/*
 * Checks that base shapes load from JSON assets into usable definitions, with the shipped assets
 * as well as with small files written for one test. Resources loads a folder of ShapeDataObject
 * wrappers, and the definition inside is reached through Data(). A bad asset is left out of the
 * result and reported in the log, so the LogCapture has to exist before LoadAll runs.
 */
#include "core/ShapeDataObject.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace tessara {
namespace {

// Flood fill from the first cell over the four side neighbours; the shape is connected when the
// fill reaches as many cells as the set holds. Touching at a corner does not count: {0, 0} and {1,
// 1} reach 1 of 2. The list must not be empty, since front() is read without a check.
bool Connected(const std::vector<GridCoord>& cells) {
    std::set<GridCoord> all(cells.begin(), cells.end()), reached;
    std::vector<GridCoord> open{cells.front()};
    while (!open.empty()) {
        GridCoord c = open.back();
        open.pop_back();
        // Skipping cells that are off the shape or already reached is what makes the walk end.
        if (!all.contains(c) || !reached.insert(c).second) continue;
        for (GridCoord step : {GridCoord{1, 0}, GridCoord{-1, 0}, GridCoord{0, 1}, GridCoord{0, -1}})
            open.push_back(c + step);
    }
    return reached.size() == all.size();
}

TEST(ShapeDataObjectTest, ShippedBaseShapesAreUsablePolyominoes) {
    engine::Resources resources(TESSARA_SOURCE_ASSETS);
    engine::LogCapture log;
    auto shapes = resources.LoadAll<ShapeDataObject>(ShapeDataObject::Folder);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    ASSERT_GE(shapes.size(), 20u);

    std::set<std::string> names;
    int singleRate = 0, squareRate = 0;
    for (const auto& asset : shapes) {
        const ShapeDataPtr& data = asset->Data();
        SCOPED_TRACE(data->name);
        names.insert(data->name);
        const auto& cells = data->BaseCoordinates();
        ASSERT_FALSE(cells.empty());
        EXPECT_TRUE(Connected(cells));
        // The drop ray starts at the origin cell, so every shape has one.
        EXPECT_NE(std::find(cells.begin(), cells.end(), GridCoord{0, 0}), cells.end());
        EXPECT_GT(data->AppearanceRate(), 0);
        EXPECT_EQ(data->BaseDifficulty(), static_cast<int>(cells.size()));
        EXPECT_TRUE(data->Validate());
        if (cells.size() == 1) singleRate = data->AppearanceRate();
        if (cells.size() == 9) squareRate = data->AppearanceRate();
    }
    // The set drops repeats, so equal sizes mean that no two assets share a name.
    EXPECT_EQ(names.size(), shapes.size());
    EXPECT_TRUE(names.contains("Single"));
    EXPECT_TRUE(names.contains("Square3x3"));
    EXPECT_GT(singleRate, squareRate) << "small pieces are offered more often than big ones";
}

TEST(ShapeDataObjectTest, DataTakesTheAssetNameAndIsTheSameObjectEveryTime) {
    engine::JsonAsset asset{
        "Corner", "BaseShapeData/Corner",
        engine::Json::parse(R"({"data":{"name":"ignored","baseDifficulty":3,"appearanceRate":2,
                                "baseCoordinates":[{"x":0,"y":0},{"x":0,"y":1},{"x":1,"y":1}]}})")};
    auto object = ShapeDataObject::FromAsset(asset);
    ASSERT_TRUE(object);
    // Data() has to put the asset name back on the same object: the rename is gone at the next
    // call although the pointer stays the same.
    object->Data()->name = "changed";
    const ShapeDataPtr& data = object->Data();
    EXPECT_EQ(data->name, "Corner");
    EXPECT_EQ(data.get(), object->Data().get());
    EXPECT_EQ(data->BaseCoordinates().size(), 3u);
}

TEST(ShapeDataObjectTest, UnusableAssetsAreSkippedWithTheirReason) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("tessara-shapes-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "Resources" / "BaseShapeData");
    auto write = [&](const char* name, const char* text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Resources reads the folder.
        std::ofstream(root / "Resources" / "BaseShapeData" / name) << text;
    };
    write("Good.json",
          R"({"data":{"baseDifficulty":1,"appearanceRate":1,"baseCoordinates":[{"x":0,"y":0}]}})");
    write("NoData.json", R"({"baseDifficulty":1})");
    write("Twice.json", R"({"data":{"baseCoordinates":[{"x":0,"y":0},{"x":0,"y":0}]}})");

    engine::Resources resources(root.string());
    engine::LogCapture log;
    auto shapes = resources.LoadAll<ShapeDataObject>(ShapeDataObject::Folder);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->Data()->name, "Good");
    EXPECT_TRUE(log.Contains("Shape asset BaseShapeData/NoData needs a \"data\" object"));
    EXPECT_TRUE(log.Contains(
        "Shape asset BaseShapeData/Twice is not usable: Shape 'Twice': base cell (0, 0) is listed twice"));
    fs::remove_all(root);
}

} // namespace
} // namespace tessara
