/*
 * Builds one row of the style list and keeps its widgets in step with the style it stands for.
 * Build makes the widgets with empty texts and no sprites; Init then binds a style and a callback,
 * fills the row in and decides what the right column shows. A press on the select button goes
 * through Select to the callback, so the row itself never changes the selection. The row does not
 * watch for changes: SetupSelected has to be called again once another style is selected, and
 * Unlock patches the row in place after the video.
 */
#include "ui/StyleEntry.h"

#include "ui/PopupTemplates.h"
#include "ui/StylePictures.h"
#include "ui/StyleTexts.h"

#include "persistence/PlayerDataManager.h"
#include "progression/Style.h"
#include "progression/StyleData.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {

// Null is skipped, so a row that lacks one of these widgets still updates the others.
void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

} // namespace

void StyleEntry::Init(StyleManager::StylePtr entryStyle,
                      std::function<void(const StyleManager::StylePtr&)> callback) {
    style = std::move(entryStyle);
    styleSelectedCallback = std::move(callback);
    // With a null style the widgets stay as they were, but the new style and callback are already
    // stored, so Select would pass the null on.
    if (!style) return;
    const StyleData& data = style->Data();
    if (engine::Text* name = styleName.Get()) StyleTexts::ShowName(*name, data);
    if (engine::Image* icon = styleIcon.Get()) icon->sprite = StylePictures::Icon(data);
    if (engine::Image* picture = background.Get()) picture->sprite = StylePictures::Background(data);
    if (engine::Text* text = description.Get()) StyleTexts::ShowDescription(*text, *style);
    // Init can run again on the same row, so the listener is added once; a second one would run
    // the callback twice per press. It goes through Select, which reads the current style and
    // callback, so a rebound row needs no new listener.
    if (engine::Button* button = selectButton.Get(); button && !wired_) {
        wired_ = true;
        button->onClick.Add(*this, [this] { Select(); });
    }
    // A locked style's pictures are dimmed.
    const engine::Color tint =
        style->IsUnlocked() ? engine::Color::White() : engine::Color{0.55f, 0.55f, 0.6f, 1};
    if (engine::Image* icon = styleIcon.Get()) icon->color = tint;
    if (engine::Image* picture = background.Get()) picture->color = tint;
    SetupSelected();
    // All three conditions must hold. With one new style still waiting (count 1) a locked row
    // shows the locked mark instead, and the offer appears only when Init runs again with the
    // count at 0.
    const bool offersVideo = data.StyleName() == videoStyleName &&
                             !PlayerDataManager::IsStyleUnlocked(videoStyleId) &&
                             StyleManager::NewStyleCount() <= 0;
    SetActive(watchVidBtn.Get(), offersVideo);
    if (engine::GameObject* mark = lockedMark.Get()) mark->SetActive(!style->IsUnlocked() && !offersVideo);
}

void StyleEntry::SetupSelected() {
    // This compares pointers, so another object holding the same style data would not count as
    // selected. Without a style both widgets are hidden.
    const bool selected = style && style == StyleManager::SelectedStyle();
    SetActive(selectedIcon.Get(), selected);
    SetActive(selectButton.Get(), style && !selected && style->IsUnlocked());
}

void StyleEntry::Select() {
    if (styleSelectedCallback) styleSelectedCallback(style);
}

// Sets by hand what Init would show for an unlocked style that is not selected. It does not ask
// the style whether it is unlocked, and it records nothing: that is up to the caller. Other rows
// ignore the call.
void StyleEntry::Unlock() {
    if (!style || style->Data().StyleName() != videoStyleName) return;
    SetActive(watchVidBtn.Get(), false);
    if (engine::GameObject* mark = lockedMark.Get()) mark->SetActive(false);
    SetActive(selectButton.Get(), true);
    for (engine::Image* image : {styleIcon.Get(), background.Get()})
        if (image) image->color = engine::Color::White();
    // Show also changes the id the label follows, so a later language change does not bring the
    // unlock hint back.
    if (engine::Text* text = description.Get()) StyleTexts::Show(*text, videoUnlockedTextId, "");
}

StyleEntry* StyleEntry::Build(engine::Transform& parent) {
    using engine::Vec2;
    engine::RectTransform* row = engine::ui::CreateElement("StyleEntry", &parent);
    row->sizeDelta = {940, 250};
    auto* panel = row->gameObject().AddComponent<engine::Image>();
    panel->color = {0.19f, 0.21f, 0.31f, 1};
    panel->cornerRadius = 30;
    panel->raycastTarget = false;
    auto* entry = row->gameObject().AddComponent<StyleEntry>();
    engine::Transform& t = row->transform();

    // The style's own pictures, drawn over each other in one square at the left.
    engine::Image* picture =
        MakePanel(t, "Background", {0, 0.5f}, {135, 0}, {210, 210}, engine::Color::White());
    picture->cornerRadius = 24;
    picture->raycastTarget = false;
    engine::Image* icon = MakePanel(t, "StyleIcon", {0, 0.5f}, {135, 0}, {210, 210}, engine::Color::White());
    icon->cornerRadius = 0;
    icon->raycastTarget = false;
    entry->background = picture;
    entry->styleIcon = icon;

    engine::Text* name = MakeText(t, "StyleName", "", 48, {0, 1}, {590, -48}, {670, 64});
    name->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* text = MakeText(t, "Description", "", 32, {0, 1}, {475, -163}, {440, 150}, UiColors::Muted);
    text->SetAlignment(engine::TextAnchor::UpperLeft);
    text->SetWrap(true);
    text->shadow = false;
    entry->styleName = name;
    entry->description = text;

    // The name runs across the row; below it, the right column holds one of select, the selected
    // mark, the video offer or the locked mark.
    const Vec2 right{-125, -35}, button{220, 110};
    entry->selectButton = Localize(
        MakeButton(t, "SelectButton", "", {1, 0.5f}, right, button, UiColors::Positive, 40), "styles.select");
    // One-word captions shrink rather than break inside the word.
    engine::ui::FindWidget<engine::Text>(&entry->selectButton.Get()->gameObject(), "SelectButtonLabel")
        ->SetWrap(false);
    engine::Image* selected = MakePanel(t, "SelectedIcon", {1, 0.5f}, right, button, UiColors::Accent);
    // The same share of the height at any button size: 110 * 0.3 gives a radius of 33.
    selected->cornerRadius = button.y * 0.3f;
    selected->raycastTarget = false;
    engine::Text* selectedLabel =
        Localize(MakeText(selected->transform(), "SelectedLabel", "", 36, {0.5f, 0.5f}, {0, 0}, {200, 90},
                          engine::Color{0.12f, 0.13f, 0.2f, 1}),
                 "styles.selected");
    selectedLabel->shadow = false;
    selectedLabel->SetWrap(false);
    entry->selectedIcon = selected;
    engine::Button* video =
        Localize(MakeButton(t, "WatchVideoButton", "", {1, 0.5f}, right, {230, 130}, UiColors::Accent, 32),
                 "styles.watchvideo");
    video->gameObject().SetActive(false);
    entry->watchVidBtn = video;
    engine::Text* locked = Localize(
        MakeText(t, "LockedMark", "", 36, {1, 0.5f}, right, {220, 110}, UiColors::Muted), "styles.locked");
    entry->lockedMark = &locked->gameObject();
    return entry;
}

} // namespace tessara
