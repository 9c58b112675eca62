// The stored records of a running game: their exact JSON text and the strict readers.

#include "persistence/GameStateRecords.h"
#include "persistence/CompactStateReader.h"
#include "persistence/UndoStack.h"

#include <gtest/gtest.h>

#include <string>

using namespace tessara;
using namespace tessara::SavedGame;

namespace {

using Type = model::BlockType;

// A stored "UndoStack" value with one snapshot of a 2 x 2 board, an empty tray and one booster.
constexpr const char* kExampleUndoStack =
    R"({"states":[{"boardData":{"Rows":[{"Cols":[{"tileList":[0]},{"tileList":[]}]},{"Cols":[{"tileList":[]},)"
    R"({"tileList":[0,1]}]}]},"currentShapes":[],"boosterAmounts":[{"boosterType":0,"amount":1}],)"
    R"("scoreStack":[60],"currentScore":60,"currentStreak":0,"gameOver":false}]})";

// Builds in memory the same snapshot that kExampleUndoStack holds as text, so the two must be
// changed together. In that text Regular is written as 0 and Bomb as 1, and Drill is booster type
// 0.
GameState ExampleState() {
    GameState state;
    state.boardData = BoardData(2);
    state.boardData.Set(0, 0, {Type::Regular});
    // The first index picks the entry of Rows and the second the entry of Cols, so this stack of
    // two is the last cell of the text, written as [0,1].
    state.boardData.Set(1, 1, {Type::Regular, Type::Bomb});
    state.boosterAmounts = {{BoosterType::Drill, 1}};
    state.scoreStack = {60};
    state.currentScore = 60;
    return state;
}

} // namespace

// Checks both directions against one fixed text, so a writer and a reader that changed in the same
// way would still be noticed.
TEST(GameStateRecordsTest, UndoStackIsWrittenByteForByteAsStoredAndReadBack) {
    UndoStack stack;
    stack.Push(ExampleState());
    EXPECT_EQ(ToJsonText(stack), kExampleUndoStack);

    std::string error;
    std::optional<UndoStack> read = ParseUndoStack(kExampleUndoStack, &error);
    ASSERT_TRUE(read) << error;
    // Ends the test on a wrong count, because the lines below read snapshot 0.
    ASSERT_EQ(read->Count(), 1);
    EXPECT_EQ(read->At(0).boardData, ExampleState().boardData);
    EXPECT_EQ(read->At(0).boardData.At(1, 1), (std::vector<Type>{Type::Regular, Type::Bomb}));
    EXPECT_EQ(ToJsonText(*read), kExampleUndoStack);
}

// The shape gets a value in many of its members, so that one lost on the way out or back changes
// the text that is compared.
TEST(GameStateRecordsTest, StoredShapesKeepEveryMemberAndMissingMembersKeepDefaults) {
    GameState state = ExampleState();
    ShapeData shape;
    shape.name = "L";
    shape.baseDifficulty = 3;
    shape.appearanceRate = 2;
    shape.baseCoordinates = {{0, 0}, {0, 1}, {1, 1}};
    shape.Coordinates();
    shape.AddCoordinate({1, 1, 1});
    shape.shapeHeight = 1;
    shape.extraDifficulty = 1;
    shape.AddSpecialTile({1, 1}, Type::Bomb);
    shape.CompleteShape();
    state.currentShapes = {shape};

    const std::string text = ToJsonText(state);
    EXPECT_NE(text.find(R"("currentShapes":[{"name":"L","baseDifficulty":3,"appearanceRate":2,)"
                        R"("baseCoordinates":[{"x":0,"y":0},{"x":0,"y":1},{"x":1,"y":1}],)"),
              std::string::npos)
        << text;
    std::string error;
    std::optional<GameState> back = ParseGameState(text, &error);
    ASSERT_TRUE(back) << error;
    // Comparing the text written again covers all written members at once, without listing them
    // here.
    EXPECT_EQ(ToJsonText(*back), text);

    // An older save without a score stack still reads; the stack is simply empty.
    std::optional<GameState> legacy = ParseGameState(R"({"currentScore":120})", &error);
    ASSERT_TRUE(legacy) << error;
    EXPECT_TRUE(legacy->scoreStack.empty());
    EXPECT_EQ(legacy->currentScore, 120);
}

// Feeds the state reader broken or oversized texts. A refusal must return no state, fill in the
// error and, where the table gives one, contain the expected part of the reason.
TEST(GameStateRecordsTest, HostileOrMistypedTextIsRefusedWithAReasonNamingTheMember) {
    struct Case {
        const char* text;
        const char* reasonPart;
    };
    // 300 nested arrays, which is above the 256 levels named in the reader's message further down.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string tallStack = R"({"boardData":{"Rows":[{"Cols":[{"tileList":[)" + [] {
        std::string s;
        // Writes 65 zeros with commas between them, one block more than the 64 a cell may hold.
        for (int i = 0; i < 65; ++i)
            s += i ? ",0" : "0";
        return s;
    }() + "]}]}]}}";
    const Case cases[] = {
        {"", ""},
        {R"({"currentScore":60)", ""},                // truncated
        {"[1,2,3]", "expected an object"},            // not a record
        {R"({"currentScore":"60"})", "currentScore"}, // wrong type
        {R"({"currentScore":1e12})", "currentScore"}, // out of range
        {R"({"currentScore":-5})", "currentScore"},   // negative
        {R"({"currentStreak":-1})", "currentStreak"},
        {R"({"gameOver":1})", "gameOver"},
        {R"({"scoreStack":[1,"x"]})", "scoreStack"},
        {R"({"boardData":{"Rows":{}}})", "Rows"},
        {R"({"boardData":{"Rows":[{"Cols":[{"tileList":[7]}]}]}})", "tileList"},
        {R"({"boardData":{"Rows":[{"Cols":[{"tileList":[-1]}]}]}})", "tileList"},
        {R"({"boardData":{"Rows":[{"Cols":[5]}]}})", "Cols[0]"},
        {R"({"boosterAmounts":[{"boosterType":9,"amount":1}]})", "boosterType"},
        {R"({"boosterAmounts":[{"boosterType":0,"amount":-3}]})", "amount"},
        {R"({"currentShapes":[{"name":"X","baseCoordinates":[]}]})", "no base cells"},
        {R"({"currentShapes":[{"name":"X","baseCoordinates":[{"x":0,"y":0}],)"
         R"("coordinates":[{"x":0,"y":0,"z":0},{"x":0,"y":0,"z":900000000}],"shapeHeight":900000000}]})",
         "out of range"},
        {R"({"currentShapes":[{"name":"X","baseCoordinates":[{"x":2000000000,"y":0}]}]})", "too far"},
        {R"({"currentShapes":[{"name":"X","baseCoordinates":[{"x":0,"y":0}],"specialTiles":[{"coord":{"x":0,"y":0},"tileType":4}]}]})",
         "unknown type"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseGameState(c.text, &error)) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
        // An empty reasonPart is found in any text, so those rows ask for no more than some
        // reason.
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    // Deep nesting inside a member the reader skips, as the fuzzer found: refused, never a stack overflow.
    const std::string deepMember = R"({"unknown":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
    EXPECT_FALSE(ParseGameState(deepMember, &error));
    EXPECT_NE(error.find("nested more than 256 levels"), std::string::npos) << error;
    EXPECT_FALSE(ParseGameState(deep, &error));
    EXPECT_FALSE(ParseGameState(tallStack, &error));
    // The reason must state the limit, which shows that the height was refused and not some other
    // part of the text.
    EXPECT_NE(error.find("at most 64"), std::string::npos) << error;

    // The list of snapshots has to be an array; an object in its place is refused.
    EXPECT_FALSE(ParseUndoStack(R"({"states":{}})", &error));
    // One bad snapshot refuses the whole history, although the first one is fine. The index in the
    // reason counts from 0, so the second snapshot is states[1].
    EXPECT_FALSE(ParseUndoStack(R"({"states":[{"currentScore":1},{"currentScore":"x"}]})", &error));
    EXPECT_NE(error.find("states[1]"), std::string::npos) << error;
}

// The game's own compact text takes a quick reader; every other text, and every fault, is read by the
// general reader, so a restore accepts, refuses and explains exactly as the general reader does.
TEST(GameStateRecordsTest, TextsOutsideTheCompactFormReadAsTheGeneralReaderReadsThem) {
    // Cuts the bare snapshot out of the example: the 11 characters of the opening {"states":[ are
    // skipped, and 13 is those 11 plus the closing ]}.
    const std::string snapshot =
        std::string(kExampleUndoStack).substr(11, std::string(kExampleUndoStack).size() - 13);
    // Swaps the four characters [60] of the score history. The currentScore of 60 has no brackets
    // and stays as it is.
    const auto withScores = [&](const std::string& scores) {
        std::string text = snapshot;
        text.replace(text.find("[60]"), 4, scores);
        return text;
    };
    // Joins snapshots into a history without any spaces, as the compact form requires.
    const auto history = [](const std::vector<std::string>& states) {
        std::string text = R"({"states":[)";
        for (std::size_t i = 0; i < states.size(); ++i)
            text += (i ? "," : "") + states[i];
        return text + "]}";
    };
    // The text to replace must occur in the example: when find returns npos, replace throws
    // std::out_of_range.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = kExampleUndoStack;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Text {
        const char* what;
        std::string text;
        // True where the quick reader is expected to take the text itself, false where it must
        // leave it to the general reader.
        bool compact;
    };
    // In the third row the history [60,-4,10] extends the one before it, while [60,-40] begins
    // with the same characters as [60,-4] but holds another number, and [] starts again from
    // nothing. A reader that reuses the previous history has to tell these apart.
    const std::vector<Text> texts = {
        {"as written", kExampleUndoStack, true},
        {"no snapshots", R"({"states":[]})", true},
        {"score histories growing from one snapshot to the next",
         history({withScores("[60,-4]"), withScores("[60,-4,10]"), withScores("[60,-40]"), withScores("[]")}),
         true},
        {"laid out with spaces", replaced(R"("states":[)", R"( "states" : [ )"), false},
        {"members in another order",
         replaced(R"("currentStreak":0,"gameOver":false)", R"("gameOver":false,"currentStreak":0)"), false},
        {"an integral float in the score history", history({withScores("[60]"), withScores("[60,3.0]")}),
         false},
        {"an unknown block type", replaced("[0,1]", "[0,2]"), false},
        {"a negative score", replaced(R"("currentScore":60)", R"("currentScore":-60)"), false},
        {"a score beyond int", replaced(R"("currentScore":60)", R"("currentScore":2147483648)"), false},
        {"a leading zero", replaced(R"("currentScore":60)", R"("currentScore":060)"), false},
        {"a grown score history with a bad entry",
         history({withScores("[60]"), withScores("[60,2147483648]")}), false},
        {"an unknown booster", replaced(R"("boosterType":0)", R"("boosterType":99)"), false},
        {"truncated", std::string(kExampleUndoStack).substr(0, 120), false},
        {"characters after the end", std::string(kExampleUndoStack) + "x", false},
    };
    for (const Text& t : texts) {
        std::vector<CompactStateReader::Snapshot> snapshots;
        // The quick reader is asked directly here, because ParseUndoStack gives the same answer
        // whichever reader did the work.
        EXPECT_EQ(CompactStateReader(t.text).History(snapshots), t.compact) << t.what;
        std::string error, generalError;
        const std::optional<UndoStack> read = ParseUndoStack(t.text, &error);
        // The general reader's answer is the reference for the checks that follow, for accepted
        // and refused texts alike.
        const std::optional<UndoStack> general = UndoStack::ReadAnyLayout(t.text, &generalError);
        ASSERT_EQ(read.has_value(), general.has_value()) << t.what << ": " << error << generalError;
        // For a refused text the wording of the reason must match as well; there is no history to
        // compare, so the loop moves on.
        if (!read) {
            EXPECT_EQ(error, generalError) << t.what;
            continue;
        }
        // With equal counts the loop below can use one index for both histories.
        ASSERT_EQ(read->Count(), general->Count()) << t.what;
        for (int i = 0; i < read->Count(); ++i)
            EXPECT_EQ(ToJsonText(read->At(i)), ToJsonText(general->At(i))) << t.what << ", snapshot " << i;
        EXPECT_EQ(read->BoardsAre(2), general->BoardsAre(2)) << t.what;
        // The game state on its own goes the same way.
        if (read->Count() > 0) {
            // An empty history has no snapshot to take, so this part is skipped for it.
            const std::string state = ToJsonText(read->At(0));
            EXPECT_EQ(ToJsonText(*ParseGameState(state, nullptr)), state) << t.what;
        }
    }
}
