#pragma once
// The object that shows popups one at a time over a screen's main group (the menu's canvas manager).
// Scene objects that open popups find the nearest host among their parents with FindPopupHost and
// open and close their popups through it, so two popups never cover each other.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace tessara {

class PopupHost {
public:
    virtual ~PopupHost() = default;
    // Shows the popup, or queues it behind the one already showing.
    virtual void OpenPopup(engine::GameObject* popup) = 0;
    // Hides the current popup and shows the next queued one, if any.
    virtual void ClosePopup() = 0;
};

// The first component that is a PopupHost on `object` or one of its parents, nearest first; null
// when there is none. It is answered as the component so that callers can keep a weak handle to it.
inline engine::Component* FindPopupHost(engine::GameObject& object) {
    for (engine::Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (dynamic_cast<PopupHost*>(component.get()) && !component->IsDestroyPending())
                return component.get();
    return nullptr;
}

// The host behind a handle kept from FindPopupHost, or null once it is gone or being destroyed.
inline PopupHost* LivePopupHost(const engine::Ref<engine::Component>& handle) {
    engine::Component* component = handle.Get();
    if (!component || component->IsDestroyPending()) return nullptr;
    return dynamic_cast<PopupHost*>(component);
}

} // namespace tessara
