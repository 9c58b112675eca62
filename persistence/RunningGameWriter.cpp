/*
 * Hands each move from the main thread to a writer thread that encodes and stores the game.
 * Pushed, Popped and Rotated queue a change through Hand; Loop takes the whole queue, replays it
 * on its own history_ and writes both texts. Results come back through written_ and problem_,
 * which Drain collects. mutex_ guards that exchange, while history_ and hasHistory_ belong to Loop
 * once the thread runs.
 */
#include "persistence/RunningGameWriter.h"

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "persistence/GameStateSaver.h"

namespace tessara {

std::unique_ptr<RunningGameWriter>
RunningGameWriter::Start(engine::SettingsStore& store, const std::optional<SavedGame::UndoStack>& history) {
    std::unique_ptr<engine::SettingsStore> connection = store.OpenWriterConnection();
    if (!connection) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<RunningGameWriter>(new RunningGameWriter(std::move(connection), history));
}

RunningGameWriter::RunningGameWriter(std::unique_ptr<engine::SettingsStore> connection,
                                     const std::optional<SavedGame::UndoStack>& history)
    : connection_(std::move(connection)), hasHistory_(history.has_value()),
      history_(history.value_or(SavedGame::UndoStack{})) {
    // Started in the body, when every member is already constructed, because Loop uses them at
    // once.
    thread_ = std::thread([this] { Loop(); });
}

RunningGameWriter::~RunningGameWriter() {
    {
        // A state still waiting is not dropped: Loop returns only when stop_ is set and current_
        // is empty, so the join lasts until that state has been through a write.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RunningGameWriter::Pushed(SavedGame::GameState pushed, SavedGame::GameState current) {
    Hand({Change::Kind::Push, std::move(pushed)}, std::move(current));
}

void RunningGameWriter::Popped(SavedGame::GameState current) {
    Hand({Change::Kind::Pop, std::nullopt}, std::move(current));
}

void RunningGameWriter::Rotated(TurnDirection dir, SavedGame::GameState current) {
    Hand({Change::Kind::Rotate, std::nullopt, dir}, std::move(current));
}

void RunningGameWriter::Hand(Change change, SavedGame::GameState current) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        changes_.push_back(std::move(change));
        // Changes add up but the state is replaced: three moves made during one write leave three
        // entries in changes_ and only the third state here.
        current_ = std::move(current);
    }
    wake_.notify_one();
}

void RunningGameWriter::WaitUntilWritten() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Both conditions are needed: Loop empties current_ when it takes a state, before writing it,
    // and writing_ covers the time until the write is over.
    idle_.wait(lock, [this] { return !writing_ && !current_; });
}

RunningGameWriter::InFile RunningGameWriter::Drain(engine::SettingsStore& store, const std::string* undoText,
                                                   const std::string* gameText) {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !writing_ && !current_; });
    InFile written;
    // After a failed write both answers stay false, though the texts still go to the store's
    // memory below. The comparison comes first because the strings are moved out there.
    if (written_ && problem_.empty()) {
        written.undo = undoText && written_->second == *undoText;
        written.game = gameText && written_->first == *gameText;
    }
    if (written_) {
        store.Adopt(GameStateSaver::gameStateKey, engine::SettingValue(std::move(written_->first)));
        store.Adopt(GameStateSaver::undoStackKey, engine::SettingValue(std::move(written_->second)));
        written_.reset();
    }
    // Reported here, on the main thread: the log is not for other threads.
    if (problem_ != reportedProblem_) {
        // A fault that lasts over several drains is logged once; a drain that finds it gone resets
        // reportedProblem_, so its return is logged again.
        if (!problem_.empty())
            engine::Log::Error("The running game could not be written after a move (" + problem_ +
                               "); it is written again after the next move and on pause");
        reportedProblem_ = problem_;
    }
    return written;
}

void RunningGameWriter::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || current_; });
        if (!current_) {
            if (stop_) return;
            continue;
        }
        std::deque<Change> changes = std::move(changes_);
        // A moved-from deque has no promised content, so it is emptied explicitly.
        changes_.clear();
        SavedGame::GameState current = std::move(*current_);
        current_.reset();
        writing_ = true;
        // Encoding and file work run unlocked, so Hand can queue further moves meanwhile.
        lock.unlock();

        for (Change& change : changes) {
            if (change.kind == Change::Kind::Push) {
                history_.Push(std::move(*change.pushed));
                hasHistory_ = true;
            } else if (change.kind == Change::Kind::Pop) {
                if (!history_.Empty()) history_.Pop();
            } else {
                history_.TurnBoards([dir = change.dir](const SavedGame::BoardData& data) {
                    return GameStateSaver::RotateBoardData(data, dir);
                });
            }
        }
        std::string stateText = SavedGame::ToJsonText(current);
        // As a pause writes it: no text until the game has a history.
        std::string undoText = hasHistory_ ? history_.JsonText() : std::string();
        connection_->SetStrings(
            {{GameStateSaver::gameStateKey, stateText}, {GameStateSaver::undoStackKey, undoText}});
        // Into the main file here, off the main thread: a pause that finds nothing newer then has
        // nothing left to make durable.
        connection_->Flush();

        lock.lock();
        problem_ = connection_->SaveProblem();
        written_.emplace(std::move(stateText), std::move(undoText));
        writing_ = false;
        idle_.notify_all();
    }
}

} // namespace tessara
