/*
 * Builds and drives an OK/Cancel popup with a don't-remind-me box. BuildReminderLayout makes the
 * objects alone, without a ReminderPopup component; SetControls then finds the controls in them by
 * name and Init connects them, so the three have to run in that order. Answer passes the result to
 * the callback once and destroys the popup. ReadFlag and WriteFlag keep yes-or-no values in the
 * settings store under the caller's key.
 */
#include "ui/ReminderPopup.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQueries.h"
#include "ui/PopupTemplates.h"

#include <utility>

namespace tessara {

namespace {

// A square box with a tick that shows while the toggle is on, and its label to the right.
engine::Toggle* MakeCheckBox(engine::Transform& parent, engine::Vec2 position) {
    engine::Image* box =
        MakePanel(parent, "DontRemindMeToggle", {0.5f, 0}, position, {70, 70}, UiColors::Neutral);
    box->cornerRadius = 10;
    auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
    engine::Image* tick =
        MakePanel(box->transform(), "Checkmark", {0.5f, 0.5f}, {0, 0}, {40, 40}, UiColors::Accent);
    toggle->graphic = tick;
    // The label is a child of the box: its area of 500 is centred 300 to the right, so it starts
    // 50 from the box's centre, 15 past the edge.
    Localize(MakeText(box->transform(), "DontRemindMeLabel", "", 40, {0.5f, 0.5f}, {300, 0}, {500, 70},
                      UiColors::Muted),
             "common.dontremind");
    return toggle;
}

} // namespace

engine::GameObject* BuildReminderLayout(engine::Transform* parent, const char* name, const char* titleId,
                                        const char* bodyId) {
    engine::RectTransform* rootRect = engine::ui::CreateElement(name, parent);
    rootRect->Stretch();
    engine::Transform& t = rootRect->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {920, 760});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 90, {0.5f, 1}, {0, -110}, {860, 130}, UiColors::Accent), titleId);
    Localize(MakeText(p, "Body", "", 50, {0.5f, 0.5f}, {0, 90}, {820, 220}, UiColors::Muted), bodyId)
        ->SetWrap(true);
    // The height counts from the panel's bottom edge: the buttons reach up to 160 and the box
    // starts at 215, so they don't overlap.
    MakeCheckBox(p, {-260, 250});
    Localize(MakeButton(p, "OkButton", "", {0.5f, 0}, {-200, 100}, {320, 120}, UiColors::Accent),
             "common.ok");
    Localize(MakeButton(p, "CancelButton", "", {0.5f, 0}, {200, 100}, {320, 120}, UiColors::Neutral, 46),
             "common.cancel");
    return &rootRect->gameObject();
}

void ReminderPopup::SetControls(engine::GameObject& root) {
    // These names must match the ones given in BuildReminderLayout; Init skips a control whose Ref
    // is empty.
    okButton = engine::ui::FindWidget<engine::Button>(&root, "OkButton");
    cancelButton = engine::ui::FindWidget<engine::Button>(&root, "CancelButton");
    dontRemindMeToggle = engine::ui::FindWidget<engine::Toggle>(&root, "DontRemindMeToggle");
}

void ReminderPopup::Init(std::function<void(bool)> callback) {
    callback_ = std::move(callback);
    if (engine::Button* cancel = cancelButton.Get()) cancel->onClick.Add(*this, [this] { Cancel(); });
    if (engine::Button* ok = okButton.Get()) ok->onClick.Add(*this, [this] { Ok(); });
    if (engine::Toggle* toggle = dontRemindMeToggle.Get())
        toggle->onValueChanged.Add(*this, [this](bool flag) { SetDontRemindMeFlag(flag); });
}

void ReminderPopup::SetDontRemindMeFlag(bool) {}

void ReminderPopup::Answer(bool ok) {
    if (answered_) return;
    // Set before the callback, so an answer given from within it is ignored.
    answered_ = true;
    // The callback may destroy what opened us; keep our own copy alive through the call.
    auto callback = callback_;
    if (callback) callback(ok);
    engine::GameObject::Destroy(&gameObject());
}

bool ReminderPopup::ReadFlag(const std::string& key) {
    // A key that was never written reads as false, and a stored value other than 0 as true.
    return engine::Engine::Instance().settings().GetInt(key, 0) != 0;
}

void ReminderPopup::WriteFlag(const std::string& key, bool flag) {
    engine::Engine::Instance().settings().SetInt(key, flag ? 1 : 0);
}

} // namespace tessara
