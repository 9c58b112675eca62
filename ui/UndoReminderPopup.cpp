#include "ui/UndoReminderPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQueries.h"
#include "infra/Singleton.h"
#include "ui/PopupTemplates.h"

#include <utility>

namespace tessara {

namespace {

ResourceManager<UndoReminderPopup>& Instances() {
    static ResourceManager<UndoReminderPopup> instances(UndoReminderPopup::Path);
    return instances;
}

// A square box with a tick that shows while the toggle is on, and its label to the right.
engine::Toggle* MakeCheckBox(engine::Transform& parent, const std::string& label, engine::Vec2 position) {
    engine::Image* box =
        MakePanel(parent, "DontRemindMeToggle", {0.5f, 0}, position, {70, 70}, UiColors::Neutral);
    box->cornerRadius = 10;
    auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
    engine::Image* tick =
        MakePanel(box->transform(), "Checkmark", {0.5f, 0.5f}, {0, 0}, {40, 40}, UiColors::Accent);
    toggle->graphic = tick;
    MakeText(box->transform(), "DontRemindMeLabel", label, 40, {0.5f, 0.5f}, {260, 0}, {420, 70},
             UiColors::Muted);
    return toggle;
}

engine::GameObject* BuildUndoReminderPopup(engine::Transform* parent) {
    engine::RectTransform* rootRect = engine::ui::CreateElement("Popup.ExplainUndo", parent);
    rootRect->Stretch();
    engine::GameObject* root = &rootRect->gameObject();
    auto* popup = root->AddComponent<UndoReminderPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {920, 760});
    engine::Transform& p = panel->transform();
    MakeText(p, "Title", "UNDO", 90, {0.5f, 1}, {0, -110}, {860, 130}, UiColors::Accent);
    engine::Text* body = MakeText(p, "Body", "Undoing your last move costs 1 energy.", 50, {0.5f, 0.5f},
                                  {0, 90}, {820, 200}, UiColors::Muted);
    body->SetWrap(true);
    popup->dontRemindMeToggle = MakeCheckBox(p, "Don't remind me", {-220, 250});
    popup->okButton = MakeButton(p, "OkButton", "OK", {0.5f, 0}, {-200, 100}, {320, 120}, UiColors::Accent);
    popup->cancelButton =
        MakeButton(p, "CancelButton", "CANCEL", {0.5f, 0}, {200, 100}, {320, 120}, UiColors::Neutral, 46);
    return root;
}

} // namespace

bool UndoReminderPopup::DontRemindMe() {
    return ReadFlag(_prefsKey);
}

void UndoReminderPopup::SetDontRemindMe(bool flag) {
    WriteFlag(_prefsKey, flag);
}

void UndoReminderPopup::SetDontRemindMeFlag(bool flag) {
    SetDontRemindMe(flag);
}

UndoReminderPopup* UndoReminderPopup::GetInstance(engine::Transform* parent) {
    return Instances().Get(parent);
}

void UndoReminderPopup::Show(engine::Transform* parent, std::function<void(bool)> callback) {
    UndoReminderPopup* popup = DontRemindMe() ? nullptr : GetInstance(parent);
    if (!popup) {
        if (callback) callback(true);
        return;
    }
    popup->Init(std::move(callback));
}

engine::GameObject* UndoReminderPopup::Build(engine::Transform* parent) {
    return BuildUndoReminderPopup(parent);
}

} // namespace tessara
