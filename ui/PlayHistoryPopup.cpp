/*
 * Builds the history popup from code, and the menu corner that opens it. A click on the corner's
 * button hides the given group and calls Open, which stores the close callback, lays the backdrop
 * and lets Fill read the saved games once. Close runs the callback, which shows the group again,
 * and then destroys the popup. The high score's record appears in both places through the same
 * check against the stored high score. Texts that follow the language get composers holding their
 * own copies of the values, so they can be rebuilt after Fill has returned.
 */
#include "ui/PlayHistoryPopup.h"

#include "infra/LocalizationManager.h"
#include "infra/LocalizedText.h"
#include "persistence/PlayHistory.h"
#include "persistence/PlayerDataManager.h"
#include "ui/PlayRecordText.h"
#include "ui/PopupTemplates.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <string>

namespace tessara {
namespace {

// Distance from one row to the next; the row's panel is 10 lower than this, which leaves the gap
// between rows.
constexpr float RowHeight = 150;

// One line of text placed from the parent's top centre, so lower lines have a more negative y.
// Long text shrinks instead of wrapping into the line below.
engine::Text* Line(engine::Transform& parent, const std::string& name, const std::string& text, float size,
                   engine::Vec2 position, engine::Vec2 box, engine::Color color,
                   engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::Text* line = MakeText(parent, name, text, size, {0.5f, 1}, position, box, color);
    line->SetWrap(false);
    line->SetShrinkToFit(true);
    line->SetAlignment(alignment);
    return line;
}

// The high score's record while it belongs to the stored high score (a reset high score leaves none).
std::optional<PlayRecord> CurrentBestRecord() {
    std::optional<PlayRecord> best = PlayHistory(engine::Engine::Instance().settings()).HighscoreRecord();
    if (best && best->score != PlayerDataManager::HighScore()) best.reset();
    return best;
}

// Keeps the menu's record line current each time the menu shows.
class MenuBestRecordLine : public engine::Component {
public:
    engine::Ref<engine::Text> text;

protected:
    // Reading the record on each enable brings in a high score made or reset while the menu was
    // hidden. Without a matching record the line is emptied, so the old text does not stay.
    void OnEnable() override {
        engine::Text* line = text.Get();
        if (!line) return;
        if (std::optional<PlayRecord> best = CurrentBestRecord())
            PlayRecordText::ShowHelp(*line, *best);
        else
            line->SetText(std::string());
    }
};

} // namespace

PlayHistoryPopup* PlayHistoryPopup::Open(engine::Transform* parent, std::function<void()> onClose) {
    engine::RectTransform* root = engine::ui::CreateElement("PlayHistoryPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject().AddComponent<PlayHistoryPopup>();
    popup->onClose_ = std::move(onClose);
    MakeBackdrop(root->transform());
    popup->Fill();
    return popup;
}

void PlayHistoryPopup::Fill() {
    engine::Image* panel = MakePanel(transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {960, 1700});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 76, {0.5f, 1}, {0, -90}, {880, 110}, UiColors::Accent),
             "history.title");

    // From the first row on, y is the top edge of the next row, counted down from the panel's top.
    // With a best line the rows start at -270, so the first is centred at -345 and eight of them
    // end at -1470, above the close button; without one they start 80 higher.
    float y = -190;
    if (std::optional<PlayRecord> best = CurrentBestRecord()) {
        engine::Text* line = Line(p, "BestLine", "", 38, {0, y}, {880, 56}, UiColors::Accent,
                                  engine::TextAnchor::MiddleCenter);
        // The record is copied into the composer because best ends with this block while the label
        // lives on.
        LocalizedText::AttachComposed(*line, "menu.best", [record = *best] {
            return LocalizationManager::Tr("menu.best", "BEST") + " " + std::to_string(record.score) +
                   " \xC2\xB7 " + PlayRecordText::Help(record);
        });
        y -= 80;
    }
    const std::vector<PlayRecord> games = PlayHistory(engine::Engine::Instance().settings()).History();
    listed_ = 0;
    for (const PlayRecord& game : games) {
        if (listed_ == ShownGames) break;
        const std::string n = std::to_string(listed_);
        engine::Image* row = MakePanel(p, "Game" + n, {0.5f, 1}, {0, y - RowHeight / 2},
                                       {900, RowHeight - 10}, UiColors::Neutral);
        engine::Transform& r = row->transform();
        Line(r, "Score", std::to_string(game.score), 50, {-330, -50}, {200, 64}, engine::Color::White(),
             engine::TextAnchor::MiddleCenter);
        LocalizedText::AttachComposed(*Line(r, "Stage", "", 28, {-330, -98}, {200, 40}, UiColors::Muted,
                                            engine::TextAnchor::MiddleCenter),
                                      "history.stage", [stage = game.stage] {
                                          return PlayRecordText::Fill("history.stage", "Stage {0}",
                                                                      std::to_string(stage));
                                      });
        // The daily date, the seed and the help on lines of their own, so none has to shrink.
        float lineY = game.IsDaily() ? -30 : -45;
        // Each line shown pushes the next one down by 40: a daily game with a seed has its date,
        // seed and help at -30, -70 and -110, another game with a seed uses -45 and -85, and one
        // with neither has its help at -45.
        if (game.IsDaily()) {
            LocalizedText::AttachComposed(
                *Line(r, "Daily", "", 30, {110, lineY}, {650, 40}, UiColors::Accent), "record.daily",
                [date = game.dailyDate] {
                    return PlayRecordText::Fill("record.daily", "Daily challenge {0}", date);
                });
            lineY -= 40;
        }
        if (!game.seed.empty()) {
            LocalizedText::AttachComposed(
                *Line(r, "Seed", "", 30, {110, lineY}, {650, 40}, UiColors::Muted), "record.seed",
                [seed = game.seed] { return PlayRecordText::Fill("record.seed", "Seed {0}", seed); });
            lineY -= 40;
        }
        PlayRecordText::ShowHelp(*Line(r, "Help", "", 30, {110, lineY}, {650, 40},
                                       game.Unaided() ? UiColors::Positive : UiColors::Accent),
                                 game);
        y -= RowHeight;
        ++listed_;
    }
    if (listed_ == 0)
        Localize(MakeText(p, "Empty", "", 44, {0.5f, 0.5f}, {0, 0}, {860, 200}, UiColors::Muted),
                 "history.empty");

    closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 100}, {420, 120}, UiColors::Positive, 54),
                 "common.close");
    closeButton->onClick.Add(*this, [this] { Close(); });
}

void PlayHistoryPopup::Close() {
    // A second call, such as from a quick double press, must not run the callback or the destroy
    // again.
    if (closed_) return;
    closed_ = true;
    if (onClose_) onClose_();
    engine::GameObject::Destroy(&gameObject());
}

void PlayHistoryPopup::BuildMenuCorner(engine::Transform& topBar, engine::GameObject& popupParent,
                                       engine::Ref<engine::GameObject> hidden) {
    engine::Text* record =
        MakeText(topBar, "BestRecordText", "", 26, {1, 1}, {-230, -198}, {420, 40}, UiColors::Muted);
    record->SetWrap(false);
    record->SetShrinkToFit(true);
    record->gameObject().AddComponent<MenuBestRecordLine>()->text = record;
    engine::Button* button = Localize(
        MakeButton(topBar, "HistoryButton", "", {1, 1}, {-230, -262}, {300, 70}, UiColors::Neutral, 32),
        "history.open");
    // The click and close handlers run long after this call, so they hold references that can turn
    // empty, not raw pointers.
    engine::Ref<engine::GameObject> parent(&popupParent);
    button->onClick.Add(*button, [parent, hidden] {
        engine::GameObject* under = parent.Get();
        // This has to come before the group is hidden: with no parent there would be no popup
        // whose closing shows the group again.
        if (!under) return;
        if (engine::GameObject* group = hidden.Get()) group->SetActive(false);
        Open(&under->transform(), [hidden] {
            if (engine::GameObject* group = hidden.Get()) group->SetActive(true);
        });
    });
}

} // namespace tessara
