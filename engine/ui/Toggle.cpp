#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn_) return;
    isOn_ = value;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // The graphic may be assigned after the toggle was made; keep it in step every frame.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

} // namespace engine
