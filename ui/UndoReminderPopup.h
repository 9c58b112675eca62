#pragma once
// The undo explanation: tells the player that undoing a move costs one energy. One live instance at a
// time, built from the template "Popups/Popup.ExplainUndo". The player's "don't remind me" choice is
// kept under the settings key "undo_reminder".

#include "ui/ReminderPopup.h"

#include <functional>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class UndoReminderPopup : public ReminderPopup {
public:
    static constexpr const char* Path = "Popups/Popup.ExplainUndo";
    static constexpr const char* _prefsKey = "undo_reminder";

    static bool DontRemindMe();
    static void SetDontRemindMe(bool flag);

    // The live popup, or a new one under `parent`; null when the template cannot be loaded.
    static UndoReminderPopup* GetInstance(engine::Transform* parent);
    // Asks the player: with the explanation dismissed for good the answer is OK at once; otherwise the
    // popup opens under `parent` and answers through `callback`. When it cannot open, the answer is OK
    // as well, so an undo is never lost to a missing template.
    static void Show(engine::Transform* parent, std::function<void(bool)> callback);

    // The popup's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);

    void SetDontRemindMeFlag(bool flag) override;
};

} // namespace tessara
