/*
 * Ties the shared reminder code to one settings key and one template path. The virtual setter
 * forwards to the static one, so a choice made in the popup and a check made without a popup use
 * the same stored flag. GetInstance goes through a single ResourceManager that lives from the
 * first call on.
 */
#include "ui/AcceleratorReminderPopup.h"

#include "infra/Singleton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace tessara {

bool AcceleratorReminderPopup::DontRemindMe() {
    return ReadFlag(_prefsKey);
}

void AcceleratorReminderPopup::SetDontRemindMe(bool flag) {
    WriteFlag(_prefsKey, flag);
}

void AcceleratorReminderPopup::SetDontRemindMeFlag(bool flag) {
    SetDontRemindMe(flag);
}

AcceleratorReminderPopup* AcceleratorReminderPopup::GetInstance(engine::Transform* parent) {
    static ResourceManager<AcceleratorReminderPopup> instances(Path);
    return instances.Get(parent);
}

engine::GameObject* AcceleratorReminderPopup::Build(engine::Transform* parent) {
    engine::GameObject* root =
        BuildReminderLayout(parent, "Popup.ExplainAccelerator", "accel.title", "accel.body");
    root->AddComponent<AcceleratorReminderPopup>()->SetControls(*root);
    return root;
}

} // namespace tessara
