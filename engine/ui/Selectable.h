#pragma once
// Base of the controls the pointer presses (buttons, toggles): interactable flag, a target graphic
// tinted for the normal, pressed and disabled looks, and the click rule (press and release on the same
// control, without dragging).

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerPressHandler {
public:
    bool interactable = true;
    // Tinted with the colours below; defaults to a graphic on the same object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, active and enabled, and allowed by every opacity group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // Acts as a click from the pointer would: nothing when the control is not interactable.
    // Returns whether the click happened.
    bool Click();

    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerDown() override;
    void OnPointerUp(bool click) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    // The control was clicked.
    virtual void OnClick() = 0;

private:
    bool pressed_ = false;
};

} // namespace engine
