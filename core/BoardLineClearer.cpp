// Line clearing: which touched rows and columns are full, how many bottom layers each loses (its
// lowest stack), the clear counters, the streak, the colour cycle and the reports of a clearing move.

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
    return CreateClearDict(rows, true, ignoreTiles);
}

Board::ClearTable Board::CreateClearColumnDict(const std::set<int>& columns,
                                               const CoordSet* ignoreTiles) const {
    return CreateClearDict(columns, false, ignoreTiles);
}

Board::ClearTable Board::CreateClearDict(const std::set<int>& lines, bool rows,
                                         const CoordSet* ignoreTiles) const {
    ClearTable table;
    for (int line : lines) {
        if (line < 0 || line >= Size) continue;
        // -1 stays when every existing cell of the line is ignored.
        int amount = -1;
        bool full = true;
        for (int i = 0; i < Size; ++i) {
            const GridCoord cell = rows ? GridCoord{i, line} : GridCoord{line, i};
            const BoardTile* tile = GetTileAt(cell.x, cell.y);
            if (!tile || (ignoreTiles && ignoreTiles->count(cell))) continue;
            if (tile->IsVacant()) {
                full = false;
                break;
            }
            if (amount == -1 || amount > tile->StackSize()) amount = tile->StackSize();
        }
        if (full) table[line] = amount;
    }
    return table;
}

void Board::ClearRow(int row, int amount, std::vector<SpecialTile*>& specialContents) {
    ClearLine(row, true, amount, specialContents);
}

void Board::ClearColumn(int column, int amount, std::vector<SpecialTile*>& specialContents) {
    ClearLine(column, false, amount, specialContents);
}

void Board::ClearLine(int line, bool row, int amount, std::vector<SpecialTile*>& specialContents) {
    for (int layer = 0; layer < amount; ++layer) {
        int count = 0;
        for (int i = 0; i < Size; ++i) {
            BoardTile* tile = row ? GetTileAt(i, line) : GetTileAt(line, i);
            if (!tile) continue;
            if (TileContent* block = tile->RemoveContentItem()) {
                block->PlayRemoveAnimation();
                if (auto* special = dynamic_cast<SpecialTile*>(block)) specialContents.push_back(special);
            }
            // A crossing cell already emptied by the row pass still counts for the column.
            ++count;
        }
        numberOfClearedLineTiles_ += count;
    }
}

void Board::CheckForLines(const std::set<int>& rows, const std::set<int>& columns) {
    numberOfClearedLineTiles_ = 0;
    numberOfClearedSpecialTiles_ = 0;
    // Both tables are taken before anything is removed, so a crossing cell loses both lines' layers.
    const ClearTable rowTable = CreateClearRowDict(rows);
    const ClearTable columnTable = CreateClearColumnDict(columns);

    std::vector<SpecialTile*> specials;
    for (auto [y, amount] : rowTable)
        ClearRow(y, amount, specials);
    for (auto [x, amount] : columnTable)
        ClearColumn(x, amount, specials);
    // Special blocks go off only after every line is cleared; they report through their cells.
    for (SpecialTile* special : specials)
        special->ActivateEffect();

    if (rowTable.empty() && columnTable.empty()) {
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
    message.lineTilesAmount = numberOfClearedLineTiles_;
    message.tilesAmount = numberOfClearedLineTiles_ + numberOfClearedSpecialTiles_;
    message.streak = currentStreak_;
    Events::EventAggregator::Publish(message);
}

} // namespace tessara
