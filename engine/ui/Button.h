#pragma once
// A pressable control with a list of click listeners, called in the order they were added.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    // onClick.Add(fn) returns an id for onClick.Remove(id); onClick.Clear() removes every listener.
    Event<> onClick;

protected:
    void OnClick() override { onClick.Invoke(); }
};

} // namespace engine
