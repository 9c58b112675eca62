#pragma once
// A button that opens a support e-mail to the studio.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace tessara {

class SupportButton : public engine::Component {
public:
    engine::Ref<engine::Button> supportButton;

protected:
    void Start() override;
};

} // namespace tessara
