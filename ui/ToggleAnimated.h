#pragma once
// Put on a toggle that has an animator: the animator's flag `parameterName` follows the toggle's state
// when the object is enabled and on every change, while the animator is active and enabled.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace engine {
class Animator;
class Toggle;
} // namespace engine

namespace tessara {

class ToggleAnimated : public engine::Component {
public:
    std::string parameterName = "On";

    void ChangeValue(bool value);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Toggle> _toggle;
};

} // namespace tessara
