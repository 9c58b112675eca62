// The coach after a game: the move history a real game records, its stored text, the analysis that
// marks clearly worse moves, and the replay opened from the game-over screen.

#include "bot/Coach.h"
#include "bot/AutoPlayer.h"
#include "bot/CoachSession.h"
#include "core/Board.h"
#include "core/GameRandom.h"
#include "core/MoveHistoryRecorder.h"
#include "core/ShapeTray.h"
#include "core/model/BoardDigest.h"
#include "persistence/GameStateSaver.h"
#include "persistence/MoveHistory.h"
#include "persistence/PlayerDataManager.h"
#include "scenes/SceneRegistry.h"
#include "tests/engine/PointerTap.h"
#include "ui/GameManager.h"
#include "ui/GameOverPopup.h"
#include "ui/ReplayPopup.h"
#include "ui/ReplayTimeline.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace tessara {
namespace {

using SavedGame::MoveHistory;
using SavedGame::MoveKind;
using SavedGame::MoveRecord;

// Step limits below are counts of these frames: 60 * 60 is a minute of game time, and 60 * 60 * 3
// is three minutes.
constexpr float Frame = 1.0f / 60;

// A malformed row fails the test through EXPECT but doesn't stop it, so the caller still receives
// a grid.
model::BoardGrid Rows(std::vector<std::string_view> rows) {
    std::string error;
    model::BoardGrid grid = model::BoardGrid::FromRows(rows, &error);
    EXPECT_TRUE(error.empty()) << error;
    return grid;
}

// Leaves the list of stacks empty instead of spelling out one stack for each cell.
model::Footprint Flat(std::vector<GridCoord> cells) {
    return {std::move(cells), {}};
}

// Appends a drop of offered[shape] at `cell` to the history, as the recorder would.
void Drop(MoveHistory& history, std::vector<model::Footprint> offered, int shape, GridCoord cell) {
    // The drop is computed from the history's last board, so calls must come in playing order.
    MoveRecord record;
    record.kind = MoveKind::Place;
    record.offered = std::move(offered);
    record.shapeIndex = shape;
    record.cell = cell;
    // Reads the shape from the record, because offered has been moved from by now. The board is
    // worked out before the record joins the history, while Final() is still the board before this
    // drop.
    record.after = MoveChooser::Drop(history.Final(), record.offered[static_cast<std::size_t>(shape)], cell);
    history.moves.push_back(std::move(record));
}

// A bottom row one domino short of full: the domino belongs there.
MoveHistory OneLineShort() {
    MoveHistory history;
    history.start = Rows({"....", "....", "....", "..11"});
    return history;
}

// The domino at (0, 3) would fill the bottom row and clear one layer; at (0, 0) it clears none.
// The single that follows can't complete any line, as the top and bottom rows each lack two cells,
// so only move 0 is marked.
TEST(Coach, MarksAPlantedBlunderWithTheMoveThatClearsTheLine) {
    MoveHistory history = OneLineShort();
    const model::Footprint domino = Flat({{0, 0}, {1, 0}});
    const model::Footprint single = Flat({{0, 0}});
    Drop(history, {single, domino}, 1, {0, 0}); // the blunder: the domino goes to the top row
    Drop(history, {single}, 0, {3, 0});         // nothing better was possible

    const std::vector<CoachMark> marks = Coach{}.Analyse(history);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].move, 0);
    // The domino is second in the offer, so the better move uses the same shape in another place.
    EXPECT_EQ(marks[0].shapeIndex, 1);
    EXPECT_EQ(marks[0].betterLayers, 1);
    EXPECT_EQ(marks[0].playerLayers, 0);
    // Shown on the board as the player had it (turned as the better move needs), before the blunder.
    ReplayTimeline timeline(history, marks);
    ASSERT_EQ(timeline.FrameCount(), 4) << "start, the hint, the blunder, the last move";
    // The hint has a frame of its own between the start and the blunder, which is why two moves
    // make four frames.
    timeline.Seek(1);
    ASSERT_NE(timeline.Hint(), nullptr);
    int layers = 0;
    // Replays the suggested drop through the rules to count its layers, rather than relying on the
    // numbers in the mark.
    MoveChooser::Drop(timeline.Board(), domino, marks[0].cell, &layers);
    EXPECT_EQ(layers, 1) << "the hint's move clears the line on the board it is shown on";
    EXPECT_EQ(timeline.HintCells().size(), 2u);
}

TEST(Coach, MarginsDecideWhatCountsAsClearlyBetter) {
    // A single block in the corner gap clears the top row and the right column at once (2 layers).
    struct Case {
        const char* what;
        GridCoord cell;
        // The least lead in layers at which a better move is marked. The open cell clears 0
        // against a possible 2: a lead of 2 reaches a margin of 1 but not one of 3.
        int layerMargin;
        bool marked;
    };
    const model::Footprint single = Flat({{0, 0}});
    // Only (3, 0) is missing from both the top row and the right column, so a single block there
    // completes the two together.
    const model::BoardGrid start = Rows({"111.", "...1", "...1", "...1"});
    for (const Case& c : {Case{"the corner gap is the best move", {3, 0}, 1, false},
                          Case{"an open cell clears nothing", {0, 2}, 1, true},
                          Case{"two layers missed are within a margin of three", {0, 2}, 3, false}}) {
        MoveHistory history;
        history.start = start;
        Drop(history, {single}, 0, c.cell);
        Coach coach;
        coach.layerMargin = c.layerMargin;
        const std::vector<CoachMark> marks = coach.Analyse(history);
        ASSERT_EQ(marks.size(), c.marked ? 1u : 0u) << c.what;
        if (c.marked) {
            EXPECT_EQ(marks[0].betterLayers, 2) << c.what;
        }
    }
}

// The coach and the bot must rate moves alike for this to hold: each move is the chooser's own
// best, so the analysis can find nothing clearly better.
TEST(Coach, AGameOfTheBotsOwnMovesHasNoMark) {
    // The bot plays a seeded stream of shapes on the rules model until nothing fits.
    const std::vector<model::Footprint> pool = {Flat({{0, 0}, {1, 0}, {2, 0}}), Flat({{0, 0}, {0, 1}}),
                                                Flat({{0, 0}, {1, 0}, {0, 1}}), Flat({{0, 0}}),
                                                Flat({{0, 0}, {1, 0}, {0, 1}, {1, 1}})};
    MoveHistory history;
    history.start = model::BoardGrid(6);
    unsigned seed = 7;
    std::vector<model::Footprint> offered;
    // The limit only guards against a game without end; normally the loop stops when no offered
    // shape fits.
    for (int move = 0; move < 200; ++move) {
        // Refills only once all three shapes are placed, so later choices of a round have fewer
        // shapes to pick from.
        if (offered.empty())
            for (int i = 0; i < 3; ++i) {
                // A linear congruential generator with wrapping unsigned arithmetic gives the same
                // shapes on each run. The index comes from the upper bits, since the low bits of
                // such a generator repeat after short cycles.
                seed = seed * 1103515245u + 12345u;
                offered.push_back(pool[(seed >> 16) % pool.size()]);
            }
        const std::optional<ChosenMove> best = MoveChooser{}.Choose(history.Final(), offered);
        if (!best) break;
        if (best->turns != 0) {
            // The bot turns first, then drops, as it does through the real input path.
            MoveRecord turn;
            turn.kind = MoveKind::Turn;
            // The chooser counts quarter turns with a sign, while a record holds a single step of
            // -1 or 1. A half turn, 2, therefore becomes two records of 1.
            turn.turn = best->turns < 0 ? -1 : 1;
            turn.after = history.Final().Turned(*best->FirstTurn());
            history.moves.push_back(turn);
            if (best->turns == 2) {
                // The first record was copied into the history, so this one can be reused: it
                // turns the already turned board once more.
                turn.after = turn.after.Turned(TurnDirection::Left);
                history.moves.push_back(turn);
            }
        }
        // Must follow the turn records, because the chosen cell is in the coordinates of the
        // turned board. The offer is passed by value, so the record keeps the placed shape that is
        // erased next.
        Drop(history, offered, best->shapeIndex, best->cell);
        offered.erase(offered.begin() + best->shapeIndex);
    }
    // Without this, a game that ended after a few moves would pass the check below while showing
    // very little.
    ASSERT_GT(history.Count(), 20);
    EXPECT_TRUE(Coach{}.Analyse(history).empty());
}

TEST(MoveHistoryText, KeepsEveryMoveAndRefusesDamagedText) {
    // The history is built to hold each kind of move, a hole in the board and a stack that mixes
    // block types, so that a field lost in writing or reading makes the comparison fail.
    MoveHistory history = OneLineShort();
    history.start.SetHole({0, 0}, true);
    Drop(history, {Flat({{0, 0}, {1, 0}}), {{{0, 0}}, {{model::BlockType::Regular, model::BlockType::Bomb}}}},
         1, {1, 1});
    MoveRecord turn;
    turn.kind = MoveKind::Turn;
    turn.turn = -1;
    turn.after = history.Final().Turned(TurnDirection::Right);
    history.moves.push_back(turn);
    MoveRecord undo;
    undo.kind = MoveKind::Undo;
    // An undo stores the board it returns to, here the start, as the other kinds store the board
    // they lead to.
    undo.after = history.start;
    history.moves.push_back(undo);

    const std::string text = ToJsonText(history);
    std::string error;
    const std::optional<MoveHistory> read = SavedGame::ParseMoveHistory(text, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, history);

    // Changes the first match only. If the text isn't found, replace throws for the position past
    // the end, so a changed format fails the test instead of passing undamaged text on.
    auto replaced = [&text](std::string_view from, std::string_view to) {
        std::string damaged = text;
        damaged.replace(damaged.find(from), from.size(), to);
        return damaged;
    };
    // The damage goes from broken JSON to valid JSON with impossible contents: a list in place of
    // the object, an unknown kind, shape 5 where two were offered, and a turn of 0, which has no
    // direction.
    for (const std::string& damaged :
         {text.substr(0, text.size() / 2), std::string("[]"), replaced("\"kind\":1", "\"kind\":7"),
          replaced("01", "11"), replaced("\"shape\":1", "\"shape\":5"),
          replaced("\"turn\":-1", "\"turn\":0")}) {
        // Cleared each time, so the message checked below belongs to this text and not to the one
        // before.
        error.clear();
        EXPECT_FALSE(SavedGame::ParseMoveHistory(damaged, &error)) << damaged;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ReplayTimelineTest, PlaysAtItsSpeedAndStepsBothWays) {
    MoveHistory history = OneLineShort();
    for (int x = 0; x < 3; ++x)
        Drop(history, {Flat({{0, 0}})}, 0, {x, 0});
    ReplayTimeline timeline(history, {});
    ASSERT_EQ(timeline.FrameCount(), 4);
    EXPECT_EQ(timeline.Board(), history.start);

    // A frame lasts 0.0875 seconds at this speed. The first 0.05 is too short, the second brings
    // the total to 0.1 and moves one frame on.
    timeline.SetSpeedIndex(4); // 8x: a frame every 0.7 / 8 seconds
    timeline.SetPlaying(true);
    EXPECT_FALSE(timeline.Advance(0.05f));
    EXPECT_TRUE(timeline.Advance(0.05f));
    EXPECT_EQ(timeline.Position(), 1);
    // One second covers about eleven frames, but only two are left, so the position stops at 3 and
    // playing ends.
    EXPECT_TRUE(timeline.Advance(1.0f));
    EXPECT_EQ(timeline.Position(), 3) << "playback stops at the last frame";
    EXPECT_FALSE(timeline.Playing());
    EXPECT_EQ(timeline.Board(), history.Final());

    EXPECT_TRUE(timeline.Step(-1));
    // Position 0 is the start, so without hints position n shows the board after moves[n - 1];
    // stepping back from 3 to 2 shows moves[1].
    EXPECT_EQ(timeline.Board(), history.moves[1].after);
    timeline.Seek(0);
    EXPECT_FALSE(timeline.Step(-1));
    timeline.CycleSpeed();
    EXPECT_EQ(timeline.Speed(), 0.5f) << "past 8x the speed starts again at 0.5x";
}

class CoachScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        engine_ = std::make_unique<engine::Engine>(config);
        RegisterScenes(engine_->scenes());
        PlayerDataManager::ResetForTests();
        PlayerDataManager::SetTutorialCompleted();
    }

    // Seeds before loading, so that random draws made while the scene starts already follow the
    // seed. Each call looks the objects up again, since loading replaces the scene; pointers kept
    // from an earlier load must not be used.
    void LoadGame(std::uint64_t seed) {
        GameRandom::Instance().Seed(seed);
        ASSERT_TRUE(engine_->scenes().LoadSceneNow(GameplaySceneName));
        engine::World& world = engine_->world();
        board = world.FindObjectOfType<Board>();
        tray = world.FindObjectOfType<ShapeTray>();
        driver = world.FindObjectOfType<GameManager>();
        recorder = world.FindObjectOfType<MoveHistoryRecorder>();
        ASSERT_TRUE(board && tray && driver && recorder);
        Frames(2);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->Step(Frame);
    }

    // The tap needs frames to pass between its pointer events, so the helper is given a way to
    // step the engine.
    bool Tap(std::string_view name) {
        engine::ScriptedInput input(engine_->input());
        return engine::testing::TapObject(input, name, [this](int n) { Frames(n); });
    }

    std::unique_ptr<engine::Engine> engine_;
    Board* board = nullptr;
    ShapeTray* tray = nullptr;
    GameManager* driver = nullptr;
    MoveHistoryRecorder* recorder = nullptr;
};

TEST_F(CoachScene, ASeededBotGameReplaysToItsFinalBoardAndOpensFromTheGameOverScreen) {
    LoadGame(3);
    std::uint64_t finalDigest = 0;
    // Taken when the tray reports that no move is left, and used below as the reference for both
    // the timeline and the board on screen.
    engine::Connection onNoMoreMoves =
        tray->OnNoMoreMoves.Connect([&] { finalDigest = model::Digest(board->Grid()); });
    int gameOvers = 0;
    engine::Connection onGameOver = driver->OnGameOver.Connect([&] { ++gameOvers; });
    engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    ASSERT_TRUE(engine_->StepUntil([&] { return gameOvers > 0; }, 60 * 60 * 3, Frame));

    const MoveHistory& history = recorder->History();
    int drops = 0, turns = 0;
    for (const MoveRecord& move : history.moves) {
        drops += move.kind == MoveKind::Place;
        turns += move.kind == MoveKind::Turn;
    }
    EXPECT_EQ(drops, board->NumberOfShapesPlaced());
    // Makes sure that the replay really passes through turned boards and not only through drops.
    EXPECT_GT(turns, 0) << "this seed's bot turns the board";
    ReplayTimeline timeline(history, {});
    timeline.Seek(timeline.FrameCount() - 1);
    EXPECT_EQ(model::Digest(timeline.Board()), finalDigest) << "the replay ends on the game's final board";
    EXPECT_TRUE(Coach{}.Analyse(history).empty()) << "the bot's own moves are its best";

    ASSERT_TRUE(engine_->StepUntil([] { return engine::ui::FindObject("CoachButton", false) != nullptr; },
                                   600, Frame));
    ASSERT_TRUE(Tap("CoachButton"));
    auto* replay = engine_->world().FindObjectOfType<ReplayPopup>();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(engine::ui::FindObject("GameOverPopup", false), nullptr) << "the replay takes the screen";
    // The analysis runs on its own thread; the screen is up meanwhile.
    ASSERT_TRUE(engine_->StepUntil(
        [&] {
            // Steps advance game time far faster than the clock, while the analysis needs real
            // time. The short sleep gives it at least three seconds over the 3000 steps.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return replay->Timeline() != nullptr;
        },
        3000, Frame));
    EXPECT_TRUE(replay->Timeline()->Playing());
    Board* shown = nullptr;
    // Two boards exist while the replay is open, so the replay's is the one that isn't the game's.
    for (Board* b : engine_->world().FindObjectsOfType<Board>())
        if (b != board) shown = b;
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(Tap("CoachPlay")); // pause
    // Goes to the last frame but one with playback paused, so the final board can only be reached
    // through the forward button.
    replay->Timeline()->Seek(replay->Timeline()->FrameCount() - 2);
    ASSERT_TRUE(Tap("CoachForward"));
    EXPECT_EQ(model::Digest(shown->Grid()), finalDigest) << "the replay's board draws the final board";

    // Escape closes it, as it closes every popup.
    engine::ScriptedInput(engine_->input()).KeyPress(engine::Key::Escape);
    Frames(3);
    EXPECT_NE(engine::ui::FindObject("GameOverPopup", false), nullptr)
        << "closing goes back to the game-over screen";
    // Closing hides the replay's board without destroying it, so the pointer can still be read
    // here.
    EXPECT_FALSE(shown->gameObject().activeSelf());
}

TEST_F(CoachScene, AResumedGameKeepsItsHistoryAndOnlyThatOne) {
    LoadGame(5);
    engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    ASSERT_TRUE(engine_->StepUntil([&] { return board->NumberOfShapesPlaced() >= 4; }, 60 * 60, Frame));
    // A copy, not a reference: the recorder goes away when the scene is loaded again.
    const MoveHistory before = recorder->History();
    // Pausing and resuming at once must leave the history in the settings, which outlive the scene
    // because the engine stays.
    engine_->NotifyPause(true);
    engine_->NotifyPause(false);
    ASSERT_TRUE(engine_->settings().HasKey(MoveHistory::Key));

    LoadGame(5);
    Frames(1);
    EXPECT_EQ(recorder->History(), before) << "the resumed game continues its history";

    // Nothing of the live scene may write over the damaged text as it goes.
    engine_->world().FindObjectOfType<GameStateSaver>()->BlockSave();
    Frames(1);
    // Cut off in the middle of an object, so it can't be parsed, while the saved game itself stays
    // usable.
    engine_->settings().SetString(MoveHistory::Key, "{\"start\":");
    LoadGame(5);
    Frames(1);
    EXPECT_EQ(recorder->History().Count(), 0) << "an unreadable history begins again at the resumed board";
    EXPECT_EQ(recorder->History().start, board->Grid());

    // A new game (no running game kept) starts a history of its own, whatever the key held.
    engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    // At least two moves are needed first, so that the count of 0 at the end shows a fresh start
    // and not a history that was empty anyway.
    ASSERT_TRUE(engine_->StepUntil([&] { return recorder->History().Count() >= 2; }, 60 * 60, Frame));
    // Drops the running game, so the next load begins a new one instead of resuming.
    engine_->world().FindObjectOfType<GameStateSaver>()->ClearState();
    LoadGame(6);
    Frames(1);
    EXPECT_EQ(recorder->History().Count(), 0);
    EXPECT_EQ(model::Digest(recorder->History().start), model::Digest(board->Grid()));
}

} // namespace
} // namespace tessara
