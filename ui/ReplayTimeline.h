#pragma once
// The replay of a finished game as a row of frames: the start board, then for every move the board it
// left. A move the coach marked gets a frame of its own just before it, showing the board as the player
// found it with the better move on it. The timeline plays at a chosen speed, pauses, and steps back
// and forth one frame at a time; it is plain logic, so the replay screen only draws what it says.

#include "core/model/BoardGrid.h"
#include "core/model/GridCoord.h"
#include "persistence/MoveHistory.h"

#include <optional>
#include <vector>

namespace tessara {

// A move where the bot's search found a clearly better one.
struct CoachMark {
    // Index of the move in the history.
    int move = 0;
    // The better move: the offered shape, the board's quarter turns first (0, 1 left, -1 right, 2),
    // and the cell under the shape's origin cell on the turned board.
    int shapeIndex = 0;
    int turns = 0;
    GridCoord cell;
    // Line layers the better move clears and the player's move cleared, and the isolated holes each
    // leaves.
    int betterLayers = 0;
    int playerLayers = 0;
    int betterHoles = 0;
    int playerHoles = 0;
};

class ReplayTimeline {
public:
    static constexpr float Speeds[] = {0.5f, 1, 2, 4, 8};
    // Seconds a frame stays at 1x; a marked move's frame stays twice as long.
    static constexpr float SecondsPerFrame = 0.7f;

    struct Frame {
        // The board shown: after `move` + 1 moves, or before move `move` for a hint (-1: the start).
        int move = -1;
        // Index in Marks() of the mark this frame shows, -1 for a plain frame.
        int hint = -1;
    };

    ReplayTimeline(SavedGame::MoveHistory history, std::vector<CoachMark> marks);

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int Position() const { return position_; }
    const Frame& Current() const { return frames_[static_cast<std::size_t>(position_)]; }
    // The mark the current frame shows, none for a plain frame.
    const CoachMark* Hint() const;
    // The board of the current frame (for a hint: turned as the better move needs, the better move
    // not yet on it).
    model::BoardGrid Board() const;
    // The cells the better move covers on Board(), empty when the frame is no hint.
    std::vector<GridCoord> HintCells() const;
    // The board of a hint with the better move dropped on it (lines not yet cleared).
    model::BoardGrid HintBoard() const;
    const std::vector<CoachMark>& Marks() const { return marks_; }
    const SavedGame::MoveHistory& History() const { return history_; }

    bool Playing() const { return playing_; }
    void SetPlaying(bool playing);
    float Speed() const { return Speeds[speedIndex_]; }
    // The next speed in Speeds, from the fastest back to the slowest.
    void CycleSpeed();
    void SetSpeedIndex(int index);
    // One frame back or forward (pauses the playback); false at either end.
    bool Step(int delta);
    // Goes to a frame (clamped).
    void Seek(int position);
    // Lets `seconds` of playback pass; answers whether the frame changed. Playback stops at the end.
    bool Advance(float seconds);

private:
    SavedGame::MoveHistory history_;
    std::vector<CoachMark> marks_;
    std::vector<Frame> frames_;
    int position_ = 0;
    int speedIndex_ = 1;
    bool playing_ = false;
    float elapsed_ = 0;
};

} // namespace tessara
