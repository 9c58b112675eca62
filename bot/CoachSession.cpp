/*
 * Runs the coach's analysis on a worker thread and links its result to the replay popup. Opening a
 * replay starts or reuses the analysis, and the popup then polls Marks through a callback. The
 * worker shares only the stop flag with this component.
 */
#include "bot/CoachSession.h"

#include "core/Board.h"
#include "core/MoveHistoryRecorder.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/GameOverPopup.h"
#include "ui/ReplayPopup.h"

#include <chrono>
#include <utility>

namespace tessara {

void CoachSession::Analyse() {
    const MoveHistoryRecorder* source = recorder.Get();
    if (!source) return;
    // The move count alone decides whether an earlier analysis still stands.
    if (analysis_.valid() && analysedMoves_ == source->History().Count()) return;
    analysedMoves_ = source->History().Count();
    // The async policy matters: a deferred task would never report ready to the zero-length wait
    // in Marks. The closure owns a history copy and a share of the flag, so both outlive the
    // search.
    analysis_ = std::async(std::launch::async, [history = source->History(), stop = stop_] {
                    return Coach{}.Analyse(history, stop.get());
                }).share();
}

std::optional<std::vector<CoachMark>> CoachSession::Marks() {
    if (!analysis_.valid()) Analyse();
    // Still invalid means there is no recorder. An empty list is a final answer, while nullopt
    // means the search is still running.
    if (!analysis_.valid()) return std::vector<CoachMark>{};
    if (analysis_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    return analysis_.get();
}

ReplayPopup* CoachSession::OpenReplay(GameOverPopup& screen) {
    engine::Ref<GameOverPopup> shown(&screen);
    screen.gameObject().SetActive(false);
    ReplayPopup* replay = OpenReplay([shown] {
        if (GameOverPopup* back = shown.Get()) back->gameObject().SetActive(true);
    });
    // Without a replay there is nothing to close, so the screen hidden above must be shown again
    // here.
    if (!replay) screen.gameObject().SetActive(true);
    return replay;
}

ReplayPopup* CoachSession::OpenReplay(std::function<void()> onClose) {
    const MoveHistoryRecorder* source = recorder.Get();
    Board* board = replayBoard.Get();
    if (!source || !board) {
        engine::Log::Warning("The replay cannot open: this scene keeps no move history");
        return nullptr;
    }
    Analyse();
    engine::GameObject* parent = popupParent.Get();
    // The popup may ask after this session has gone; it then gets an empty list instead of waiting
    // on.
    engine::Ref<CoachSession> self(this);
    return ReplayPopup::Open(
        parent ? &parent->transform() : nullptr, source->History(),
        [self]() -> std::optional<std::vector<CoachMark>> {
            CoachSession* session = self.Get();
            return session ? session->Marks()
                           : std::optional<std::vector<CoachMark>>(std::vector<CoachMark>{});
        },
        *board, std::move(onClose));
}

void CoachSession::OnDestroy() {
    // An analysis still running stops at its next move and ends before the scene's objects go (it
    // only reads its own copy).
    stop_->store(true, std::memory_order_relaxed);
    if (analysis_.valid()) analysis_.wait();
}

} // namespace tessara
