// The saved-state keeper in a real scene: save on pause and quit, resume in a new engine on the same
// store, the rejections of stored data, the older file, the accelerated start and the turned boards.

#include "GameStateScene.h"

#include "core/AcceleratorManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tessara;
using namespace tessara::testing;

namespace {

// Runs the saver in a full game scene, where a second StartGame in a test stands for starting the
// program again on the same settings store. Tests change the game, notify pause or quit, start
// again and compare digests of the state, or they plant stored data through the callback given to
// StartGame, which runs before the saver looks for a game to resume. The random seed and the
// accelerator flag are shared by the whole process, so SetUp gives both a known value.
class GameStateSaverTest : public ::testing::Test, public GameStateScene {
protected:
    void SetUp() override {
        // With a fixed seed the game deals the same shapes in every run, which the search for a
        // first score in the resume test relies on.
        GameRandom::Instance().Seed(7);
        AcceleratorManager::SetUseAcceleratorFlag(false);
    }
    // The flag is static and would otherwise stay on for whichever test runs next, also one
    // outside this fixture.
    void TearDown() override { AcceleratorManager::SetUseAcceleratorFlag(false); }

    // Passes 0, 5, 10 and so on to PlayMove to vary the moves. A failed assertion here leaves this
    // helper but not the test that called it.
    void PlayMoves(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(PlayMove(i * 5)) << "move " << i;
    }
    // Gives the undo history in the form it is stored in, or an empty text when there is no
    // history.
    std::string UndoText() const {
        return saver->_undoStack ? SavedGame::ToJsonText(*saver->_undoStack) : "";
    }
};

// Brings the game into a state with a score, a turn, an emptied booster and a streak, so that a
// part that failed to come back would differ from a fresh game.
TEST_F(GameStateSaverTest, APausedGameResumesExactlyInANewEngineOnTheSameStore) {
    StartGame();
    int moves = 0;
    // Plays until the first points are scored, with 60 moves as the bound that ends the loop if
    // none ever are. The argument alternates between 0 and 1.
    while (score->CurrentScore() == 0 && moves < 60)
        ASSERT_TRUE(PlayMove(moves++ % 2));
    PlayMoves(2);
    // moves has to stay equal to the number of moves played, as it is compared with the length of
    // the undo history.
    moves += 2;
    Turn(TurnDirection::Left);
    boosters->OverrideBoosterAmount(BoosterType::Detonator, 0);
    board->SetCurrentStreak(3);
    ASSERT_GT(score->CurrentScore(), 0) << "the seeded game should have cleared lines";
    const std::string digest = Digest();
    const std::string undo = UndoText();
    // There is one snapshot for each move; the turn, the booster change and the streak add none.
    ASSERT_EQ(saver->_undoStack->Count(), moves);

    engine->NotifyPause(true);
    // The pause alone has written both records, without a quit or any other call to save.
    EXPECT_EQ(Settings().GetString(GameStateSaver::gameStateKey), digest);
    EXPECT_EQ(Settings().GetString(GameStateSaver::undoStackKey), undo);
    engine->NotifyPause(false);

    StartGame();
    EXPECT_EQ(Digest(), digest) << "board, tray, score, score stack, streak and boosters come back";
    EXPECT_EQ(UndoText(), undo);
    // The board's own counter is rebuilt on resume and must agree with the blocks that are really
    // there.
    EXPECT_EQ(board->NumberOfPlacedTiles(), BlocksOnBoard());
    EXPECT_EQ(score->CurrentScore(), SavedGame::ParseGameState(digest, nullptr)->currentScore);

    // The restored history undoes exactly to the last move's starting point.
    const GameStateSaver::GameState top = SavedGame::ParseUndoStack(undo, nullptr)->Top();
    // The reminder answers yes at once, so Undo runs to its end inside the call and the result can
    // be checked on the next line.
    saver->services.showUndoReminder = [](std::function<void(bool)> answer) { answer(true); };
    HardCurrencyManager::SetAmount(1);
    saver->Undo();
    EXPECT_EQ(PlayDigest(), GameStateScene::PlayDigest(top));
    // The undo removes the snapshot it used, leaving one fewer than there were moves.
    EXPECT_EQ(saver->_undoStack->Count(), moves - 1);
    EXPECT_EQ(board->NumberOfPlacedTiles(), BlocksOnBoard());
}

// Follows one store through three starts: a pause before any move, a quit while the game's objects
// are hidden, and a pause and quit after saving was blocked.
TEST_F(GameStateSaverTest, QuitSavesPauseWithoutMovesStoresNoHistoryAndBlockedSavesWriteNothing) {
    StartGame();
    engine->NotifyPause(true);
    EXPECT_TRUE(Settings().HasKey(GameStateSaver::gameStateKey));
    // The default "absent" tells a missing key from an empty value: an empty result means that the
    // key was written, with no history in it.
    EXPECT_EQ(Settings().GetString(GameStateSaver::undoStackKey, "absent"), "");
    engine->NotifyPause(false);

    StartGame();
    EXPECT_FALSE(saver->HasAvailableUndo());
    ASSERT_TRUE(PlayMove());
    const std::string digest = Digest();
    // A full-screen popup hides the game's objects; quitting then still saves.
    saver->gameObject().SetActive(false);
    engine->NotifyQuit();
    EXPECT_EQ(Settings().GetString(GameStateSaver::gameStateKey), digest);

    StartGame();
    EXPECT_EQ(Digest(), digest);
    saver->ClearState();
    // Without the block, the pause and the quit that follow would write the cleared game back to
    // the store.
    saver->BlockSave();
    engine->NotifyPause(true);
    engine->NotifyQuit();
    EXPECT_FALSE(Settings().HasKey(GameStateSaver::gameStateKey));
    EXPECT_FALSE(Settings().HasKey(GameStateSaver::undoStackKey));
}

TEST_F(GameStateSaverTest, AGameClosedDuringItsEndConfirmationStartsFreshWithoutAcceleratedStart) {
    StartGame();
    PlayMoves(3);
    // The flag becomes part of the saved state, and this is what makes the next start refuse the
    // game.
    saver->SetGameOverFlag(true);
    engine->NotifyQuit();
    ASSERT_TRUE(Settings().HasKey(GameStateSaver::gameStateKey));

    // The high score and the flag are those that give 6000 points in the next test, so a score of
    // 0 here shows that the accelerated start was withheld.
    StartGame([] {
        PlayerDataManager::OverrideHighscore(10099, false);
        AcceleratorManager::SetUseAcceleratorFlag(true);
    });
    EXPECT_EQ(BlocksOnBoard(), 0);
    EXPECT_EQ(score->CurrentScore(), 0) << "a rejected stored game gets no accelerated start";
    EXPECT_FALSE(saver->HasAvailableUndo());
    EXPECT_FALSE(Settings().HasKey(GameStateSaver::gameStateKey));
    EXPECT_FALSE(Settings().HasKey(GameStateSaver::undoStackKey));
}

// Starting with nothing stored, a high score of 10099 gives a starting score of 6000. The flag is
// cleared on use and one of the two units of hard currency is spent.
TEST_F(GameStateSaverTest, WithoutAStoredGameTheAcceleratedStartIsAppliedOnce) {
    StartGame([] {
        PlayerDataManager::OverrideHighscore(10099, false);
        HardCurrencyManager::SetAmount(2);
        AcceleratorManager::SetUseAcceleratorFlag(true);
    });
    EXPECT_EQ(score->CurrentScore(), 6000);
    EXPECT_FALSE(AcceleratorManager::UseAccelerator());
    // Reads the stored value instead of the one in memory, so the payment is shown to have been
    // saved.
    EXPECT_EQ(Settings().GetInt(HardCurrencyManager::_prefsKey), 1);
}

TEST_F(GameStateSaverTest, TurningTwiceLeftAndUndoingRestoresThePreMoveBoardTurned) {
    StartGame();
    PlayMoves(4);
    // Taken before the fifth move and before any turn, this is the state the test has to arrive at
    // again.
    const std::string beforeMove = PlayDigest();
    ASSERT_TRUE(PlayMove(3));
    Turn(TurnDirection::Left);
    Turn(TurnDirection::Left);

    saver->services.showUndoReminder = [](std::function<void(bool)> answer) { answer(true); };
    HardCurrencyManager::SetAmount(1);
    // The snapshot dates from before the turns, so the undone board must appear with both left
    // turns applied to it.
    saver->Undo();
    EXPECT_EQ(board->NumberOfPlacedTiles(), BlocksOnBoard());
    // Turned back by the live board itself, the undone board is the one from before the move.
    Turn(TurnDirection::Right);
    // Two right turns cancel the two left ones, and the digest can then be compared with the
    // unturned one.
    Turn(TurnDirection::Right);
    EXPECT_EQ(PlayDigest(), beforeMove);
}

// On this 3 x 3 board a left turn moves cell (x, y) to (y, 2 - x): (0, 0) goes to (0, 2), and (2,
// 0) goes to (0, 0).
TEST_F(GameStateSaverTest, StoredBoardsTurnWithTheBoard) {
    GameStateSaver::BoardData data(3);
    data.Set(0, 0, {model::BlockType::Bomb});
    // The two corners hold different stacks, so mixing them up could not go unnoticed.
    data.Set(2, 0, {model::BlockType::Regular, model::BlockType::Regular});
    const auto left = GameStateSaver::RotateBoardData(data, TurnDirection::Left);
    // A left turn takes the top-left cell to the bottom-left, the top-right one to the top-left.
    EXPECT_EQ(left.At(0, 2), data.At(0, 0));
    EXPECT_EQ(left.At(0, 0), data.At(2, 0));
    EXPECT_EQ(GameStateSaver::RotateBoardData(left, TurnDirection::Right), data);
}

// One row of the table: the two texts placed in the store and what the next start is expected to
// make of them.
struct BadStoredData {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string gameState;
    std::string undoStack;
    // The game resumes (with or without its history) rather than starting fresh.
    bool resumes;
    // Can be true only together with resumes, because a game that starts fresh has no history to
    // undo.
    bool keepsUndo;
    // Part of a message expected in the log; an empty text leaves the log unchecked.
    const char* logPart;
};

// Shown by GoogleTest wherever it names a case (listings, failures), instead of a byte dump.
void PrintTo(const BadStoredData& data, std::ostream* out) {
    *out << data.name;
}

class GameStateSaverBadDataTest : public GameStateSaverTest,
                                  public ::testing::WithParamInterface<BadStoredData> {};

// A stored 8 x 8 game with `cell` as the stack of cell (0, 0) and `tail` as its last members.
std::string Board8(const std::string& cell,
                   const std::string& tail = R"("currentScore":40,"scoreStack":[40])") {
    std::string rows;
    // Writes 8 rows of 8 cells and puts the given stack in the first one, leaving the other 63
    // empty. Board8("[0]") is thus a board with a single block and a score of 40.
    for (int x = 0; x < 8; ++x) {
        std::string cols;
        for (int y = 0; y < 8; ++y)
            cols += std::string(y ? "," : "") + R"({"tileList":)" + (x == 0 && y == 0 ? cell : "[]") + "}";
        rows += std::string(x ? "," : "") + R"({"Cols":[)" + cols + "]}";
    }
    // A comma is written before the tail, so the tail needs at least one member for the result to
    // be valid JSON.
    return R"({"boardData":{"Rows":[)" + rows + "]}," + tail + "}";
}

// Whatever is stored, the start must end in a playable game: either the stored one or an empty one
// whose bad record has been removed.
TEST_P(GameStateSaverBadDataTest, BadStoredDataGivesAFreshGameAndKeepsThePlayerRecord) {
    const BadStoredData& c = GetParam();
    // Capturing starts before the game does, because the messages of interest are logged while the
    // stored data is read.
    engine::LogCapture log;
    StartGame([&] {
        PlayerDataManager::OverrideHighscore(5000, false);
        Settings().SetString(GameStateSaver::gameStateKey, c.gameState);
        Settings().SetString(GameStateSaver::undoStackKey, c.undoStack);
    });
    EXPECT_EQ(PlayerDataManager::HighScore(), 5000) << "the player record is never touched";
    EXPECT_EQ(board->NumberOfPlacedTiles(), BlocksOnBoard());
    if (c.resumes) {
        // Both numbers come from kGood, which the resuming rows share: a score of 40 and one
        // block.
        EXPECT_EQ(score->CurrentScore(), 40);
        EXPECT_EQ(BlocksOnBoard(), 1);
    } else {
        EXPECT_EQ(score->CurrentScore(), 0);
        EXPECT_EQ(BlocksOnBoard(), 0);
        EXPECT_FALSE(Settings().HasKey(GameStateSaver::gameStateKey));
    }
    // The history is judged apart from the game, so a bad history costs the player the undo but
    // not the game.
    EXPECT_EQ(saver->HasAvailableUndo(), c.keepsUndo);
    if (*c.logPart) {
        EXPECT_TRUE(log.Contains(c.logPart)) << c.name;
    }
    ASSERT_TRUE(PlayMove()) << "the game is playable";
}

const std::string kGood = Board8("[0]");
// The history's single snapshot has an empty board of the right size, so it belongs to a game of
// the same 8 x 8 shape as kGood.
const std::string kGoodUndo = R"({"states":[)" + Board8("[]") + "]}";

// Broken histories stand next to kGood to show that the game resumes without them. Good is the
// control row, and a history stored with a refused or finished game is not kept either.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateSaverBadDataTest,
    ::testing::Values(
        BadStoredData{"Good", kGood, kGoodUndo, true, true, ""},
        BadStoredData{"EmptyValue", "", "", false, false, ""},
        BadStoredData{"NotJson", "not json at all", "", false, false, "The saved game is unreadable"},
        BadStoredData{"Truncated", kGood.substr(0, kGood.size() / 2), kGoodUndo, false, false, "unreadable"},
        BadStoredData{"WrongType", R"({"currentScore":"lots"})", "", false, false, "currentScore"},
        BadStoredData{"HugeScore", R"({"currentScore":99999999999999})", "", false, false, "currentScore"},
        BadStoredData{"UnknownBlock", Board8("[5]"), "", false, false, "tileList"},
        BadStoredData{"TallStack",
                      Board8("[0" +
                             [] {
                                 std::string more;
                                 // Adds 199 blocks to the one already written, giving a stack of
                                 // 200 where 64 is the most a cell may hold.
                                 for (int i = 0; i < 199; ++i)
                                     more += ",0";
                                 return more;
                             }() +
                             "]"),
                      "", false, false, "unreadable"},
        BadStoredData{"OtherBoardSize",
                      R"({"boardData":{"Rows":[{"Cols":[{"tileList":[0]}]}]},"currentScore":40})", "", false,
                      false, "Saved data doesn't match current board size! Deleting corrupted data"},
        BadStoredData{"RaggedColumns",
                      R"({"boardData":{"Rows":[{"Cols":[]},{"Cols":[]},{"Cols":[]},)"
                      R"({"Cols":[]},{"Cols":[]},{"Cols":[]},{"Cols":[]},{"Cols":[]}]}})",
                      "", false, false, "doesn't match current board size"},
        BadStoredData{"GameOver", R"({"gameOver":true,"currentScore":40})", kGoodUndo, false, false, ""},
        BadStoredData{"BadUndo", kGood, R"({"states":[{"currentScore":-1}]})", true, false,
                      "the game resumes without undo"},
        BadStoredData{"UndoOfOtherSize", kGood, R"({"states":[{"currentScore":1}]})", true, false,
                      "resumes without undo"},
        BadStoredData{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'), "", false, false,
                      "unreadable"},
        // Hostile sizes are refused at the limit, before the rest is built.
        BadStoredData{"TenThousandRows",
                      [] {
                          std::string rows;
                          for (int x = 0; x < 10000; ++x)
                              rows += x ? ",{}" : "{}";
                          return R"({"boardData":{"Rows":[)" + rows + "]}}";
                      }(),
                      "", false, false, "boardData.Rows: holds more than 64 entries"},
        BadStoredData{"HugeScoreStack",
                      Board8(
                          "[0]", R"("currentScore":40,"scoreStack":[)" +
                                     [] {
                                         std::string zeros = "0";
                                         // With the first zero this makes 200001 entries, one more
                                         // than the limit named in the message.
                                         for (int i = 0; i < 200000; ++i)
                                             zeros += ",0";
                                         return zeros;
                                     }() +
                                     "]"),
                      "", false, false, "scoreStack: holds more than 200000 entries"}),
    [](const ::testing::TestParamInfo<BadStoredData>& info) { return std::string(info.param.name); });

TEST_F(GameStateSaverTest, AStoredGameLongerThanAnyGameOnTheBoardIsRefusedUnread) {
    // Valid JSON, but more bytes than the tallest stacks, the largest tray and the longest score
    // history of an 8 x 8 game can take: refused on its length alone.
    const std::size_t longest = SavedGame::Limits::MaxGameStateText(8);
    std::string text = Board8("[0]");
    // Spaces after the opening brace leave the JSON valid and its content unchanged. They alone
    // use up the whole bound, so the text is too long by the length of the original game.
    text.insert(1, longest, ' ');
    engine::LogCapture log;
    StartGame([&] { Settings().SetString(GameStateSaver::gameStateKey, text); });
    EXPECT_TRUE(log.Contains("is longer than the " + std::to_string(longest))) << "refused by its length";
    EXPECT_EQ(BlocksOnBoard(), 0);
    EXPECT_FALSE(Settings().HasKey(GameStateSaver::gameStateKey));
    // 16u << 20 is 16777216 characters, the ceiling this test sets for the bound.
    EXPECT_LT(longest, 16u << 20) << "the bound stays small enough to refuse hostile text cheaply";
}

// An accepted file moves into the settings store and is deleted; a refused one is deleted too, but
// leaves a fresh game behind.
TEST_F(GameStateSaverTest, TheOlderSaveFileIsImportedOnceOrIgnoredAboveTheScoreLimit) {
    // Has no score stack, as in an older save, and one cell with two blocks, which is why two
    // blocks are expected below.
    const std::string legacy = Board8("[0,1]", R"("currentScore":40)");
    StartGame([&] { engine->files().WriteText(GameStateSaver::gameStatePath, legacy); });
    // With the file gone, a later start finds the game in the settings store and cannot import it
    // again.
    EXPECT_FALSE(engine->files().Exists(GameStateSaver::gameStatePath));
    EXPECT_EQ(Settings().GetString(GameStateSaver::gameStateKey), legacy) << "stored unchanged";
    EXPECT_EQ(BlocksOnBoard(), 2);
    EXPECT_EQ(score->CurrentScore(), 40);
    EXPECT_EQ(score->CurrentScoreStack(), std::vector<int>{40})
        << "an older save gets a one-entry score stack";
    EXPECT_FALSE(saver->HasAvailableUndo());

    // One text is readable but has a score of 60001, the other is not JSON at all; both must end
    // the same way.
    for (const std::string& ignored : {std::string(R"({"currentScore":60001})"), std::string("{garbage")}) {
        StartGame([&] {
            // Removes the game imported above, so that the older file is the one possible source
            // of a stored game.
            saver->ClearState();
            engine->files().WriteText(GameStateSaver::gameStatePath, ignored);
            PlayerDataManager::OverrideHighscore(10099, false);
            AcceleratorManager::SetUseAcceleratorFlag(true);
        });
        EXPECT_FALSE(engine->files().Exists(GameStateSaver::gameStatePath)) << ignored;
        EXPECT_FALSE(Settings().HasKey(GameStateSaver::gameStateKey)) << ignored;
        // The accelerated start was asked for here as well, so 0 means that a refused older file
        // withholds it just as a refused stored game does.
        EXPECT_EQ(score->CurrentScore(), 0) << ignored;
        AcceleratorManager::SetUseAcceleratorFlag(false);
    }
}

} // namespace
