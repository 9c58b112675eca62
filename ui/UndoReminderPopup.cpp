/*
 * Decides whether an undo needs explaining first and supplies the popup that does it. Show reads
 * the stored flag, then asks the instance manager for a popup and passes the callback to it. The
 * manager works with Path, the name that Build's template is registered under.
 */
#include "ui/UndoReminderPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "infra/Singleton.h"
#include "ui/PopupTemplates.h"

#include <utility>

namespace tessara {

namespace {

// Created on first use, so it does not depend on the initialization order of other statics.
ResourceManager<UndoReminderPopup>& Instances() {
    static ResourceManager<UndoReminderPopup> instances(UndoReminderPopup::Path);
    return instances;
}

engine::GameObject* BuildUndoReminderPopup(engine::Transform* parent) {
    engine::GameObject* root = BuildReminderLayout(parent, "Popup.ExplainUndo", "undo.title", "undo.body");
    root->AddComponent<UndoReminderPopup>()->SetControls(*root);
    return root;
}

} // namespace

bool UndoReminderPopup::DontRemindMe() {
    return ReadFlag(_prefsKey);
}

void UndoReminderPopup::SetDontRemindMe(bool flag) {
    WriteFlag(_prefsKey, flag);
}

// Lets code that knows only the base class store the choice under this popup's own key.
void UndoReminderPopup::SetDontRemindMeFlag(bool flag) {
    SetDontRemindMe(flag);
}

UndoReminderPopup* UndoReminderPopup::GetInstance(engine::Transform* parent) {
    return Instances().Get(parent);
}

void UndoReminderPopup::Show(engine::Transform* parent, std::function<void(bool)> callback) {
    // The flag is tested first, so a dismissed reminder never builds a popup.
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
