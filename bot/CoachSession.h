#pragma once
// The coach's side of a gameplay scene: when the game ends it hands a copy of the move history to a
// worker thread for the analysis, so the game-over screen opens at once; the replay asks for the answer
// each frame until it is in, and opens the replay on the scene's replay board.

#include "bot/Coach.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Transform;
}

namespace tessara {

class Board;
class GameOverPopup;
class MoveHistoryRecorder;
class ReplayPopup;

class CoachSession : public engine::Component {
public:
    engine::Ref<MoveHistoryRecorder> recorder;
    // The board the replay draws on (hidden until a replay opens) and the popups' parent.
    engine::Ref<Board> replayBoard;
    engine::Ref<engine::GameObject> popupParent;

    // Starts the analysis of the game as recorded so far (again, should it have changed).
    void Analyse();
    // The marked moves once the analysis is done.
    std::optional<std::vector<CoachMark>> Marks();
    // Hides the game-over screen and opens the replay; the screen comes back when the replay closes.
    ReplayPopup* OpenReplay(GameOverPopup& screen);
    ReplayPopup* OpenReplay(std::function<void()> onClose);

protected:
    void OnDestroy() override;

private:
    std::shared_future<std::vector<CoachMark>> analysis_;
    // Set when the scene goes, so that a running analysis stops at its next move instead of holding up
    // the next scene.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    int analysedMoves_ = -1;
};

} // namespace tessara
