#pragma once
// The shown texts of a style: its name, description and unlock description come from the localization
// table under "style.<id>.name", "style.<id>.description" and "style.<id>.unlock", and fall back to the
// English texts of the style's definition when the table has no row for them (a new style asset).

#include <string>

namespace engine {
class Text;
}

namespace tessara {

class Style;
class StyleData;

namespace StyleTexts {

std::string NameId(const StyleData& style);
std::string DescriptionId(const StyleData& style);
std::string UnlockId(const StyleData& style);

// The style's name in the current language.
std::string Name(const StyleData& style);

// Shows the text of `id` on the label, following language changes, or `fallback` when the table has
// no such row.
void Show(engine::Text& label, const std::string& id, const std::string& fallback);
void ShowName(engine::Text& label, const StyleData& style);
// The description when the style is unlocked, else how to unlock it.
void ShowDescription(engine::Text& label, const Style& style);

} // namespace StyleTexts

} // namespace tessara
