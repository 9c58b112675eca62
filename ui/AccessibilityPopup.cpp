/*
 * Builds a settings popup from a table of switch rows plus one stepping row, and keeps no copy of
 * the settings: what it shows is read back through the getters. Build lays the rows out and
 * records their controls, GetInstance makes a popup from the template, and Init must follow to
 * attach the click handlers and show the current values. A click goes through a setter and then
 * Refresh, which redraws all rows. Close reports to the caller once and destroys the popup.
 */
#include "ui/AccessibilityPopup.h"

#include "ui/PopupTemplates.h"
#include "ui/PortraitFrame.h"
#include "ui/SwitchRow.h"

#include "persistence/AccessibilitySettings.h"

#include "infra/LocalizationManager.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQueries.h"

#include <string>
#include <utility>

namespace tessara {

namespace {

// The caption of each drag height level, lowest first.
constexpr const char* kDragHeightIds[] = {"accessibility.dragheight.low", "accessibility.dragheight.normal",
                                          "accessibility.dragheight.high", "accessibility.dragheight.higher"};
// Refresh indexes the captions by level minus the lowest level, so a level added without a caption
// has to fail here, at compile time.
static_assert(std::size(kDragHeightIds) ==
              AccessibilitySettings::MaxDragHeight - AccessibilitySettings::MinDragHeight + 1);

// The switch rows, top to bottom below the drag height row.
struct SwitchRowEntry {
    const char* name;
    const char* captionId;
    bool (*get)();
    void (*set)(bool);
};
// Build makes one row per entry, in this order. A new switch needs just an entry here, as long as
// the rows still fit the panel.
constexpr SwitchRowEntry kSwitches[] = {
    {"LeftHandedButton", "accessibility.lefthanded", AccessibilitySettings::LeftHanded,
     AccessibilitySettings::SetLeftHanded},
    {"TapToPlaceButton", "accessibility.taptoplace", AccessibilitySettings::TapToPlace,
     AccessibilitySettings::SetTapToPlace},
    {"KeyboardPlayButton", "accessibility.keyboardplay", AccessibilitySettings::KeyboardPlay,
     AccessibilitySettings::SetKeyboardPlay},
    {"LargeTextButton", "accessibility.largetext", AccessibilitySettings::LargeText,
     AccessibilitySettings::SetLargeText},
    {"ReducedMotionButton", "accessibility.reducedmotion", AccessibilitySettings::ReducedMotion,
     AccessibilitySettings::SetReducedMotion},
    {"PatternsButton", "accessibility.patterns", AccessibilitySettings::Patterns,
     AccessibilitySettings::SetPatterns},
};

// Row placement below the panel's top; the panel has room for nine rows above its close button.
constexpr float kFirstRowY = -240;
// Rows are 124 high, so a step of 140 leaves a gap of 16. A ninth row would sit at -240 - 8 * 140
// = -1360.
constexpr float kRowStep = 140;
constexpr engine::Vec2 kRowSize{800, 124};

} // namespace

AccessibilityPopup* AccessibilityPopup::GetInstance(engine::Transform* parent) {
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(Path, parent);
    AccessibilityPopup* popup = object ? object->GetComponent<AccessibilityPopup>() : nullptr;
    // Without the component the caller gets null and has no handle on the object, so it is
    // destroyed here rather than left under the parent.
    if (!popup && object) engine::GameObject::Destroy(object);
    return popup;
}

// Keeps the track's object rather than its image, because Refresh fetches both the image and the
// toggle from it. A row without a track still gets its click handler; Refresh passes over it.
void AccessibilityPopup::AddSwitch(const SwitchRow& row, bool (*get)(), void (*set)(bool)) {
    Switch s;
    s.button = row.button;
    s.track = row.track ? &row.track->gameObject() : nullptr;
    s.get = get;
    s.set = set;
    switches_.push_back(s);
}

void AccessibilityPopup::Init(std::function<void()> closeCallback) {
    closeCallback_ = std::move(closeCallback);
    // The handlers copy the two function pointers, so they do not depend on where switches_ stores
    // its entries.
    for (Switch& s : switches_)
        if (engine::Button* button = s.button.Get())
            button->onClick.Add(*this, [this, get = s.get, set = s.set] {
                set(!get());
                Refresh();
            });
    if (engine::Button* height = dragHeightButton.Get())
        height->onClick.Add(*this, [this] {
            // The level is read at click time. The highest one wraps to the lowest, so with four
            // levels four clicks return to the starting one.
            const int level = AccessibilitySettings::DragHeight();
            AccessibilitySettings::SetDragHeight(level >= AccessibilitySettings::MaxDragHeight
                                                     ? AccessibilitySettings::MinDragHeight
                                                     : level + 1);
            Refresh();
        });
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { Close(); });
    // The drag height's caption follows a change of language while the popup is open.
    if (LocalizationManager* manager = LocalizationManager::Instance())
        manager->OnLanguageChanged.Add(*this, [this] { Refresh(); });
    // Build leaves the drag height value blank; this first call fills it and sets the switches to
    // the stored settings.
    Refresh();
}

void AccessibilityPopup::Refresh() {
    for (const Switch& s : switches_) {
        engine::GameObject* track = s.track.Get();
        if (!track) continue;
        // A temporary row holding just the parts that are redrawn, so that the drawing of a switch
        // stays in SwitchRow::Show.
        SwitchRow row;
        row.track = track->GetComponent<engine::Image>();
        row.toggle = track->GetComponent<engine::Toggle>();
        row.Show(s.get());
    }
    if (engine::Text* value = dragHeightValue.Get()) {
        // The lowest level gives index 0 and the highest gives 3. The stored level must lie within
        // the two limits, as the array is read without a check.
        const int index = AccessibilitySettings::DragHeight() - AccessibilitySettings::MinDragHeight;
        value->SetText(LocalizationManager::Tr(kDragHeightIds[index]));
    }
}

// closed_ is set before the callback, so a callback that calls Close again returns at once. The
// callback runs while the popup still exists; destruction is requested last.
void AccessibilityPopup::Close() {
    if (closed_) return;
    closed_ = true;
    if (closeCallback_) closeCallback_();
    engine::GameObject::Destroy(&gameObject());
}

engine::GameObject* AccessibilityPopup::Build(engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement("AccessibilityPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject().AddComponent<AccessibilityPopup>();
    MakeBackdrop(root->transform());
    // Laid out for the portrait canvas; a landscape game canvas scales the whole popup down evenly.
    engine::Image* panel = MakePanel(PortraitFrame::Create(root->transform())->transform(), "Panel",
                                     {0.5f, 0.5f}, {0, 0}, {920, 1660});
    engine::Transform& p = panel->transform();
    engine::Text* title = MakeText(p, "Title", "", 76, {0.5f, 1}, {0, -100}, {840, 130}, UiColors::Accent);
    title->SetShrinkToFit(true);
    Localize(title, "accessibility.title");

    engine::Button* height =
        MakeButton(p, "DragHeightButton", "", {0.5f, 1}, {0, kFirstRowY}, kRowSize, UiColors::Neutral);
    engine::Text* caption = MakeText(height->transform(), "Caption", "", 48, {0, 0.5f}, {265, 0}, {450, 110});
    caption->SetAlignment(engine::TextAnchor::MiddleLeft);
    caption->SetShrinkToFit(true);
    Localize(caption, "accessibility.dragheight");
    // Not passed to Localize, unlike the caption: the text depends on the level as well as the
    // language, so Refresh sets it.
    engine::Text* value =
        MakeText(height->transform(), "Value", "", 48, {1, 0.5f}, {-150, 0}, {260, 110}, UiColors::Accent);
    value->SetAlignment(engine::TextAnchor::MiddleRight);
    value->SetShrinkToFit(true);
    popup->dragHeightButton = height;
    popup->dragHeightValue = value;

    // The first switch sits one step below the drag height row, at -380, and the sixth at -1080.
    float y = kFirstRowY - kRowStep;
    for (const SwitchRowEntry& entry : kSwitches) {
        popup->AddSwitch(MakeSwitchRow(p, entry.name, entry.captionId, y, kRowSize), entry.get, entry.set);
        y -= kRowStep;
    }
    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 95}, {460, 124}, UiColors::Positive, 54),
                 "common.close");
    return &root->gameObject();
}

} // namespace tessara
