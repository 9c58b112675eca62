// Line clearing on the scene: the rules model says which touched rows and columns are full, how many
// bottom layers each loses and in which order the blocks go; the board takes them out of its cells and
// keeps the clear counters, the streak, the colour cycle and the reports of a clearing move.

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/SpecialTile.h"
#include "core/TileContent.h"
#include "infra/EventAggregator.h"
#include "infra/Messages.h"

namespace tessara {

namespace {
// Float steps of the blend may land a hair under 1 after the last step; that still counts as reached.
constexpr float BlendReached = 1.0f - 1e-5f;
} // namespace

Board::ClearTable Board::CreateClearRowDict(const std::set<int>& rows, const CoordSet* ignoreTiles) const {
    return model::FullLines(grid_, model::Line::Row, rows, ignoreTiles);
}

Board::ClearTable Board::CreateClearColumnDict(const std::set<int>& columns,
                                               const CoordSet* ignoreTiles) const {
    return model::FullLines(grid_, model::Line::Column, columns, ignoreTiles);
}

void Board::TakeBottomBlock(GridCoord cell, std::vector<SpecialTile*>& specialContents) {
    // The removal report brings the rules grid along (OnContentRemoved).
    if (TileContent* block = tiles_[grid_.Index(cell)]->RemoveContentItem()) {
        block->PlayRemoveAnimation();
        if (auto* special = dynamic_cast<SpecialTile*>(block)) specialContents.push_back(special);
    }
}

void Board::ClearRow(int row, int amount, std::vector<SpecialTile*>& specialContents) {
    numberOfClearedLineTiles_ +=
        model::ForEachLineStep(grid_, model::Line::Row, row, amount,
                               [&](GridCoord cell) { TakeBottomBlock(cell, specialContents); });
}

void Board::ClearColumn(int column, int amount, std::vector<SpecialTile*>& specialContents) {
    numberOfClearedLineTiles_ +=
        model::ForEachLineStep(grid_, model::Line::Column, column, amount,
                               [&](GridCoord cell) { TakeBottomBlock(cell, specialContents); });
}

void Board::CheckForLines(const std::set<int>& rows, const std::set<int>& columns) {
    numberOfClearedLineTiles_ = 0;
    numberOfClearedSpecialTiles_ = 0;
    const model::ClearTables tables = model::FindClears(grid_, rows, columns);
    std::vector<SpecialTile*> specials;
    numberOfClearedLineTiles_ =
        model::ForEachClearStep(grid_, tables, [&](GridCoord cell) { TakeBottomBlock(cell, specials); });
    // Special blocks go off only after every line is cleared; they report through their cells.
    for (SpecialTile* special : specials)
        special->ActivateEffect();

    if (tables.Empty()) {
        currentStreak_ = 0;
        return;
    }

    if (colorChangePercentage_ >= BlendReached)
        ShiftColors();
    else
        ChangeColorPercentage();
    GenerateColorList();
    OnColorsChanged.Invoke();
    ChangeBoardTileColors();

    OnLineCleared.Invoke(numberOfClearedLineTiles_);
    // Listeners of OnLineCleared still see the streak from before this move.
    currentStreak_ = numberOfClearedLineTiles_ < Size ? 0 : currentStreak_ + 1;

    Events::LineClearedMessage message;
    message.board = this;
    message.boardSize = Size;
    message.lineTilesAmount = numberOfClearedLineTiles_;
    message.tilesAmount = numberOfClearedLineTiles_ + numberOfClearedSpecialTiles_;
    message.streak = currentStreak_;
    Events::EventAggregator::Publish(message);
}

} // namespace tessara
