#pragma once
// Taps through the scripted pointer as the scene tests do: pressed for one frame, released, then two
// frames for what the release sets off. `frames(n)` runs n frames of the test's engine.

#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiQueries.h"

#include <functional>
#include <string_view>

namespace engine::testing {

inline void TapAt(ScriptedInput& input, Vec2 at, const std::function<void(int)>& frames) {
    input.Press(at);
    frames(1);
    input.Release(at);
    frames(2);
}

// Taps the centre of the shown object `name`; false when nothing of that name shows.
inline bool TapObject(ScriptedInput& input, std::string_view name, const std::function<void(int)>& frames) {
    GameObject* object = ui::FindObject(name, false);
    if (!object) return false;
    TapAt(input, ui::ScreenCenter(*object), frames);
    return true;
}

} // namespace engine::testing
