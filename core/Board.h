#pragma once
// The square board of stacked cells, seen in isometric view. It builds its cells from Size and its shape
// mask, checks and performs placements, clears full rows and columns (each by its lowest stack), runs
// the drag preview, colours blocks by layer following the selected style, keeps track of the cells that
// hold special blocks, counts blocks, and turns by quarter turns.
//
// The rules themselves live in the rules model (core/model): the board keeps a model::BoardGrid in step
// with its cells (every block that arrives or leaves a cell updates it) and asks it whether a shape
// fits, which lines are full, in which order a clear removes blocks and how a turn remaps the grid. The
// board keeps the scene objects, the animations, the colours and the counters.

#include "core/TileTemplates.h"
#include "core/data/BoolGrid.h"
#include "core/model/BoardGrid.h"
#include "core/model/GridCoord.h"
#include "core/model/LineClear.h"
#include "core/model/TurnDirection.h"
#include "engine/anim/TweenHandle.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tessara {

class BoardTile;
class Shape;
class SpecialTile;
class Style;
class TileContent;

class Board : public engine::Component {
public:
    // A clear table: line index (a y for rows, an x for columns) -> layers that line loses. Full lines only.
    using ClearTable = model::ClearTable;
    using CoordSet = model::CoordSet;

    // Cells per side (configured; the tutorial overwrites it before Init).
    int Size = 8;
    // Edge length of a cell in board units; also the cells' uniform scale.
    float TileSize = 1.5f;
    // Height of one stacked block as a fraction of TileSize inside a cell.
    float TileHeight = 0.3f;
    // Resource path of the cell template instantiated for every cell.
    std::string TilePrefab = TilePaths::Cell;
    // Duration of a quarter turn, in seconds.
    float rotateSpeed = 2.0f;
    // Step of the layer-colour blend per clearing move.
    float colorChangeRate = 0.05f;
    // Which cells exist; absent means all of them. A false cell is a hole.
    std::optional<BoolGrid> boardShape;

    engine::Event<Shape*> OnShapePlaced;
    // Cells counted by line clearing in this move.
    engine::Event<int> OnLineCleared;
    // Blocks cleared by a special block's effect.
    engine::Event<int> OnSpecialCleared;
    engine::Event<> OnColorsChanged;
    engine::Event<TurnDirection> OnBoardRotated;

    // Builds the cells and applies the selected style; does nothing the second time.
    void Init();
    bool IsInit() const { return isInit_; }

    // The cell, or none for a hole. No range check: callers pass 0 <= x, y < Size.
    BoardTile* GetTileAt(int x, int y) const;
    bool IsInside(int x, int y) const { return grid_.IsInside({x, y}); }
    // The rules grid, always in step with the cells: holes where the board has none, and each cell's
    // block types bottom first.
    const model::BoardGrid& Grid() const { return grid_; }

    // Placement checks with `start` the cell under the shape's origin cell.
    bool CheckVacantCoordinates(const std::vector<GridCoord>& coordinates, GridCoord start) const;
    bool CanPlaceShapeAt(const Shape& shape, GridCoord start) const;
    // True when the shape's base cells fit at `start` in any of the four quarter-turn orientations.
    bool CanPlaceRotatingShapeAt(const Shape& shape, GridCoord start) const;
    // Adopts the shape's stacks into the cells and clears the lines it completed. Performs no check.
    void PlaceShapeAt(Shape& shape, GridCoord start);
    // The cell under the origin cell of the shape placed last (what OnShapePlaced listeners ask).
    GridCoord LastPlacement() const { return lastPlacement_; }
    // Puts one block on top of cell (x, y); used to rebuild boards block by block.
    void AddTileContentAt(int x, int y, TileContent* content);

    // Effective colour of a layer (blend applied; wraps once past the end of the list).
    engine::Color GetColorByLayer(int layer);
    const std::vector<engine::Color>& CurrentColors() const { return currentColors_; }
    const std::vector<engine::Color>& ColorsByLayer() const { return colorsByLayer_; }
    float ColorChangePercentage() const { return colorChangePercentage_; }
    engine::Color TileColor1() const { return tileColor1_; }
    engine::Color TileColor2() const { return tileColor2_; }

    // Takes the style's layer and plate colours; also run whenever the selected style changes.
    void ChangeStyle(const Style& style);
    // Same, from the colours themselves (the style's ColorsByLayer, BoardTileColor1 and 2).
    void ApplyColors(std::vector<engine::Color> colorsByLayer, engine::Color tileColor1,
                     engine::Color tileColor2);
    void GenerateColorList();
    void ChangeBoardTileColors();
    void ShiftColors();
    void ChangeColorPercentage();

    // Line clearing after a placement touched `rows` (y values) and `columns` (x values).
    void CheckForLines(const std::set<int>& rows, const std::set<int>& columns);
    ClearTable CreateClearRowDict(const std::set<int>& rows, const CoordSet* ignoreTiles = nullptr) const;
    ClearTable CreateClearColumnDict(const std::set<int>& columns,
                                     const CoordSet* ignoreTiles = nullptr) const;
    void ClearRow(int row, int amount, std::vector<SpecialTile*>& specialContents);
    void ClearColumn(int column, int amount, std::vector<SpecialTile*>& specialContents);

    // Drag preview.
    void ResetHighlightedTiles();
    const std::vector<GridCoord>& PreviewedLines() const { return previewedLines_; }
    BoardTile* HighlightedTile() const { return highlightedTile_.Get(); }
    Shape* HighlightedShape() const { return highlightedShape_.Get(); }

    // Special-cell registry.
    void HighlightSpecialTiles();
    void HideSpecialTilesHighlight();
    void ClearAllSpecialTiles();
    bool HasSpecialTiles() const { return !specialTiles_.empty(); }
    const std::vector<BoardTile*>& SpecialTiles() const { return specialTiles_; }

    // Empties every cell and greys the removed blocks over `duration` seconds; they stay where they are.
    void PlayGameOver(float duration);

    // Quarter turns.
    void Rotate(TurnDirection dir);
    void BlockRotation() { canRotate_ = false; }
    void UnblockRotation() { canRotate_ = true; }
    bool CanRotate() const { return canRotate_; }

    // Handlers of the cells' events.
    void OnShapePlacedOnTile(Shape* shape, BoardTile* tile);
    void OnShapeHighlighted(Shape* shape, BoardTile* tile);
    void OnContentRemoved(const std::vector<TileContent*>& contents, BoardTile* tile);
    void OnTilesClearedBySpecial(int amount);

    void SetCurrentStreak(int streak) { currentStreak_ = streak; }
    int CurrentStreak() const { return currentStreak_; }
    int NumberOfTimesRotated() const { return numberOfTimesRotated_; }
    int CurrentRotation() const { return currentRotation_; }
    bool IsRotating() const { return isRotating_; }
    bool IsEmpty() const { return numberOfPlacedTiles_ == 0; }
    int NumberOfPlacedTiles() const { return numberOfPlacedTiles_; }
    int NumberOfShapesPlaced() const { return numberOfShapesPlaced_; }
    int NumberOfClearedLineTiles() const { return numberOfClearedLineTiles_; }
    int NumberOfClearedSpecialTiles() const { return numberOfClearedSpecialTiles_; }

private:
    // Calls fn(cell) for every existing cell, x-major (x outer, y inner).
    template <class Fn>
    void ForEachTile(Fn&& fn) const {
        for (int x = 0; x < grid_.Size(); ++x)
            for (int y = 0; y < grid_.Size(); ++y)
                if (BoardTile* tile = tiles_[grid_.Index({x, y})]) fn(tile, x, y);
    }
    // The cell at a board position, none off the board or over a hole.
    BoardTile* TileAt(std::optional<GridCoord> cell) const {
        return cell && grid_.IsInside(*cell) ? tiles_[grid_.Index(*cell)] : nullptr;
    }
    // Takes the bottom block of the cell out as a line clear does: it flies away, and a special block
    // joins `specialContents` to go off once every line is cleared.
    void TakeBottomBlock(GridCoord cell, std::vector<SpecialTile*>& specialContents);
    // Copies the cell's block types into the rules grid; run after every change of its stack.
    void SyncCell(const BoardTile& tile);
    void CreateTile(int x, int y);
    void AddSpecialTile(BoardTile* tile);
    void RemoveSpecialTile(BoardTile* tile);
    // Shows the line preview of a shape that fits at `start`; the maps hold the shape's smallest stack
    // height per row and per column.
    void ShowLinePreview(const Shape& shape, GridCoord start, const std::map<int, int>& rowHeights,
                         const std::map<int, int>& columnHeights);
    // Takes the selected style's colours and follows its changes until the board is destroyed.
    void ApplySelectedStyle();

    // Slots indexed like the rules grid (x + y * Size); null where the board has a hole.
    std::vector<BoardTile*> tiles_;
    model::BoardGrid grid_;
    std::vector<engine::Color> colorsByLayer_;
    engine::Color tileColor1_ = engine::Color::White();
    engine::Color tileColor2_ = engine::Color::White();
    std::vector<engine::Color> currentColors_;
    bool hasCurrentColors_ = false;
    float colorChangePercentage_ = 0;

    bool isRotating_ = false;
    engine::TweenHandle rotateTween_;
    bool canRotate_ = true;
    int currentRotation_ = 0;
    int numberOfTimesRotated_ = 0;
    bool isInit_ = false;

    // Weak: the tray may destroy a shape while it is still the previewed one.
    engine::Ref<BoardTile> highlightedTile_;
    engine::Ref<Shape> highlightedShape_;
    // The previewed shape's base cells, kept so the preview can be undone after the shape is gone.
    std::vector<GridCoord> highlightedOffsets_;
    std::vector<GridCoord> previewedLines_;
    // Cells currently holding at least one special block, in the order they joined.
    std::vector<BoardTile*> specialTiles_;

    GridCoord lastPlacement_;
    int numberOfShapesPlaced_ = 0;
    int numberOfPlacedTiles_ = 0;
    int numberOfClearedLineTiles_ = 0;
    int numberOfClearedSpecialTiles_ = 0;
    int currentStreak_ = 0;
};

} // namespace tessara
