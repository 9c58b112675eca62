#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

bool Selectable::Click() {
    if (!IsInteractable()) return false;
    OnClick();
    return true;
}

void Selectable::OnPointerDown() {
    pressed_ = true;
}

void Selectable::OnPointerUp(bool click) {
    pressed_ = false;
    if (click) Click();
}

void Selectable::OnDisable() {
    pressed_ = false;
}

void Selectable::LateUpdate() {
    // The look follows the state every frame, so a change of `interactable` or of a group shows at once.
    // A graphic added after the control is picked up here.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    if (Graphic* g = targetGraphic.Get())
        g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

} // namespace engine
