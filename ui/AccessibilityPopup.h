#pragma once
// The accessibility popup, opened from the settings popup (in the menu and in a game): one row per
// setting of AccessibilitySettings. The switches take effect at once and are kept across runs; the
// drag height row steps through its levels. Close goes back to the settings. A new popup per call.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace tessara {

struct SwitchRow;

class AccessibilityPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/AccessibilityPopup";

    // A new popup under `parent`; null when the template is missing.
    static AccessibilityPopup* GetInstance(engine::Transform* parent);
    // `closeCallback` runs once when the popup closes.
    void Init(std::function<void()> closeCallback);
    void Close();

    engine::Ref<engine::Button> closeButton, dragHeightButton;
    engine::Ref<engine::Text> dragHeightValue;

    // The popup's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);

private:
    // One switch: its row and the setting it shows and flips.
    struct Switch {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> track;
        bool (*get)() = nullptr;
        void (*set)(bool) = nullptr;
    };
    void AddSwitch(const SwitchRow& row, bool (*get)(), void (*set)(bool));
    void Refresh();

    std::vector<Switch> switches_;
    std::function<void()> closeCallback_;
    bool closed_ = false;
};

} // namespace tessara
