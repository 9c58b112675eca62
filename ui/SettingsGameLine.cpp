#include "ui/SettingsPopup.h"

#include "ui/PopupTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tessara {

void SettingsPopup::ShowGameLine(const std::string& line) {
    engine::Transform* panel = gameObject().transform().Find("Panel");
    if (!panel) return;
    if (!gameLineText) {
        gameLineText =
            MakeText(*panel, "GameLineText", "", 30, {0.5f, 1}, {0, -172}, {840, 38}, UiColors::Muted);
        gameLineText->SetWrap(false);
        gameLineText->SetShrinkToFit(true);
    }
    gameLineText->SetText(line);
}

} // namespace tessara
