/*
 * Wires the button at Start; the error manager is looked up at each press, and without one nothing
 * happens.
 */
#include "ui/SupportButton.h"

#include "online/ErrorManager.h"

#include "engine/ui/Button.h"

namespace tessara {

void SupportButton::Start() {
    if (engine::Button* button = supportButton.Get())
        button->onClick.Add(*this, [] {
            if (ErrorManager* errors = ErrorManager::Instance()) errors->SendSupportEmail();
        });
}

} // namespace tessara
