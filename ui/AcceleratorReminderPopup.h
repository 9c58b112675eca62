#pragma once
// The accelerator explanation: tells the player that a fast start costs one energy. One live instance
// at a time, built from the template "Popups/Popup.ExplainAccelerator". The player's "don't remind me"
// choice is kept under the settings key "accelerator_reminder".

#include "ui/ReminderPopup.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class AcceleratorReminderPopup : public ReminderPopup {
public:
    static constexpr const char* Path = "Popups/Popup.ExplainAccelerator";
    static constexpr const char* _prefsKey = "accelerator_reminder";

    static bool DontRemindMe();
    static void SetDontRemindMe(bool flag);
    // The live popup, or a new one under `parent`; null when the template cannot be loaded.
    static AcceleratorReminderPopup* GetInstance(engine::Transform* parent);
    // The popup's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);

    void SetDontRemindMeFlag(bool flag) override;
};

} // namespace tessara
