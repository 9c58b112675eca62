/*
 * Copies a toggle's state into an animator flag, once on enabling and then on each change event.
 * Awake has to find both components first, so they must be on the object before this one is added.
 */
#include "ui/ToggleAnimated.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Toggle.h"

namespace tessara {

void ToggleAnimated::Awake() {
    _animator = gameObject().GetComponent<engine::Animator>();
    _toggle = gameObject().GetComponent<engine::Toggle>();
    if (engine::Toggle* toggle = _toggle.Get())
        toggle->onValueChanged.Add(*this, [this](bool value) { ChangeValue(value); });
}

void ToggleAnimated::OnEnable() {
    if (engine::Toggle* toggle = _toggle.Get()) ChangeValue(toggle->isOn());
}

// The argument is ignored and the toggle is read instead, so both callers pass on its current
// state.
void ToggleAnimated::ChangeValue(bool) {
    engine::Animator* animator = _animator.Get();
    engine::Toggle* toggle = _toggle.Get();
    if (!animator || !toggle || !animator->enabled() || !animator->gameObject().activeInHierarchy()) return;
    animator->SetBool(parameterName, toggle->isOn());
}

} // namespace tessara
