/*
 * Builds the board's cells and moves blocks into and out of them, keeping the rules grid, the
 * block counter and the registry of special cells in agreement with the stacks. Blocks arrive
 * through PlaceShapeAt or AddTileContentAt, which sync the grid themselves; when a cell reports a
 * removal, OnContentRemoved makes grid, registry and counter follow. Fit checks ask the grid
 * alone, so a stack changed without a sync would give wrong answers. Init has to run first, since
 * it sizes the grid and the slots that the rest index.
 */
#include "core/Board.h"

#include "core/BoardTile.h"
#include "core/Shape.h"
#include "core/SpecialTile.h"
#include "core/TileContent.h"
#include "core/model/Placement.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "infra/EventAggregator.h"
#include "infra/Messages.h"

#include <algorithm>
#include <string>

namespace tessara {

namespace {
// A block that no colour list reaches stays white rather than reading past the list.
constexpr engine::Color NoLayerColor = engine::Color::White();
} // namespace

void Board::Init() {
    if (isInit_) return;
    if (!model::BoardGrid::IsValidSize(Size)) {
        engine::Log::Error("A board of " + std::to_string(Size) + " cells per side cannot be built (0 to " +
                           std::to_string(model::BoardGrid::MaxSize) +
                           " are possible); the board stays empty");
        // With 0 the loops below create nothing, and the board still counts as initialised, so a
        // later call does not try again.
        Size = 0;
    }
    grid_ = model::BoardGrid(Size);
    tiles_.assign(static_cast<std::size_t>(Size) * static_cast<std::size_t>(Size), nullptr);
    if (!boardShape) boardShape = BoolGrid(Size, Size, true);
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y) {
            // A mask smaller than the board leaves the cells outside it as holes.
            const bool exists = x < boardShape->Columns() && y < boardShape->Rows() && (*boardShape)(x, y);
            if (exists)
                CreateTile(x, y);
            else
                grid_.SetHole({x, y}, true);
        }
    // Runs after the loops so that the cells to be coloured already exist.
    ApplySelectedStyle();
    isInit_ = true;
}

void Board::CreateTile(int x, int y) {
    engine::GameObject* cell = engine::Engine::Instance().resources().Instantiate(TilePrefab, &transform());
    BoardTile* tile = cell ? cell->GetComponent<BoardTile>() : nullptr;
    if (!tile) {
        // Without a usable template the board still works: a bare cell has no plate and no collider.
        engine::Log::Error("The cell template " + TilePrefab + " has no BoardTile; using a bare cell");
        if (cell) engine::GameObject::Destroy(cell);
        cell = engine::GameObject::Create("Cell", &transform());
        tile = cell->AddComponent<BoardTile>();
    }
    tile->Init(TileHeight);
    engine::Transform& t = cell->transform();
    t.SetParent(&transform(), false);
    t.SetLocalScale(engine::Vec3::One() * TileSize);
    // Centred on the board's origin, x growing rightwards and y growing downwards.
    const float half = static_cast<float>(Size - 1) / 2;
    // With Size 8 and TileSize 1.5, half is 3.5: cell (0, 0) lands at (-5.25, 5.25) and cell (7,
    // 7) at (5.25, -5.25).
    t.SetLocalPosition(
        {TileSize * (static_cast<float>(x) - half), TileSize * (half - static_cast<float>(y)), 0});
    t.SetLocalRotation(engine::Quat::Identity());
    cell->name = "Cell " + std::to_string(x) + "x" + std::to_string(y);
    tile->xPos = x;
    tile->yPos = y;
    tiles_[grid_.Index({x, y})] = tile;
    tile->OnShapePlaced.Add(*this,
                            [this](Shape* shape, BoardTile* source) { OnShapePlacedOnTile(shape, source); });
    tile->OnShapeHighlighted.Add(
        *this, [this](Shape* shape, BoardTile* source) { OnShapeHighlighted(shape, source); });
    tile->OnContentRemoved.Add(*this, [this](const std::vector<TileContent*>& removed, BoardTile* source) {
        OnContentRemoved(removed, source);
    });
    tile->OnTilesClearedBySpecial.Add(*this, [this](int amount) { OnTilesClearedBySpecial(amount); });
}

BoardTile* Board::GetTileAt(int x, int y) const {
    return tiles_[grid_.Index({x, y})];
}

// Hands over the whole stack rather than a difference, so the same call serves after adding and
// after removing.
void Board::SyncCell(const BoardTile& tile) {
    grid_.AssignStack({tile.xPos, tile.yPos}, tile.Contents(),
                      [](const TileContent* block) { return block->Type(); });
}

bool Board::CheckVacantCoordinates(const std::vector<GridCoord>& coordinates, GridCoord start) const {
    return model::CanPlace(grid_, coordinates, start);
}

bool Board::CanPlaceShapeAt(const Shape& shape, GridCoord start) const {
    // Nothing fits while the board turns; CheckVacantCoordinates itself does not look at this.
    if (isRotating_) return false;
    return CheckVacantCoordinates(shape.Coordinates(), start);
}

bool Board::CanPlaceRotatingShapeAt(const Shape& shape, GridCoord start) const {
    if (isRotating_) return false;
    return model::CanPlaceInAnyTurn(grid_, shape.Coordinates(), start);
}

// Checks the fit here because PlaceShapeAt does not; a shape that does not fit is left as it was,
// with isPlaced unchanged.
void Board::OnShapePlacedOnTile(Shape* shape, BoardTile* tile) {
    if (!shape || !tile) return;
    if (CanPlaceShapeAt(*shape, {tile->xPos, tile->yPos})) PlaceShapeAt(*shape, {tile->xPos, tile->yPos});
}

void Board::PlaceShapeAt(Shape& shape, GridCoord start) {
    lastPlacement_ = start;
    model::TouchedLines lines;
    for (GridCoord offset : shape.Coordinates()) {
        const std::optional<GridCoord> cell = grid_.CellAt(start, offset);
        BoardTile* tile = TileAt(cell);
        // A null tile covers both a position off the board and a hole, so past this test `cell`
        // surely holds a value. The message adds in long long so that extreme coordinates cannot
        // overflow.
        if (!tile) {
            // Callers check first; a block list has nowhere to go over a hole or past the edge.
            engine::Log::Error("Cannot place a shape's cell outside the board at (" +
                               std::to_string(static_cast<long long>(start.x) + offset.x) + ", " +
                               std::to_string(static_cast<long long>(start.y) + offset.y) + ")");
            continue;
        }
        lines.Add(*cell);
        Shape::TileStack* stack = shape.GetTilesAt(offset.x, offset.y);
        std::vector<TileContent*> blocks = stack ? *stack : std::vector<TileContent*>{};
        tile->AddContent(blocks);
        SyncCell(*tile);
        // Adds the full stack height, which equals the blocks just placed only because a fitting
        // shape lands on empty cells.
        numberOfPlacedTiles_ += tile->StackSize();
        if (tile->HasSpecialContent()) AddSpecialTile(tile);
    }
    // Waits until every cell is filled, as one shape can complete a line with several of its
    // cells.
    CheckForLines(lines.rows, lines.columns);
    OnShapePlaced.Invoke(&shape);
    // OnShapePlaced listeners still read the old count, subscribers of the message the new one;
    // both run before isPlaced is set.
    ++numberOfShapesPlaced_;
    Events::EventAggregator::Publish(Events::ShapePlacedMessage{&shape});
    shape.isPlaced = true;
}

// Takes the block over: if there is no such cell the block is destroyed, so the caller must not
// use the pointer afterwards. Unlike PlaceShapeAt it clears no lines and raises no placement
// event.
void Board::AddTileContentAt(int x, int y, TileContent* content) {
    if (!content) return;
    BoardTile* tile = TileAt(GridCoord{x, y});
    if (!tile) {
        engine::Log::Error("Cannot add a block at (" + std::to_string(x) + ", " + std::to_string(y) +
                           "): there is no cell there");
        engine::GameObject::Destroy(&content->gameObject());
        return;
    }
    tile->AddContent(content);
    SyncCell(*tile);
    if (tile->HasSpecialContent()) AddSpecialTile(tile);
    ++numberOfPlacedTiles_;
}

void Board::AddSpecialTile(BoardTile* tile) {
    // A cell is listed once, however many special blocks it holds or receives later.
    if (std::find(specialTiles_.begin(), specialTiles_.end(), tile) == specialTiles_.end())
        specialTiles_.push_back(tile);
}

void Board::RemoveSpecialTile(BoardTile* tile) {
    std::erase(specialTiles_, tile);
}

void Board::OnContentRemoved(const std::vector<TileContent*>& contents, BoardTile* tile) {
    if (tile) SyncCell(*tile);
    // The cell stays registered while another special block remains in its stack.
    if (tile && !tile->HasSpecialContent()) RemoveSpecialTile(tile);
    // Counts blocks, not cells: with 5 on the board, a report of 3 leaves 2 and publishes nothing,
    // and a further report of 2 reaches 0.
    numberOfPlacedTiles_ -= static_cast<int>(contents.size());
    // Every report that leaves the board empty says so; the listeners filter what they need.
    if (numberOfPlacedTiles_ == 0) Events::EventAggregator::Publish(Events::BoardEmptiedMessage{});
}

void Board::OnTilesClearedBySpecial(int amount) {
    // Listeners run before the total grows, so they see it without `amount`.
    if (!OnSpecialCleared.Empty()) OnSpecialCleared.Invoke(amount);
    numberOfClearedSpecialTiles_ += amount;
}

void Board::HighlightSpecialTiles() {
    for (BoardTile* tile : std::vector<BoardTile*>(specialTiles_)) {
        // Passes the full stack height, so the preview spans the whole stack and not just its
        // special blocks.
        tile->ShowPreviewLine(tile->StackSize());
        tile->Highlight();
    }
}

void Board::HideSpecialTilesHighlight() {
    for (BoardTile* tile : std::vector<BoardTile*>(specialTiles_)) {
        tile->ClearPreviewLine();
        tile->ResetColor();
    }
}

void Board::ClearAllSpecialTiles() {
    if (!HasSpecialTiles()) return;
    // The removal reports take the cells out of the registry, and a bomb's blast may empty cells that
    // are still to come, so the walk goes over a copy.
    for (BoardTile* tile : std::vector<BoardTile*>(specialTiles_)) {
        // The special blocks have left the cell before any effect starts, so a blast reaching back
        // to this cell does not find them again.
        for (SpecialTile* special : tile->RemoveAllSpecialContent()) {
            special->PlayRemoveAnimation();
            special->ActivateEffect();
        }
    }
}

void Board::PlayGameOver(float duration) {
    std::vector<TileContent*> removed;
    ForEachTile([&](BoardTile* tile, int, int) {
        std::vector<TileContent*> blocks = tile->RemoveAllContent();
        removed.insert(removed.end(), blocks.begin(), blocks.end());
    });
    // The blocks have left their cells but still exist, so the collected pointers can be used for
    // the fade to grey.
    for (TileContent* block : removed)
        block->TweenColor(engine::Color::Grey(), duration);
}

} // namespace tessara
