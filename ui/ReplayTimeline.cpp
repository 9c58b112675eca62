/*
 * Turns a move history and the coach's marks into a fixed list of frames, then moves one position
 * through it. The constructor settles the list; Step, Seek and Advance only change the position,
 * which stays within the list because the start frame is always there. Boards are not stored but
 * rebuilt from the history on request.
 */
#include "ui/ReplayTimeline.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tessara {

// Three moves with a mark on move 1 give the frames {-1,-1}, {0,-1}, {1,0}, {1,-1}, {2,-1}. The
// single pass below relies on the marks being in range, sorted and unique: one bad entry would
// block the marks after it.
ReplayTimeline::ReplayTimeline(SavedGame::MoveHistory history, std::vector<CoachMark> marks)
    : history_(std::move(history)), marks_(std::move(marks)) {
    std::erase_if(marks_,
                  [this](const CoachMark& mark) { return mark.move < 0 || mark.move >= history_.Count(); });
    std::sort(marks_.begin(), marks_.end(),
              [](const CoachMark& a, const CoachMark& b) { return a.move < b.move; });
    // One mark per move at most: the first found stands.
    marks_.erase(std::unique(marks_.begin(), marks_.end(),
                             [](const CoachMark& a, const CoachMark& b) { return a.move == b.move; }),
                 marks_.end());
    frames_.push_back({-1, -1});
    std::size_t mark = 0;
    for (int move = 0; move < history_.Count(); ++move) {
        if (mark < marks_.size() && marks_[mark].move == move)
            frames_.push_back({move, static_cast<int>(mark++)});
        frames_.push_back({move, -1});
    }
}

const CoachMark* ReplayTimeline::Hint() const {
    const int hint = Current().hint;
    return hint < 0 ? nullptr : &marks_[static_cast<std::size_t>(hint)];
}

// A plain frame shows the board after its move, so the start frame (-1) asks for BoardBefore(0). A
// hint shows the board before the move, and 2 turns are made as two left turns.
model::BoardGrid ReplayTimeline::Board() const {
    const Frame& frame = Current();
    const CoachMark* hint = Hint();
    if (!hint) return history_.BoardBefore(frame.move + 1);
    model::BoardGrid board = history_.BoardBefore(frame.move);
    const int turns = hint->turns;
    if (turns == 1 || turns == 2) board = board.Turned(TurnDirection::Left);
    if (turns == 2) board = board.Turned(TurnDirection::Left);
    if (turns == -1) board = board.Turned(TurnDirection::Right);
    return board;
}

std::vector<GridCoord> ReplayTimeline::HintCells() const {
    const CoachMark* hint = Hint();
    if (!hint) return {};
    const SavedGame::MoveRecord& record = history_.moves[static_cast<std::size_t>(Current().move)];
    // A negative index becomes a huge unsigned value, so the one size check rejects it too.
    const auto index = static_cast<std::size_t>(hint->shapeIndex);
    if (index >= record.offered.size()) return {};
    std::vector<GridCoord> cells;
    for (GridCoord offset : record.offered[index].cells)
        cells.push_back(hint->cell + offset);
    return cells;
}

model::BoardGrid ReplayTimeline::HintBoard() const {
    model::BoardGrid board = Board();
    const CoachMark* hint = Hint();
    if (!hint) return board;
    const SavedGame::MoveRecord& record = history_.moves[static_cast<std::size_t>(Current().move)];
    const auto index = static_cast<std::size_t>(hint->shapeIndex);
    if (index < record.offered.size()) model::Place(board, record.offered[index], hint->cell);
    return board;
}

void ReplayTimeline::SetPlaying(bool playing) {
    // Playing from the last frame starts again from the first.
    if (playing && position_ == FrameCount() - 1) position_ = 0;
    playing_ = playing;
    elapsed_ = 0;
}

void ReplayTimeline::CycleSpeed() {
    // From the last index, 4 (8x), the remainder wraps to 0 (0.5x).
    SetSpeedIndex((speedIndex_ + 1) % static_cast<int>(std::size(Speeds)));
}

void ReplayTimeline::SetSpeedIndex(int index) {
    speedIndex_ = std::clamp(index, 0, static_cast<int>(std::size(Speeds)) - 1);
}

bool ReplayTimeline::Step(int delta) {
    playing_ = false;
    const int before = position_;
    Seek(position_ + delta);
    return position_ != before;
}

void ReplayTimeline::Seek(int position) {
    position_ = std::clamp(position, 0, FrameCount() - 1);
    elapsed_ = 0;
}

// Time left over carries into the next frame, and one call can pass several. At 8x, 0.5 seconds
// count as 4: five plain frames of 0.7 go by and 0.5 remains. The last frame is also held for its
// full time before playback stops, which does not count as a change.
bool ReplayTimeline::Advance(float seconds) {
    if (!playing_) return false;
    elapsed_ += seconds * Speed();
    bool changed = false;
    while (playing_) {
        const float hold = Hint() ? 2 * SecondsPerFrame : SecondsPerFrame;
        if (elapsed_ < hold) break;
        elapsed_ -= hold;
        if (position_ + 1 >= FrameCount()) {
            playing_ = false;
            break;
        }
        ++position_;
        changed = true;
    }
    return changed;
}

} // namespace tessara
