/*
 * Shows a list of achievements while a menu group is hidden. Present finds the parent and the
 * group through AchievementsManager, obtains the popup, hides the group and gives Init a callback
 * that shows it again. Init counts the entries, adds a row for each and connects the close button.
 * Close and OnDestroy share the closed_ flag, so the callback runs once whichever way the popup
 * goes.
 */
#include "ui/AchievementsPopup.h"

#include "ui/PopupTemplates.h"

#include "infra/LocalizationManager.h"
#include "infra/LocalizedText.h"
#include "progression/AchievementsManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tessara {

namespace {

using engine::Vec2;

constexpr float PanelWidth = 980;
constexpr float PanelHeight = 1540;
// Below the title and the summary, above the close button.
constexpr float ListHeight = 1110;
// A row is 200 - 14 = 186 high and the list's layout adds this gap, so rows repeat every 200
// units, the same distance as one wheel step.
constexpr float RowGap = 14;
constexpr engine::Color RowColor{0.17f, 0.19f, 0.28f, 1};
constexpr engine::Color UnlockedRowColor{0.2f, 0.27f, 0.26f, 1};
constexpr engine::Color BarBack{0.08f, 0.09f, 0.14f, 1};

// One manager shared by all calls of Present, so that Current can tell whether a popup is already
// open.
ResourceManager<AchievementsPopup>& Popups() {
    static ResourceManager<AchievementsPopup> popups(AchievementsPopup::Path);
    return popups;
}

// "{0} of {1} unlocked" with the two numbers.
std::string Fill(std::string text, int first, int second) {
    // Replaces the first occurrence of a mark and leaves the text alone if a translation lacks it.
    // With 3 and 12 the pattern above becomes "3 of 12 unlocked".
    auto put = [&text](const std::string& mark, int value) {
        if (std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), std::to_string(value));
    };
    put("{0}", first);
    put("{1}", second);
    return text;
}

} // namespace

// The entries are read during this call and not kept; the two counts stay behind for WriteSummary.
// An empty list gives no rows and a summary of 0 of 0.
void AchievementsPopup::Init(const std::vector<services::AchievementScreenEntry>& entries,
                             std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    total_ = static_cast<int>(entries.size());
    unlocked_ = static_cast<int>(
        std::count_if(entries.begin(), entries.end(),
                      [](const services::AchievementScreenEntry& e) { return e.completed; }));
    for (const services::AchievementScreenEntry& entry : entries)
        AddRow(entry);
    WriteSummary();
    // The summary is put together from a pattern and numbers, so it has to be written anew in the
    // new language, from the stored counts.
    LocalizationManager::Instance()->OnLanguageChanged.Add(*this, [this] { WriteSummary(); });
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { Close(); });
}

void AchievementsPopup::WriteSummary() {
    if (engine::Text* text = summary.Get())
        text->SetText(Fill(LocalizationManager::Tr("ach.summary", "{0} of {1} unlocked"), unlocked_, total_));
}

// Adds one row to the scroll content, where the layout group places it; hence the zero offset. The
// colours, the mark and the text on the right follow the completed flag, not the percentage.
void AchievementsPopup::AddRow(const services::AchievementScreenEntry& entry) {
    engine::ScrollList* scroll = list.Get();
    if (!scroll) return;
    const std::string name = "Achievement." + entry.id;
    engine::Image* row =
        MakePanel(scroll->content()->transform(), name, {0.5f, 1}, {0, 0},
                  {PanelWidth - 80, RowHeight - RowGap}, entry.completed ? UnlockedRowColor : RowColor);
    row->raycastTarget = false;
    engine::Transform& r = row->transform();

    // The mark on the left: a gold badge for unlocked achievements, a dim one for the others.
    engine::Image* badge = MakePanel(r, "Badge", {0, 0.5f}, {70, 14}, {84, 84},
                                     entry.completed ? UiColors::Accent : UiColors::Neutral);
    // Half of the badge's side of 84, which makes the square a circle.
    badge->cornerRadius = 42;
    badge->raycastTarget = false;
    MakeText(badge->transform(), "BadgeMark", entry.completed ? "\u2714" : "?", 48, {0.5f, 0.5f}, {0, 0},
             {70, 70}, entry.completed ? engine::Color{0.15f, 0.12f, 0.05f, 1} : UiColors::Muted);

    // Centred at 500 and 720 wide, the texts span 140 to 860, clear of the badge, which ends at 70
    // + 42 = 112.
    engine::Text* title = Localize(MakeText(r, "Name", "", 44, {0, 1}, {500, -36}, {720, 56}), entry.nameId);
    title->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* description =
        Localize(MakeText(r, "Description", "", 30, {0, 1}, {500, -98}, {720, 80}, UiColors::Muted),
                 entry.descriptionId);
    description->SetAlignment(engine::TextAnchor::MiddleLeft);
    description->SetBold(false);
    description->SetWrap(true);

    // The progress bar along the bottom of the row, and its number (or the unlocked mark) beside it.
    const float percent = static_cast<float>(std::clamp(entry.percentCompleted, 0.0, 100.0));
    // The bar starts at 350 - 210 = 140, in line with the left edge of the texts above it.
    engine::Image* back = MakePanel(r, "ProgressBack", {0, 0}, {350, 26}, {420, 18}, BarBack);
    back->cornerRadius = 0;
    back->raycastTarget = false;
    engine::Image* fill = MakePanel(back->transform(), "ProgressFill", {0.5f, 0.5f}, {0, 0}, {420, 18},
                                    entry.completed ? UiColors::Accent : UiColors::Positive);
    // The fill is as large as the bar and draws a part of itself: 37.5 percent becomes a fill
    // amount of 0.375.
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = percent / 100;
    fill->raycastTarget = false;
    if (entry.completed) {
        engine::Text* done = Localize(
            MakeText(r, "Unlocked", "", 30, {1, 0}, {-170, 28}, {300, 40}, UiColors::Accent), "ach.unlocked");
        done->SetAlignment(engine::TextAnchor::MiddleRight);
    } else {
        // Rounded down, so 99.9 reads 99% and not 100% while the achievement is still locked.
        engine::Text* number =
            MakeText(r, "Percent", std::to_string(static_cast<int>(std::floor(percent))) + "%", 30, {1, 0},
                     {-170, 28}, {300, 40});
        number->SetAlignment(engine::TextAnchor::MiddleRight);
    }
}

// closed_ is set first, so a repeated Close returns at once and the OnDestroy that follows the
// Destroy below does not run the callback again.
void AchievementsPopup::Close() {
    if (closed_) return;
    closed_ = true;
    if (onClose_) onClose_();
    engine::GameObject::Destroy(&gameObject());
}

void AchievementsPopup::OnDestroy() {
    // Destroyed with its parent (a scene change): the group it hid is gone as well, or shown again.
    if (!closed_ && onClose_) onClose_();
    closed_ = true;
}

void AchievementsPopup::Present(std::vector<services::AchievementScreenEntry> entries) {
    AchievementsManager* manager = AchievementsManager::ExistingInstance();
    engine::GameObject* parent = manager ? manager->PopupParent() : nullptr;
    if (!parent) {
        engine::Log::Warning("The achievements screen has no place to open in");
        return;
    }
    // Checked before the group is touched: a call while a popup is open leaves that popup and its
    // rows as they are.
    if (Popups().Current()) return;
    AchievementsPopup* popup = Popups().Get(&parent->transform());
    if (!popup) return;
    // A Ref and not a raw pointer, since the group may be destroyed while the popup is open; the
    // callback then does nothing.
    engine::Ref<engine::GameObject> group = manager->UiGroup();
    // Hidden only once the popup exists, so a failed load leaves the menu visible.
    if (engine::GameObject* g = group.Get()) g->SetActive(false);
    popup->Init(entries, [group] {
        if (engine::GameObject* g = group.Get()) g->SetActive(true);
    });
}

engine::GameObject* AchievementsPopup::Build(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("AchievementsPopup", parent);
    auto* popup = root->AddComponent<AchievementsPopup>();
    MakeBackdrop(root->transform());
    engine::Image* panel =
        MakePanel(root->transform(), "Panel", {0.5f, 0.5f}, {0, -60}, {PanelWidth, PanelHeight});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 76, {0.5f, 1}, {0, -90}, {900, 110}, UiColors::Accent),
             "menu.achievements");
    // Blank until Init, which knows the counts.
    popup->summary = MakeText(p, "Summary", "", 40, {0.5f, 1}, {0, -175}, {900, 60}, UiColors::Muted);

    // The offset is to the list's centre: -220 - 555 = -775 puts its top edge 220 below the
    // panel's top.
    engine::RectTransform* viewport =
        MakeRect(p, "AchievementsList", {0.5f, 1}, {0, -220 - ListHeight / 2}, {PanelWidth - 40, ListHeight});
    auto* scroll = viewport->gameObject().AddComponent<engine::ScrollList>();
    scroll->wheelStep = RowHeight;
    scroll->layout()->spacing = RowGap;
    scroll->layout()->padding = {0, 0, 8, 8};
    scroll->layout()->stretchChildren = false;
    popup->list = scroll;

    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 110}, {420, 130}, UiColors::Neutral, 54),
                 "common.close");
    return root;
}

} // namespace tessara
