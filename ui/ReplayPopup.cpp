/*
 * Replays a finished game on a board handed in by the caller. Open builds the controls, then
 * TakeMarks polls the marks source, from Open and from Update, until the analysis answers; that
 * answer creates the timeline and starts playback. From then on the timeline holds position, speed
 * and play state: the buttons and Update change it, Draw puts its frame on the board, and Refresh
 * brings the texts and the cursor into line. OnDestroy empties and hides the board before the
 * close callback runs.
 */
#include "ui/ReplayPopup.h"

#include "core/Board.h"
#include "core/BoardPainter.h"
#include "infra/LocalizationManager.h"
#include "ui/PopupTemplates.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace tessara {

namespace {

using engine::Vec2;

// The bar, its ticks and the cursor all use this width, so the cursor on a marked frame lands
// exactly on that frame's tick.
constexpr float BarWidth = 960;
constexpr engine::Color BarBack{0.08f, 0.09f, 0.14f, 1};
constexpr engine::Color MarkColor{1.0f, 0.45f, 0.3f, 1};
// The better move's blocks: pale gold, far from every layer colour of the shipped styles.
constexpr engine::Color BetterMoveColor{1.0f, 0.93f, 0.55f, 1};

// A translation with {0}-style places filled; a broken translation shows as it stands.
template <class... Args>
std::string Fill(const std::string& id, const char* english, Args... args) {
    const std::string text = LocalizationManager::Tr(id, english);
    // The format string is known only at run time, so the compiler cannot check it. A translation
    // that asks for {1} when one value is passed throws, and the player sees the text unfilled.
    try {
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error&) {
        return text;
    }
}

std::string SpeedText(float speed) {
    // Speeds below 1 keep one decimal, the others drop it: 0.5 gives "0.5x" and 8 gives "8x".
    return speed < 1 ? fmt::format("{:.1f}x", speed) : fmt::format("{}x", static_cast<int>(speed));
}

std::string HintText(const CoachMark& mark) {
    std::string text;
    // Cleared lines take precedence over holes. 2 layers against the player's 0 reads "cleared 2
    // lines"; with equal layers, 5 holes left by the player against 2 reads "3 fewer holes".
    if (mark.betterLayers > mark.playerLayers)
        text = mark.betterLayers == 1
                   ? LocalizationManager::Tr("coach.lines.one", "This would have cleared 1 line")
                   : Fill("coach.lines", "This would have cleared {0} lines", mark.betterLayers);
    else
        text =
            Fill("coach.holes", "This would have left {0} fewer holes", mark.playerHoles - mark.betterHoles);
    if (mark.turns != 0) text += "\n" + LocalizationManager::Tr("coach.turned", "after turning the board");
    return text;
}

std::string SummaryText(std::size_t marks) {
    if (marks == 0)
        return LocalizationManager::Tr("coach.summary.none", "Every move was as good as the bot's");
    if (marks == 1) return LocalizationManager::Tr("coach.summary.one", "1 move could have saved this game");
    return Fill("coach.summary", "{0} moves could have saved this game", marks);
}

} // namespace

ReplayPopup* ReplayPopup::Open(engine::Transform* parent, SavedGame::MoveHistory history, MarksSource marks,
                               Board& board, std::function<void()> onClose) {
    engine::GameObject* root = MakePopupRoot("CoachReplayPopup", parent);
    root->SetActive(false);
    auto* popup = root->AddComponent<ReplayPopup>();
    popup->history_ = std::move(history);
    popup->marks_ = std::move(marks);
    popup->board_ = &board;
    popup->onClose_ = std::move(onClose);
    popup->Build();
    // The board is made ready before TakeMarks, because an analysis that has already answered
    // makes it draw the first frame at once. Without an answer, the Refresh below puts up the
    // waiting text.
    board.gameObject().SetActive(true);
    board.Init();
    root->SetActive(true);
    popup->TakeMarks();
    popup->Refresh();
    return popup;
}

void ReplayPopup::Build() {
    engine::Transform& t = gameObject().transform();
    // Keeps the pointer from what lies underneath while leaving the board in view.
    engine::RectTransform* blocker = engine::ui::CreateElement("Blocker", &t);
    blocker->Stretch();
    blocker->gameObject().AddComponent<engine::Image>()->color = {0, 0, 0, 0};

    engine::Image* topPanel = MakePanel(t, "CoachTop", {0.5f, 1}, {0, -155}, {1040, 270});
    top_ = topPanel->GetComponent<engine::RectTransform>();
    engine::Transform& top = topPanel->transform();
    Localize(MakeText(top, "CoachTitle", "COACH", 60, {0.5f, 1}, {0, -45}, {980, 70}, UiColors::Accent),
             "coach.title");
    summary_ = MakeText(top, "CoachSummary", "", 44, {0.5f, 1}, {0, -115}, {980, 64});
    summary_->SetShrinkToFit(true);
    hint_ = MakeText(top, "CoachHint", "", 42, {0.5f, 0}, {0, 60}, {980, 100}, BetterMoveColor);
    hint_->SetWrap(true);
    hint_->SetShrinkToFit(true);

    engine::Image* bottomPanel = MakePanel(t, "CoachBottom", {0.5f, 0}, {0, 235}, {1040, 430});
    bottom_ = bottomPanel->GetComponent<engine::RectTransform>();
    engine::Transform& bottom = bottomPanel->transform();
    progress_ = MakePanel(bottom, "CoachProgress", {0.5f, 1}, {0, -50}, {BarWidth, 24}, BarBack);
    // The ticks get a holder of their own because TakeMarks adds them later, once the marks are
    // known. It stretches over the bar, so x in the holder is x on the bar.
    ticks_ = &engine::ui::CreateElement("CoachTicks", &progress_->transform())->gameObject();
    ticks_->GetComponent<engine::RectTransform>()->Stretch();
    cursor_ =
        MakePanel(progress_->transform(), "CoachCursor", {0, 0.5f}, {0, 0}, {14, 56}, engine::Color::White());
    position_ = MakeText(bottom, "CoachPosition", "", 40, {0.5f, 1}, {0, -120}, {960, 60}, UiColors::Muted);

    auto button = [&](const char* name, const char* label, float x, float width, engine::Color color,
                      float y = 230, float font = 50) {
        return MakeButton(bottom, name, label, {0.5f, 0}, {x, y}, {width, 120}, color, font);
    };
    engine::Button* back = button("CoachBack", "<", -390, 170, UiColors::Neutral, 230, 64);
    engine::Button* playButton = button("CoachPlay", "PLAY", -95, 360, UiColors::Positive);
    engine::Button* forward = button("CoachForward", ">", 200, 170, UiColors::Neutral, 230, 64);
    engine::Button* speed = button("CoachSpeed", "1x", 400, 170, UiColors::Neutral, 230, 48);
    // Named as every popup's close control, so Escape closes the replay too.
    engine::Button* close = button("CloseButton", "CLOSE", 0, 420, UiColors::Accent, 80, 50);
    Localize(close, "common.close");
    // Refresh rewrites these two labels as the state changes, so they are looked up once here. The
    // lookup goes by name and has to follow any renaming of the two buttons.
    play_ = engine::ui::FindWidget<engine::Text>(&playButton->gameObject(), "CoachPlayLabel");
    speed_ = engine::ui::FindWidget<engine::Text>(&speed->gameObject(), "CoachSpeedLabel");

    // Step pauses playback even when the position is already at an end, so Refresh runs in either
    // case to turn the play label back. Before the timeline exists, a press only refreshes the
    // waiting text.
    back->onClick.Add(*this, [this] {
        if (ReplayTimeline* line = Timeline(); line && line->Step(-1)) Draw();
        Refresh();
    });
    forward->onClick.Add(*this, [this] {
        if (ReplayTimeline* line = Timeline(); line && line->Step(1)) Draw();
        Refresh();
    });
    playButton->onClick.Add(*this, [this] {
        if (ReplayTimeline* line = Timeline()) {
            // Pressing play on the last frame jumps back to the first, and the board must then be
            // redrawn. An ordinary pause or resume keeps the position and needs no drawing.
            const int before = line->Position();
            line->SetPlaying(!line->Playing());
            if (line->Position() != before) Draw();
        }
        Refresh();
    });
    speed->onClick.Add(*this, [this] {
        if (ReplayTimeline* line = Timeline()) line->CycleSpeed();
        Refresh();
    });
    close->onClick.Add(*this, [this] { Close(); });
}

// Builds the timeline once and answers true from then on. With no source at all it takes an empty
// list, so the replay runs without marks; a source that returns no value leaves the timeline
// unmade, and the next Update asks again.
bool ReplayPopup::TakeMarks() {
    if (timeline_) return true;
    std::optional<std::vector<CoachMark>> marks = marks_ ? marks_() : std::vector<CoachMark>{};
    if (!marks) return false;
    // The history is copied, not moved, because Refresh still reads the number of moves from
    // history_.
    timeline_.emplace(history_, std::move(*marks));
    // The ticks of the marked moves along the bar.
    if (engine::GameObject* ticks = ticks_.Get()) {
        const int frames = timeline_->FrameCount();
        // Seek is used to test each frame for a mark, and Seek(0) afterwards returns to the start.
        // With 11 frames, a mark on frame 5 gets its tick at 960 * 5 / 10 = 480. A single frame
        // skips the loop, which also avoids dividing by zero.
        for (int i = 0; i < frames && frames > 1; ++i) {
            timeline_->Seek(i);
            if (!timeline_->Hint()) continue;
            const float x = BarWidth * static_cast<float>(i) / static_cast<float>(frames - 1);
            MakePanel(ticks->transform(), "CoachTick", {0, 0.5f}, {x, 0}, {10, 40}, MarkColor);
        }
        timeline_->Seek(0);
    }
    // Advance reports only a change of frame, so the start board has to be drawn here or it would
    // be missing until the second frame.
    Draw();
    timeline_->SetPlaying(true);
    return true;
}

void ReplayPopup::Update() {
    if (!TakeMarks()) return;
    // Unscaled time keeps the replay's pace independent of the game's time scale.
    if (timeline_->Advance(engine::Time::unscaledDeltaTime())) Draw();
    Refresh();
}

void ReplayPopup::LateUpdate() {
    const auto* area = GetComponent<engine::RectTransform>();
    engine::RectTransform* top = top_.Get();
    engine::RectTransform* bottom = bottom_.Get();
    if (!area || !top || !bottom) return;
    // A wide screen has the board on its left: the panels stand in a column on the right.
    const engine::Vec2 size = area->size();
    // The layout is worked out again on each call, so a resized or rotated screen needs no event.
    // At 1920 x 1080 the limit is 1404, so the panels hang from the right edge; at 1080 x 1920
    // they are centred.
    const bool wide = size.x > size.y * 1.3f;
    const float x = wide ? -560.0f : 0.0f;
    top->anchorMin = top->anchorMax = {wide ? 1.0f : 0.5f, 1};
    top->anchoredPosition = {x, -155};
    bottom->anchorMin = bottom->anchorMax = {wide ? 1.0f : 0.5f, 0};
    bottom->anchoredPosition = {x, 235};
}

void ReplayPopup::Draw() {
    Board* board = board_.Get();
    if (!board || !timeline_) return;
    // The previous better move's cells are built again in their layer colours.
    if (!tinted_.empty()) {
        // The shown grid is copied and drawn with the tinted cells empty before the new frame goes
        // on, so a cell that is filled in both frames is still rebuilt and loses its tint.
        model::BoardGrid cleared = board->Grid();
        for (GridCoord cell : tinted_)
            if (cleared.Exists(cell)) cleared.SetStack(cell, {});
        BoardPainter::Show(*board, cleared);
        tinted_.clear();
    }
    // On a plain frame HintBoard is simply the frame's board and HintCells is empty, so one path
    // serves both kinds of frame. tinted_ remembers the cells for the next Draw to undo.
    BoardPainter::Show(*board, timeline_->HintBoard());
    tinted_ = timeline_->HintCells();
    BoardPainter::Tint(*board, tinted_, 0, BetterMoveColor);
}

// May be called at any time: without a timeline only the waiting text is set, and a widget that no
// longer exists is skipped.
void ReplayPopup::Refresh() {
    if (!timeline_) {
        if (engine::Text* s = summary_.Get())
            s->SetText(LocalizationManager::Tr("coach.analysing", "Looking at your moves..."));
        return;
    }
    const ReplayTimeline& line = *timeline_;
    if (engine::Text* s = summary_.Get()) s->SetText(SummaryText(line.Marks().size()));
    if (engine::Text* h = hint_.Get()) h->SetText(line.Hint() ? HintText(*line.Hint()) : std::string());
    const int moves = history_.Count();
    const int shown = line.Hint() ? line.Current().move + 1 : line.Current().move + 1;
    if (engine::Text* p = position_.Get()) p->SetText(Fill("coach.move", "Move {0} / {1}", shown, moves));
    if (engine::Text* s = speed_.Get()) s->SetText(SpeedText(line.Speed()));
    if (engine::Text* p = play_.Get())
        p->SetText(line.Playing() ? LocalizationManager::Tr("coach.pause", "PAUSE")
                                  : LocalizationManager::Tr("coach.play", "PLAY"));
    if (engine::Image* c = cursor_.Get()) {
        const int frames = line.FrameCount();
        // This is the formula the ticks use, measured from the bar's left edge; a lone frame stays
        // at 0.
        const float x =
            frames > 1 ? BarWidth * static_cast<float>(line.Position()) / static_cast<float>(frames - 1) : 0;
        c->GetComponent<engine::RectTransform>()->anchoredPosition = {x, 0};
    }
}

// A repeated call while destruction is pending does nothing. Clearing the board and reporting are
// left to OnDestroy, so they also happen when something else destroys the popup.
void ReplayPopup::Close() {
    if (IsDestroyPending()) return;
    engine::GameObject::Destroy(&gameObject());
}

void ReplayPopup::OnDestroy() {
    if (Board* board = board_.Get()) {
        // An empty grid of the same size removes the last frame, so the caller's board does not
        // keep the replay's blocks.
        BoardPainter::Show(*board, model::BoardGrid(board->Grid().Size()));
        board->gameObject().SetActive(false);
    }
    if (onClose_) {
        // Moving the callback into a local leaves the member out of use while it runs. It comes
        // last, so it finds the board already emptied and inactive.
        std::function<void()> closed = std::move(onClose_);
        closed();
    }
}

} // namespace tessara
