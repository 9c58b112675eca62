#pragma once
// An explanation popup with OK, cancel and a "don't remind me" box. The answer goes to the callback
// given to Init (true for OK, false for cancel) and the popup destroys itself. Ticking the box stores
// the choice through SetDontRemindMeFlag; the openers then skip the popup and act as if OK had been
// pressed. The undo and accelerator explanations derive from it, each with its own settings key.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Toggle;
class Transform;
} // namespace engine

namespace tessara {

// The layout the explanation popups share: a dimmed backdrop, a panel with a title and a text (both
// localized ids), the "don't remind me" box, OK and cancel.
engine::GameObject* BuildReminderLayout(engine::Transform* parent, const char* name, const char* titleId,
                                        const char* bodyId);

class ReminderPopup : public engine::Component {
public:
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Toggle> dontRemindMeToggle;

    // Wires the controls that are present; `callback` receives true for OK, false for cancel.
    void Init(std::function<void(bool)> callback);
    // Finds the controls of a layout made by BuildReminderLayout under `root`.
    void SetControls(engine::GameObject& root);
    // Stores the player's choice; the base stores nothing.
    virtual void SetDontRemindMeFlag(bool flag);

    // Answers as the buttons do (the second answer of a double press is ignored).
    void Ok() { Answer(true); }
    void Cancel() { Answer(false); }
    bool IsAnswered() const { return answered_; }

protected:
    // The stored flag of a derived popup under its settings key (stored as the integer 0 or 1).
    static bool ReadFlag(const std::string& key);
    static void WriteFlag(const std::string& key, bool flag);

private:
    void Answer(bool ok);

    std::function<void(bool)> callback_;
    bool answered_ = false;
};

} // namespace tessara
