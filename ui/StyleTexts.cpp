/*
 * Picks the text a label shows for a style and keeps the label's LocalizedText component in line
 * with it. ShowName and ShowDescription choose an id and a fallback and hand both to Show, which
 * either binds the label to the table's row or unbinds it and sets the fallback.
 */
#include "ui/StyleTexts.h"

#include "infra/LocalizationManager.h"
#include "infra/LocalizedText.h"
#include "progression/Style.h"
#include "progression/StyleData.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tessara::StyleTexts {

namespace {

bool HasRow(const std::string& id) {
    // Without a localization manager no row counts as known, so callers show their fallback.
    LocalizationManager* table = LocalizationManager::Instance();
    return table && table->Find(id);
}

} // namespace

std::string NameId(const StyleData& style) {
    return "style." + style.ID() + ".name";
}

std::string DescriptionId(const StyleData& style) {
    return "style." + style.ID() + ".description";
}

std::string UnlockId(const StyleData& style) {
    return "style." + style.ID() + ".unlock";
}

std::string Name(const StyleData& style) {
    return LocalizationManager::Tr(NameId(style), style.StyleName());
}

void Show(engine::Text& label, const std::string& id, const std::string& fallback) {
    auto* localized = label.gameObject().GetComponent<LocalizedText>();
    if (HasRow(id)) {
        if (!localized) {
            LocalizedText::Attach(label, id);
            return;
        }
        // The component is reused with the new id, so repeated calls do not pile up components on
        // one label; Refresh puts the new text up at once.
        localized->_id = id;
        localized->Refresh();
        return;
    }
    // A text the table does not know must not follow the table any more.
    if (localized) engine::GameObject::Destroy(localized);
    label.SetText(fallback);
}

void ShowName(engine::Text& label, const StyleData& style) {
    Show(label, NameId(style), style.StyleName());
}

void ShowDescription(engine::Text& label, const Style& style) {
    if (style.IsUnlocked())
        Show(label, DescriptionId(style.Data()), style.Description());
    else
        Show(label, UnlockId(style.Data()), style.UnlockDescription());
}

} // namespace tessara::StyleTexts
