#pragma once
// The coach after a game: the replay of the game just played, drawn on a board of the game's own, at
// 0.5x to 8x, with play/pause and a step back and forth. Moves where the bot's search found a clearly
// better move get a frame of their own showing that move on the board ("This would have cleared 2
// lines"), and the top line sums them up ("3 moves could have saved this game"). The analysis runs
// off the frame loop: until its answer is in, the screen says it is looking at the moves.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "persistence/MoveHistory.h"
#include "ui/ReplayTimeline.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class Board;

class ReplayPopup : public engine::Component {
public:
    // The analysis's answer once it is in, none before.
    using MarksSource = std::function<std::optional<std::vector<CoachMark>>()>;

    // Opens the replay under `parent`, drawing on `board` (activated while the replay is open);
    // `onClose` runs when the player closes it.
    static ReplayPopup* Open(engine::Transform* parent, SavedGame::MoveHistory history, MarksSource marks,
                             Board& board, std::function<void()> onClose);

    const ReplayTimeline* Timeline() const { return timeline_ ? &*timeline_ : nullptr; }
    ReplayTimeline* Timeline() { return timeline_ ? &*timeline_ : nullptr; }
    void Close();

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    // Takes the analysis's answer when it is in; true once the timeline exists.
    bool TakeMarks();
    void Draw();
    void Refresh();

    SavedGame::MoveHistory history_;
    MarksSource marks_;
    std::optional<ReplayTimeline> timeline_;
    engine::Ref<Board> board_;
    std::function<void()> onClose_;
    // Cells tinted for the better move, given their layer colours back on the next frame.
    std::vector<GridCoord> tinted_;
    engine::Ref<engine::Text> summary_, hint_, position_, speed_, play_;
    engine::Ref<engine::Image> progress_, cursor_;
    engine::Ref<engine::GameObject> ticks_;
    // The two panels: above and below the board on a tall screen, in a column beside it on a wide one.
    engine::Ref<engine::RectTransform> top_, bottom_;
};

} // namespace tessara
