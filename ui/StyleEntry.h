#pragma once
// One row of the style picker: the style's drawn background and icon, its name, its description (or,
// while it is locked, how to unlock it), the mark of the selected style and the button that selects an
// unlocked one. The row of "Deep Sea Cathedral" also offers a rewarded video while that style is
// locked and no other style is waiting to be looked at.

#include "progression/StyleManager.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class StyleEntry : public engine::Component {
public:
    // The style whose row offers the rewarded video, and its id in the player record.
    static constexpr const char* videoStyleName = "Deep Sea Cathedral";
    static constexpr const char* videoStyleId = "deepseacathedral";
    // Shown in place of the description once the video has unlocked the style.
    static constexpr const char* videoUnlockedTextId = "styles.deepseaquote";

    engine::Ref<engine::Text> styleName, description;
    engine::Ref<engine::Image> styleIcon, background, selectedIcon;
    engine::Ref<engine::Button> selectButton;
    // Hidden unless this row offers the rewarded video.
    engine::Ref<engine::Button> watchVidBtn;
    // Shown on a locked row without the video offer (the row's state at a glance).
    engine::Ref<engine::GameObject> lockedMark;
    StyleManager::StylePtr style;
    std::function<void(const StyleManager::StylePtr&)> styleSelectedCallback;

    void Init(StyleManager::StylePtr entryStyle, std::function<void(const StyleManager::StylePtr&)> callback);
    // The selected mark shows on the selected style; the select button on the other unlocked ones.
    void SetupSelected();
    // Hands the style to the selection callback.
    void Select();
    // After the rewarded video: the row of "Deep Sea Cathedral" becomes selectable.
    void Unlock();

    // One row under `parent` (the picker's list).
    static StyleEntry* Build(engine::Transform& parent);

private:
    bool wired_ = false;
};

} // namespace tessara
