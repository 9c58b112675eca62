/*
 * Adds two lines of text about the running game to the settings popup. They are made on the first
 * call and refilled from the record on later ones; without a panel nothing happens.
 */
#include "ui/SettingsPopup.h"

#include "ui/PlayRecordText.h"
#include "ui/PopupTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {
namespace {

engine::Text* GameLine(engine::Transform& panel, const std::string& name, float y) {
    engine::Text* line = MakeText(panel, name, "", 36, {0.5f, 1}, {0, y}, {880, 48}, engine::Color::White());
    line->SetWrap(false);
    line->SetShrinkToFit(true);
    return line;
}

} // namespace

void SettingsPopup::ShowGameLines(const PlayRecord& record) {
    engine::GameObject* panelObject = engine::ui::FindObject(&gameObject(), "Panel");
    if (!panelObject) return;
    engine::Transform* panel = &panelObject->transform();
    // Just above the panel: its rows fill it.
    if (!gameOriginText) gameOriginText = GameLine(*panel, "GameOriginText", 110);
    // The lines are 48 units tall and 54 apart, which leaves 6 units between them.
    if (!gameHelpText) gameHelpText = GameLine(*panel, "GameHelpText", 56);
    PlayRecordText::ShowOrigin(*gameOriginText, record);
    PlayRecordText::ShowHelp(*gameHelpText, record);
}

} // namespace tessara
