#include "ui/SettingsPopup.h"

#include "ui/PlayRecordText.h"
#include "ui/PopupTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tessara {
namespace {

engine::Text* GameLine(engine::Transform& panel, const std::string& name, float y) {
    engine::Text* line = MakeText(panel, name, "", 34, {0.5f, 0}, {0, y}, {840, 46}, UiColors::Muted);
    line->SetWrap(false);
    line->SetShrinkToFit(true);
    return line;
}

} // namespace

void SettingsPopup::ShowGameLines(const PlayRecord& record) {
    engine::Transform* panel = gameObject().transform().Find("Panel");
    if (!panel) return;
    // Above the close button, below the rows the popup may show.
    if (!gameOriginText) gameOriginText = GameLine(*panel, "GameOriginText", 300);
    if (!gameHelpText) gameHelpText = GameLine(*panel, "GameHelpText", 250);
    PlayRecordText::ShowOrigin(*gameOriginText, record);
    PlayRecordText::ShowHelp(*gameHelpText, record);
}

} // namespace tessara
