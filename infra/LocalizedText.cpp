/*
 * Writes a label's text, from its table row or from compose, and writes it again on each
 * OnLanguageChanged. The attach functions fill the fields and refresh at once; Start refreshes
 * once more and subscribes.
 */
#include "infra/LocalizedText.h"

#include "infra/LocalizationManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tessara {

void LocalizedText::Refresh() {
    if (engine::Text* label = gameObject().GetComponent<engine::Text>()) {
        // A composed text takes precedence and is used even when no manager exists.
        if (compose) {
            label->SetText(compose());
            return;
        }
        LocalizationManager* manager = LocalizationManager::Instance();
        label->SetText(manager ? manager->GetLocalizedText(_id, "") : std::string());
    }
}

LocalizedText* LocalizedText::Attach(engine::Text& label, const std::string& id) {
    auto* localized = label.gameObject().AddComponent<LocalizedText>();
    localized->_id = id;
    localized->Refresh();
    return localized;
}

LocalizedText* LocalizedText::AttachComposed(engine::Text& label, const std::string& id,
                                             std::function<std::string()> compose) {
    auto* localized = label.gameObject().GetComponent<LocalizedText>();
    if (!localized) localized = label.gameObject().AddComponent<LocalizedText>();
    localized->_id = id;
    // Set before Refresh, which would otherwise show the plain row of the id.
    localized->compose = std::move(compose);
    localized->Refresh();
    return localized;
}

void LocalizedText::Start() {
    // Picks up a language change made between attaching and this point, where listening begins.
    Refresh();
    if (LocalizationManager* manager = LocalizationManager::Instance())
        manager->OnLanguageChanged.Add(*this, [this] { Refresh(); });
}

} // namespace tessara
