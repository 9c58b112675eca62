#pragma once
// Keyboard use of a screen: Tab, Down and Right move the focus to the next control that the pointer
// could press now (controls under a popup's backdrop cannot be reached), Up and Left to the previous
// one; Enter or Space presses the focused control. Escape presses the cancel or close control of the
// topmost popup, or the pause button when no popup is open. The focused control wears a light frame.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
class GameObject;
class Selectable;
} // namespace engine

namespace tessara {

class KeyboardNavigation : public engine::Component {
public:
    // Off where the arrow keys already mean something (they turn the board in a game): Tab moves then.
    bool arrowKeys = true;

    // The controls the keys can reach now, top to bottom and left to right.
    std::vector<engine::Selectable*> Reachable() const;
    engine::Selectable* focused() const { return focused_.Get(); }
    // Takes the focus frame away (the game's own keys took over).
    void ClearFocus() { Focus(nullptr); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Focus(engine::Selectable* control);
    void Move(int step);
    bool PressBack();

    engine::Ref<engine::Selectable> focused_;
    engine::Ref<engine::GameObject> frame_;
};

} // namespace tessara
