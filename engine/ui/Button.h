#pragma once
// A pressable control with a list of click listeners, called in the order they were added.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    // onClick.Add(owner, fn) listens while the owner lives, onClick.Connect(fn) while the returned
    // connection does; onClick.Clear() removes every listener.
    Event<> onClick;

protected:
    void OnClick() override { onClick.Invoke(); }
};

} // namespace engine
