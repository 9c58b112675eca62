#pragma once
// An on/off control: a click flips it, onValueChanged reports each change, and its graphic (a tick or
// a knob) is shown only while it is on.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    // Shown (enabled) while the toggle is on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; listeners hear of it only when it changed and `notify` is set.
    void SetIsOn(bool value, bool notify = true);

protected:
    void LateUpdate() override;
    void OnClick() override { SetIsOn(!isOn_); }

private:
    void ShowGraphic();
    bool isOn_ = false;
};

} // namespace engine
