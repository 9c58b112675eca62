// A game killed between two moves resumes at its last completed move: the running game is written
// after every move, not only on pause.

#include "persistence/GameStateScene.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using tessara::testing::GameStateScene;

// What the child reports after each move whose write has finished.
struct Ack {
    int move = 0;
    std::size_t digest = 0;
};

TEST(RunningGameCrash, AKilledGameResumesAtItsLastCompletedMove) {
    std::mt19937 random(20261223);
    for (int round = 0; round < 50; ++round) {
        GameStateScene scene;
        const int killAfter = 1 + static_cast<int>(random() % 5);
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            tessara::GameRandom::Instance().Seed(static_cast<std::uint64_t>(round));
            scene.StartGame();
            for (int move = 1; move < 100 && scene.PlayMove(move % 3); ++move) {
                scene.saver->WaitForMoveWrites();
                const Ack ack{move, std::hash<std::string>{}(scene.Digest())};
                if (::write(acks[1], &ack, sizeof ack) != sizeof ack) break;
            }
            ::_exit(0);
        }
        ::close(acks[1]);
        std::vector<Ack> received;
        Ack ack;
        while (static_cast<int>(received.size()) < killAfter &&
               ::read(acks[0], &ack, sizeof ack) == sizeof ack)
            received.push_back(ack);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(static_cast<int>(received.size()), killAfter) << "round " << round;
        // The child may have finished more moves before the kill arrived; their reports are in the pipe.
        while (::read(acks[0], &ack, sizeof ack) == sizeof ack)
            received.push_back(ack);
        ::close(acks[0]);
        const int completed = received.back().move;

        // The next start has the last completed move, or the one in flight if its write finished.
        scene.StartGame();
        const int history = scene.saver->_undoStack ? scene.saver->_undoStack->Count() : 0;
        ASSERT_TRUE(history == completed || history == completed + 1) << "round " << round << ": " << history;
        if (history == completed) {
            EXPECT_EQ(std::hash<std::string>{}(scene.Digest()), received.back().digest) << "round " << round;
        }
    }
}

} // namespace
