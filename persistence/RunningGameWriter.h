#pragma once
// Writes the running game after every recorded move, so that a crash, a kill or a power loss costs at
// most the move in flight. The main thread hands over only what the move changed (the new snapshot and
// the history entry it pushed or popped); a writer thread keeps its own copy of the undo history,
// turns it into the "GameState" and "UndoStack" texts - the same texts a pause writes - and stores
// both in one transaction through its own connection to the settings file. A burst of moves is
// written once, as its last state. The main thread never waits for a write except on Drain.

#include "core/model/TurnDirection.h"
#include "persistence/UndoStack.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {
class SettingsStore;
}

namespace tessara {

class RunningGameWriter {
public:
    // A writer on a second connection of `store`; null when the store has no file to write to (then
    // nothing outlives the process anyway). `history` is the undo history as it stands.
    static std::unique_ptr<RunningGameWriter> Start(engine::SettingsStore& store,
                                                    const std::optional<SavedGame::UndoStack>& history);
    ~RunningGameWriter();
    RunningGameWriter(const RunningGameWriter&) = delete;
    RunningGameWriter& operator=(const RunningGameWriter&) = delete;

    // A move was recorded: `pushed` went onto the history and `current` is the game after it.
    void Pushed(SavedGame::GameState pushed, SavedGame::GameState current);
    // An undo took the top of the history off; `current` is the game after it.
    void Popped(SavedGame::GameState current);
    // The board turned: every stored board turns with it.
    void Rotated(TurnDirection dir, SavedGame::GameState current);
    // Which of the texts asked about the file holds already, as the writer wrote them last.
    struct InFile {
        bool game = false;
        bool undo = false;
    };
    // Waits until everything handed over is written, then gives the texts last written to the main
    // store's memory (they are in the file already) and reports a failed write in the log. Answers
    // which of `gameText` and `undoText` are the texts written last, since the previous Drain and
    // without a fault: the file holds those already.
    InFile Drain(engine::SettingsStore& store, const std::string* undoText = nullptr,
                 const std::string* gameText = nullptr);
    // Waits until everything handed over is written, and leaves the texts for the next Drain.
    void WaitUntilWritten();

private:
    struct Change {
        enum class Kind { Push, Pop, Rotate } kind;
        std::optional<SavedGame::GameState> pushed;
        TurnDirection dir = TurnDirection::Left;
    };

    RunningGameWriter(std::unique_ptr<engine::SettingsStore> connection,
                      const std::optional<SavedGame::UndoStack>& history);
    void Hand(Change change, SavedGame::GameState current);
    void Loop();

    std::unique_ptr<engine::SettingsStore> connection_;
    // Owned by the writer thread.
    bool hasHistory_ = false;
    SavedGame::UndoStack history_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // Guarded by mutex_.
    std::deque<Change> changes_;
    std::optional<SavedGame::GameState> current_;
    bool writing_ = false;
    bool stop_ = false;
    std::optional<std::pair<std::string, std::string>> written_;
    std::string problem_;
    std::string reportedProblem_;

    std::thread thread_;
};

} // namespace tessara
