// The saved-game text is written straight into a string; these tests hold it byte for byte to the
// tree the engine's plain-record writer builds for the same records, which is how games were stored
// before and what every stored game on a device looks like.

#include "persistence/GameStateRecords.h"
#include "persistence/GameStateSaver.h"
#include "persistence/UndoStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessara;
using namespace tessara::SavedGame;

namespace {

using Type = model::BlockType;
using engine::Json;

// The reference: each record as a JSON tree, members in field order, shapes through their own Write.
Json TreeOf(const GameState& state) {
    // The board nests three levels deep: an object with "Rows", each row an object with "Cols",
    // each cell an object with "tileList". A row or cell without content still gets its object
    // around an empty array, so its position in the parent array is kept.
    Json rows = Json::array();
    for (const BoardData::BoardRow& row : state.boardData.Rows) {
        Json cols = Json::array();
        for (const BoardData::TileList& cell : row.Cols)
            cols.push_back(Json{{"tileList", engine::ToJsonValue(cell.tileList)}});
        rows.push_back(Json{{"Cols", std::move(cols)}});
    }
    // Booster entries are built by hand here, while the shapes below go to the writer as they are.
    // The type is put before the amount, and swapping the two would change the bytes.
    Json boosters = Json::array();
    for (const BoosterData& booster : state.boosterAmounts) {
        engine::JsonWriter writer;
        writer.Put("boosterType", booster.boosterType).Put("amount", booster.amount);
        boosters.push_back(writer.Take());
    }
    // The order of these Put calls is the member order the text is compared with. A field added to
    // the snapshot text needs its Put at the same position here, or the byte comparisons fail.
    engine::JsonWriter writer;
    writer.Put("boardData", Json{{"Rows", std::move(rows)}})
        .Put("currentShapes", state.currentShapes)
        .Put("boosterAmounts", boosters)
        .Put("scoreStack", state.scoreStack)
        .Put("currentScore", state.currentScore)
        .Put("currentStreak", state.currentStreak)
        .Put("gameOver", state.gameOver);
    return writer.Take();
}

// Snapshots are fetched through At, so for a history read from text this also exercises building
// them on request. An empty stack gives an object whose "states" array is empty.
std::string TreeText(const UndoStack& stack) {
    Json states = Json::array();
    for (int i = 0; i < stack.Count(); ++i)
        states.push_back(TreeOf(stack.At(i)));
    return engine::DumpJson(Json{{"states", std::move(states)}});
}

// Makes a shape with a negative base coordinate and two extra coordinates above (1, 0), with third
// components 1 and 2. The difficulty and height numbers are set by hand; they serve as distinct
// values to find in the text, not as the result of a calculation.
ShapeData RaisedShape(std::string name) {
    ShapeData shape;
    shape.name = std::move(name);
    shape.baseDifficulty = 3;
    shape.appearanceRate = 2;
    shape.baseCoordinates = {{0, 0}, {1, 0}, {1, 1}, {-2, 1}};
    shape.Coordinates();
    shape.AddCoordinate({1, 0, 1});
    shape.AddCoordinate({1, 0, 2});
    shape.shapeHeight = 2;
    shape.extraDifficulty = 3;
    return shape;
}

// A board of `size` with a varied pattern of holes, single blocks, tall stacks and bombs.
GameState PatternState(int size, int seed) {
    // The seed must not be negative: it is cast to an unsigned length for the score history below,
    // and a negative pick would likewise become a huge stack size.
    GameState state;
    state.boardData = BoardData(size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            // Both 7 and 13 leave 1 when divided by 6, so the pick is (x + y + seed) % 6 and runs
            // along diagonals. With seed 5, cell (0, 0) gets 5 blocks, (1, 0) is a hole, (2, 0) a
            // single block and (3, 0) two blocks.
            const int pick = (x * 7 + y * 13 + seed) % 6;
            if (pick == 0) continue;
            std::vector<Type> stack(static_cast<std::size_t>(pick), Type::Regular);
            // Stacks of 2 and 4 end in a bomb; the odd heights 1, 3 and 5 stay regular throughout.
            if (pick % 2 == 0) stack.back() = Type::Bomb;
            state.boardData.Set(x, y, std::move(stack));
        }
    state.currentShapes = {RaisedShape("S" + std::to_string(seed))};
    state.boosterAmounts = {{BoosterType::Drill, seed % 3}, {BoosterType::Undo, 1}};
    // Seed 5 gives five entries of 25, seed 0 an empty history. Since the value changes with the
    // seed too, one seed's history is not the start of the next one's.
    state.scoreStack.assign(static_cast<std::size_t>(seed), 20 + seed);
    state.currentScore = 40 * seed;
    state.currentStreak = seed % 4;
    return state;
}

struct Case {
    const char* what;
    GameState state;
};

// Builds a fresh list on each call, so a test may move the states out of its own copy without
// affecting the others. The label is printed when a comparison fails.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"default snapshot, no board at all", GameState{}});
    cases.push_back({"empty 8 x 8 board", [] {
                         GameState s;
                         s.boardData = BoardData(8);
                         return s;
                     }()});
    cases.push_back({"full board of tall stacks", [] {
                         GameState s;
                         s.boardData = BoardData(8);
                         for (int x = 0; x < 8; ++x)
                             for (int y = 0; y < 8; ++y)
                                 s.boardData.Set(x, y,
                                                 std::vector<Type>(Limits::MaxStackHeight, Type::Regular));
                         return s;
                     }()});
    cases.push_back({"holes, stacks and bombs", PatternState(8, 5)});
    cases.push_back({"ragged rows as a hostile save may hold", [] {
                         GameState s;
                         // Rows is assigned directly instead of through Set, which gives rows of
                         // 0, 2 and 1 cells: the second holds a bomb cell and an empty one, the
                         // third a single empty cell.
                         s.boardData.Rows = {{}, {{{{Type::Bomb}}, {}}}, {{{}}}};
                         return s;
                     }()});
    cases.push_back({"shapes with special tiles, completed and not", [] {
                         GameState s = PatternState(4, 2);
                         ShapeData bomb = RaisedShape("Bomb L");
                         bomb.AddSpecialTile({1, 0}, Type::Bomb);
                         bomb.AddSpecialTile({-2, 1}, Type::Regular);
                         bomb.CompleteShape();
                         ShapeData flat;
                         flat.name = "";
                         flat.baseCoordinates = {{0, 0}};
                         s.currentShapes = {bomb, flat, RaisedShape("T")};
                         return s;
                     }()});
    // The last name is invalid UTF-8: 0xC3 opens a two-byte sequence but a space follows, and 0xFF
    // and 0xFE occur in no valid text. Both writers have to treat such bytes alike.
    cases.push_back({"names that need escaping or are not valid UTF-8", [] {
                         GameState s;
                         for (const char* name : {"quote \" and \\ slash", "tab\tline\nbell\x07 del\x7f",
                                                  "caf\xc3\xa9 \xe2\x96\xa0", "broken \xc3 and \xff\xfe"}) {
                             ShapeData shape;
                             shape.name = name;
                             shape.baseCoordinates = {{0, 0}};
                             s.currentShapes.push_back(shape);
                         }
                         return s;
                     }()});
    cases.push_back({"every booster, big scores and negative values", [] {
                         GameState s;
                         s.boosterAmounts = {{BoosterType::Drill, 0},
                                             {BoosterType::Detonator, 2147483647},
                                             {BoosterType::Undo, -1}};
                         // The smallest int is spelled as a subtraction because 2147483648 itself
                         // does not fit a 32-bit int literal.
                         s.scoreStack = {0, -2147483647 - 1, 2147483647, 1000000};
                         s.currentScore = 2147483647;
                         s.currentStreak = 99;
                         s.gameOver = true;
                         return s;
                     }()});
    return cases;
}

} // namespace

TEST(GameStateTextTest, SnapshotTextMatchesThePlainRecordTreeByteForByte) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(ToJsonText(c.state), engine::DumpJson(TreeOf(c.state))) << c.what;
        // A non-empty start shows that appending keeps what the string already holds.
        std::string appended = "prefix";
        AppendJsonText(c.state, appended);
        EXPECT_EQ(appended, "prefix" + ToJsonText(c.state)) << c.what;
    }
}

TEST(GameStateTextTest, UndoStackTextMatchesThePlainRecordTreeByteForByte) {
    UndoStack stack;
    EXPECT_EQ(ToJsonText(stack), TreeText(stack)) << "empty stack";
    for (Case& c : Cases())
        stack.Push(std::move(c.state));
    EXPECT_EQ(ToJsonText(stack), TreeText(stack)) << "one snapshot of each kind";

    // A whole game's history, each snapshot a little larger than the one before it.
    UndoStack history;
    // Seeds 0 to 999 give score histories of 0 to 999 entries, the last one being 999 times 1019.
    for (int move = 0; move < 1000; ++move)
        history.Push(PatternState(8, move));
    const std::string text = ToJsonText(history);
    EXPECT_EQ(text, TreeText(history));
    std::string error;
    // Comparing the text written again with the text read covers the whole round trip without
    // needing an equality for snapshots.
    std::optional<UndoStack> back = ParseUndoStack(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(ToJsonText(*back), text);
}

// A restored history keeps the text it was read from and builds a snapshot only when asked; turning,
// popping and pushing it gives the text and the snapshots a history built move by move gives.
TEST(GameStateTextTest, RestoredHistoryTurnsPopsAndGrowsLikeTheHistoryItWasWrittenFrom) {
    UndoStack written;
    for (int move = 0; move < 40; ++move) {
        GameState state = PatternState(8, move);
        // Score histories grow one snapshot after the other, as in a played game.
        state.scoreStack.clear();
        // Move 4, for example, gets {0, 10, 20, -3}. The next move repeats these and adds 40,
        // which the constant histories of PatternState do not do.
        for (int i = 0; i < move; ++i)
            state.scoreStack.push_back(i % 3 == 0 ? -i : 10 * i);
        written.Push(std::move(state));
    }
    // Every kind of snapshot a history may hold (those a reader refuses stay out).
    for (Case& c : Cases())
        if (ParseGameState(ToJsonText(c.state), nullptr)) written.Push(std::move(c.state));
    const std::string text = ToJsonText(written);
    std::string error;
    std::optional<UndoStack> read = UndoStack::Read(text, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->JsonText(), text);
    ASSERT_EQ(read->Count(), written.Count());
    // The answer is compared with that of the written stack and not with a fixed value, since the
    // snapshots added above may have boards of other sizes.
    EXPECT_EQ(read->BoardsAre(8), written.BoardsAre(8));
    // Index 17 is the snapshot of move 17, taken from the middle and asked for before anything has
    // changed the history.
    EXPECT_EQ(ToJsonText(read->At(17)), ToJsonText(written.At(17)));

    const auto turn = [](const BoardData& board) {
        return GameStateSaver::RotateBoardData(board, TurnDirection::Left);
    };
    written.TurnBoards(turn);
    read->TurnBoards(turn);
    EXPECT_EQ(read->JsonText(), written.JsonText());
    for (int pops = 0; pops < 3; ++pops)
        EXPECT_EQ(ToJsonText(read->Pop()), ToJsonText(written.Pop())) << "pop " << pops;
    // This snapshot's history is 99 entries of 119, so it does not continue the one below it.
    // Growing must work for that as well.
    written.Push(PatternState(8, 99));
    read->Push(PatternState(8, 99));
    EXPECT_EQ(read->JsonText(), written.JsonText());
    for (int i = 0; i < read->Count(); ++i)
        EXPECT_EQ(ToJsonText(read->At(i)), ToJsonText(written.At(i))) << "snapshot " << i;
    // The checks above compare two UndoStacks, which could share a mistake. This one holds the
    // restored text to the independent tree.
    EXPECT_EQ(read->JsonText(), TreeText(written));
}
