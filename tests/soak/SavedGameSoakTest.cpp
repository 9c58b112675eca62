// Soak run of the saved game: seeded games with moves, turns, pauses, restarts (a new engine on the same
// store), restores and undos at random points. After every step the board's block count must match
// the blocks standing on it; every restart must reproduce the game saved at the pause and every undo
// the snapshot recorded before the undone move.
//
// Cheap by default (3 games). For the long run set TESSARA_SOAK_GAMES:
//     TESSARA_SOAK_GAMES=200 build/dev/tests/tessara_tests --gtest_filter='SavedGameSoak*'
// The figures of the run are printed at the end.

#include "persistence/GameStateScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

using namespace tessara;
using namespace tessara::testing;

namespace {

int GamesToPlay() {
    const char* value = std::getenv("TESSARA_SOAK_GAMES");
    const int games = value ? std::atoi(value) : 0;
    return games > 0 ? games : 3;
}

struct SoakFigures {
    int games = 0, moves = 0, turns = 0, restarts = 0, undos = 0, endedGames = 0;
};

class SavedGameSoak : public ::testing::Test, public GameStateScene {
protected:
    SoakFigures figures;
    // The snapshot recorded before each move still on the undo stack, oldest first, as the test saw it.
    std::vector<std::string> history;

    void Check(const char* step) {
        ASSERT_EQ(board->NumberOfPlacedTiles(), BlocksOnBoard()) << "after " << step;
        ASSERT_EQ(static_cast<int>(history.size()), saver->_undoStack ? saver->_undoStack->Count() : 0)
            << "after " << step;
    }

    void StartSoakGame() {
        StartGame();
        saver->services.showUndoReminder = [](std::function<void(bool)> answer) { answer(true); };
    }

    // Plays one seeded game to its end (or to its move limit).
    void PlayGame(std::mt19937& random) {
        history.clear();
        settingsCleared();
        StartSoakGame();
        for (int step = 0; step < 80; ++step) {
            const int roll = static_cast<int>(random() % 100);
            if (roll < 62) {
                const std::string before = PlayDigest();
                int index = 0;
                GridCoord cell;
                if (!FindMove(index, cell, static_cast<int>(random() % 3))) break;
                ASSERT_TRUE(DropOn(index, cell)) << "a shape that fits is dropped";
                history.push_back(before);
                ++figures.moves;
                ASSERT_NO_FATAL_FAILURE(Check("a move"));
            } else if (roll < 72) {
                const TurnDirection dir = random() % 2 ? TurnDirection::Left : TurnDirection::Right;
                Turn(dir);
                for (std::string& snapshot : history)
                    snapshot = Rotated(snapshot, dir);
                ++figures.turns;
                ASSERT_NO_FATAL_FAILURE(Check("a turn"));
            } else if (roll < 84) {
                // Paused, then closed and opened again.
                engine->NotifyPause(true);
                const std::string saved = Digest();
                StartSoakGame();
                ASSERT_EQ(Digest(), saved) << "a restart restores the paused game";
                ++figures.restarts;
                ASSERT_NO_FATAL_FAILURE(Check("a restart"));
            } else if (!history.empty()) {
                HardCurrencyManager::SetAmount(1);
                saver->Undo();
                ASSERT_EQ(PlayDigest(), history.back()) << "an undo restores the snapshot before the move";
                history.pop_back();
                ++figures.undos;
                ASSERT_NO_FATAL_FAILURE(Check("an undo"));
            }
        }
        ++figures.games;
        int index = 0;
        GridCoord cell;
        if (!FindMove(index, cell)) ++figures.endedGames;
    }

    void settingsCleared() {
        if (engine) saver->ClearState();
    }

    static std::string Rotated(const std::string& digest, TurnDirection dir) {
        GameStateSaver::GameState state = *SavedGame::ParseGameState(digest, nullptr);
        state.boardData = GameStateSaver::RotateBoardData(state.boardData, dir);
        return SavedGame::ToJsonText(state);
    }
};

TEST_F(SavedGameSoak, SeededGamesSurvivePausesRestartsTurnsAndUndos) {
    const int games = GamesToPlay();
    for (int game = 0; game < games; ++game) {
        std::mt19937 random(static_cast<unsigned>(1000 + game));
        GameRandom::Instance().Seed(static_cast<std::uint64_t>(5000 + game));
        ASSERT_NO_FATAL_FAILURE(PlayGame(random)) << "game " << game;
    }
    std::cout << "[soak] games " << figures.games << ", moves " << figures.moves << ", turns "
              << figures.turns << ", restarts " << figures.restarts << ", undos " << figures.undos
              << ", games played out " << figures.endedGames << "\n";
    EXPECT_EQ(figures.games, games);
    EXPECT_GT(figures.restarts, 0);
    EXPECT_GT(figures.undos, 0);
}

} // namespace
