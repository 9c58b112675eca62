/*
 * Creates elements, finds objects by name, and clicks or locates controls for code that drives the
 * UI. The subtree search walks transforms depth first, while the world-wide one scans the engine's
 * object list and so needs a running engine.
 */
#include "engine/ui/UiQueries.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

RectTransform* CreateElement(std::string name, Transform* parent) {
    GameObject* obj = GameObject::Create(std::move(name), parent);
    return obj->AddComponent<RectTransform>();
}

GameObject* FindObject(GameObject* root, std::string_view name, bool includeInactive) {
    if (!root || root->IsDestroyPending()) return nullptr;
    // An inactive object hides its whole branch from the search. Parents above the starting root
    // are not checked, unlike in the world-wide overload, which tests activeInHierarchy.
    if (!includeInactive && !root->activeSelf()) return nullptr;
    if (root->name == name) return root;
    for (Transform* child : root->transform().children())
        if (GameObject* found = FindObject(&child->gameObject(), name, includeInactive)) return found;
    return nullptr;
}

GameObject* FindObject(std::string_view name, bool includeInactive) {
    for (auto& obj : Engine::Instance().world().objects()) {
        if (obj->IsDestroyPending() || obj->name != name) continue;
        if (includeInactive || obj->activeInHierarchy()) return obj.get();
    }
    return nullptr;
}

bool ClickButton(Button* button) {
    return button && button->Click();
}

bool ClickToggle(Toggle* toggle) {
    return toggle && toggle->Click();
}

Vec2 ScreenCenter(const GameObject& obj) {
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    // An object without a RectTransform yields a default Vec2, which callers cannot tell from a
    // real position.
    return rt ? rt->ScreenRect().center() : Vec2{};
}

bool IsPointerOverUI() {
    EventSystem* es = EventSystem::Current();
    return es && es->IsPointerOverUI();
}

} // namespace engine::ui
