#include "ui/SupportButton.h"

#include "ui/SupportEmail.h"

#include "engine/ui/Button.h"

namespace tessara {

void SupportButton::Start() {
    if (engine::Button* button = supportButton.Get())
        button->onClick.Add(*this, [] { SupportEmail::Send(); });
}

} // namespace tessara
