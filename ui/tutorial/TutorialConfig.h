#pragma once
// The authored tutorial from "config/tutorial.json": the prepared board (its size, the stack height of
// every cell, the special blocks on top), the shapes offered one at a time (a base shape by asset name
// with extra blocks and special blocks), and the steps with their texts (localization ids), delays,
// target cells and rotations. Entries the file gets wrong are left out with one error each, naming
// the file, the entry and what would be right.

#include "core/data/IntGrid.h"
#include "core/model/GridCoord.h"
#include "ui/tutorial/TutorialManager.h"

#include "engine/platform/JsonRecord.h"

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace tessara {

struct TutorialConfig {
    static constexpr const char* FileName = "config/tutorial.json";

    enum class StepKind { ShapePlace, DrillPlace, DetonatorPlace, UndoUse, Swipe, Screen, Test };

    struct Step {
        StepKind kind = StepKind::Test;
        std::string title;
        std::string description;
        float delay = 0;
        // Board steps: the target cell; shape steps also the cell whose outline shows the shape.
        GridCoord placeCoords{};
        GridCoord highlightCoords{};
        bool blockTrayAtEnd = false;
        // Swipe steps.
        int targetRotation = 1;
        bool swipeLeft = true;
    };
    struct Shape {
        // Asset name in the base shape folder.
        std::string shape;
        std::vector<LayeredCoord> extraCoords;
        std::vector<TutorialManager::SpecialTileConfig> specialTiles;
    };

    int boardSize = 6;
    float textFadeDuration = 0.6f;
    // Heights indexed (x, y); the file lists rows from the top.
    IntGrid heights;
    std::vector<TutorialManager::SpecialTileConfig> specialTiles;
    std::vector<Shape> shapes;
    std::vector<Step> steps;

    static TutorialConfig FromJson(const engine::Json& json, std::vector<std::string>& errors);
    // FromJson on the assets' file; a missing file gives no steps (and so no tutorial).
    static TutorialConfig Load(const engine::Resources& resources, std::vector<std::string>& errors);
};

} // namespace tessara
