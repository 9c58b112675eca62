/*
 * Shows the available styles as a scrolling list, lets the player select one, and unlocks the
 * video style after a rewarded video. Build lays out the window with a single entry, which Init
 * reuses for the first style before building more beside it. Selecting a style or unlocking one
 * updates the stored data first and then the entries on screen. The video itself is a replaceable
 * function shared by all popups, with a fallback that shows a message and reports that nothing was
 * watched.
 */
#include "ui/StyleChangePopup.h"

#include "ui/PopupTemplates.h"
#include "ui/StyleEntry.h"

#include "infra/LocalizationManager.h"
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {

// Code wiring, not state: installed by the ads layer and kept across engines.
StyleChangePopup::RewardedVideo& InstalledVideo() {
    // Starts with the fallback, and SetRewardedVideo never stores an empty function, so
    // UnlockStyle can call it without a check.
    static StyleChangePopup::RewardedVideo show = &StyleChangePopup::NoVideoAvailable;
    return show;
}

} // namespace

// Passing an empty function restores the fallback.
void StyleChangePopup::SetRewardedVideo(RewardedVideo show) {
    InstalledVideo() = show ? std::move(show) : RewardedVideo(&StyleChangePopup::NoVideoAvailable);
}

void StyleChangePopup::NoVideoAvailable(const std::string&, std::function<void(bool watched)> done) {
    engine::Toast::Show(LocalizationManager::Tr(noVideoTextId, "No video is available right now."),
                        engine::Toast::LongSeconds);
    // Answers right away with false, so the caller's callback still runs and no style is unlocked.
    if (done) done(false);
}

// Instantiates a new window on every call instead of reusing a live one. An object that lacks the
// component is destroyed, so a null result leaves nothing behind under the parent.
StyleChangePopup* StyleChangePopup::GetInstance(engine::Transform* parent) {
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(Path, parent);
    StyleChangePopup* popup = object ? object->GetComponent<StyleChangePopup>() : nullptr;
    if (!popup && object) engine::GameObject::Destroy(object);
    return popup;
}

void StyleChangePopup::Init(std::function<void()> callback) {
    StyleManager::ResetNewStyleCounter();
    closeCallback = std::move(callback);
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { ClosePopup(); });

    StyleEntry* first = entryTemplate.Get();
    // Without a template there is no list to fill, but the close button is already wired, so the
    // window can still be dismissed.
    if (!first) return;
    engine::Transform* parent = first->transform().parent();
    const auto& styles = StyleManager::AvailableStyles();
    // With no styles the loop below does not run, and the template would otherwise stay visible as
    // an unfilled row.
    if (styles.empty()) first->gameObject().SetActive(false);
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // The template serves as the first row: three styles use it for styles[0] and build two
        // more entries under the same parent.
        StyleEntry* entry = i == 0 ? first : StyleEntry::Build(*parent);
        entries.emplace_back(entry);
        entry->Init(styles[i], [this](const StyleManager::StylePtr& style) { SelectStyle(style); });
        // Checked after the entry's Init, so it sees the state Init left the button in. A hidden
        // or missing video button gets no handler.
        engine::Button* video = entry->watchVidBtn.Get();
        if (video && video->gameObject().activeSelf()) {
            Watchvideobtn = video;
            video->onClick.Add(*this, [this] { UnlockStyle(); });
        }
    }
}

// The choice is stored before the rows refresh, and all of them refresh because the previously
// selected row has to change as well.
void StyleChangePopup::SelectStyle(const StyleManager::StylePtr& style) {
    StyleManager::SelectStyle(style);
    for (const engine::Ref<StyleEntry>& entry : entries)
        if (StyleEntry* e = entry.Get()) e->SetupSelected();
}

// A second call returns at once, even one made from within closeCallback, so the callback runs at
// most once.
void StyleChangePopup::ClosePopup() {
    if (closed_) return;
    closed_ = true;
    if (closeCallback) closeCallback();
    engine::GameObject::Destroy(&gameObject());
}

void StyleChangePopup::UnlockStyle() {
    // The answer may come in a later frame, when the window may be gone.
    engine::Ref<StyleChangePopup> self(this);
    // A local copy keeps the function alive while it runs, even if SetRewardedVideo replaces the
    // installed one meanwhile.
    const RewardedVideo show = InstalledVideo();
    show(videoPlacement, [self](bool watched) {
        if (!watched) return;
        // Stored before the window is looked up, so a video watched to the end still counts when
        // the popup has been closed in the meantime.
        PlayerDataManager::UnlockStyle(StyleEntry::videoStyleId);
        if (StyleChangePopup* popup = self.Get())
            for (const engine::Ref<StyleEntry>& entry : popup->entries)
                if (StyleEntry* e = entry.Get()) e->Unlock();
    });
}

engine::GameObject* StyleChangePopup::Build(engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement("Popup.StyleSelect", parent);
    root->Stretch();
    auto* popup = root->gameObject().AddComponent<StyleChangePopup>();
    MakeBackdrop(root->transform());

    // The panel keeps clear of the top bar above it and fills the rest of the screen's height.
    constexpr float top = 230, bottom = 40;
    // Anchored to the full height, so sizeDelta is what gets taken off it: 230 + 40 = 270. The
    // offset (40 - 230) / 2 = -95 moves the centre down. In a parent 1920 high the panel is 1650
    // high and runs from 40 to 1690, leaving 230 free above.
    engine::RectTransform* panelRect = engine::ui::CreateElement("Panel", &root->transform());
    panelRect->anchorMin = {0.5f, 0};
    panelRect->anchorMax = {0.5f, 1};
    panelRect->sizeDelta = {1000, -(top + bottom)};
    panelRect->anchoredPosition = {0, (bottom - top) / 2};
    auto* panel = panelRect->gameObject().AddComponent<engine::Image>();
    panel->color = UiColors::Panel;
    panel->cornerRadius = 36;
    engine::Transform& p = panelRect->transform();
    Localize(MakeText(p, "Title", "", 76, {0.5f, 1}, {0, -75}, {900, 110}, UiColors::Accent), "menu.styles");

    // Room kept for the title above the list and the close button below it. The same arithmetic
    // gives a height reduction of 330 and an offset of +25: in a panel 1650 high the list runs
    // from 190 to 1510.
    constexpr float listTop = 140, listBottom = 190;
    engine::RectTransform* viewport = engine::ui::CreateElement("StyleList", &p);
    viewport->anchorMin = {0, 0};
    viewport->anchorMax = {1, 1};
    viewport->sizeDelta = {-60, -(listTop + listBottom)};
    viewport->anchoredPosition = {0, (listBottom - listTop) / 2};
    auto* list = viewport->gameObject().AddComponent<engine::ScrollList>();
    engine::RectTransform* content = list->content();
    if (engine::VerticalLayoutGroup* layout = list->layout()) layout->spacing = 20;
    popup->container = &content->gameObject();
    // Built inside the scroll content because Init adds the further entries to the template's
    // parent; placed elsewhere, the rows would not scroll with the list.
    popup->entryTemplate = StyleEntry::Build(content->transform());

    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 100}, {420, 130}, UiColors::Neutral, 54),
                 "common.close");
    return &root->gameObject();
}

} // namespace tessara
