#pragma once
// Helpers for building and driving the UI from code and tests: making elements, finding widgets by
// object name, clicking them as the pointer would, and where they are on the screen.

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Toggle;
} // namespace engine

namespace engine::ui {

// A new object with a RectTransform, under `parent` (or at the root).
RectTransform* CreateElement(std::string name, Transform* parent = nullptr);

// The first object named `name` in the subtree of `root` (root included), depth first, or null.
GameObject* FindObject(GameObject* root, std::string_view name, bool includeInactive = true);
// The first live object named `name` anywhere in the running engine's world.
GameObject* FindObject(std::string_view name, bool includeInactive = true);

// The component T on the object named `name` in a subtree (or the whole world), or null.
template <class T>
T* FindWidget(GameObject* root, std::string_view name, bool includeInactive = true) {
    GameObject* obj = FindObject(root, name, includeInactive);
    return obj ? obj->GetComponent<T>() : nullptr;
}
template <class T>
T* FindWidget(std::string_view name, bool includeInactive = true) {
    GameObject* obj = FindObject(name, includeInactive);
    return obj ? obj->GetComponent<T>() : nullptr;
}

// Clicks as the pointer would: nothing happens (and false is returned) for a null, hidden or
// non-interactable control.
bool ClickButton(Button* button);
bool ClickToggle(Toggle* toggle);

// Centre of an element on the screen in pointer coordinates (pixels, origin bottom-left), for
// pressing it through scripted input.
Vec2 ScreenCenter(const GameObject& obj);

// Whether the pointer is over an element that takes it (false when there is no UI yet).
bool IsPointerOverUI();

} // namespace engine::ui
