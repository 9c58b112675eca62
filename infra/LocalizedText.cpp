#include "infra/LocalizedText.h"

#include "infra/LocalizationManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tessara {

void LocalizedText::Refresh() {
    if (engine::Text* label = gameObject().GetComponent<engine::Text>()) {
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

void LocalizedText::Start() {
    Refresh();
    if (LocalizationManager* manager = LocalizationManager::Instance())
        languageListener_ = manager->OnLanguageChanged.Add([this] { Refresh(); });
}

void LocalizedText::OnDestroy() {
    if (languageListener_ == 0) return;
    if (LocalizationManager* manager = LocalizationManager::ExistingInstance())
        manager->OnLanguageChanged.Remove(languageListener_);
}

} // namespace tessara
