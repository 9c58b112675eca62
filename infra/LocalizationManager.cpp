/*
 * Loads the table's text, settles the language and turns text ids into strings. Parsing waits for
 * the first lookup: Rows builds the dictionary from csvFile, Find searches it, and
 * GetLocalizedText reads the column that ColumnFor picks. SetLanguage and SetCsv both end by
 * raising OnLanguageChanged, so listeners read their texts again.
 */
#include "infra/LocalizationManager.h"

#include "infra/SpreadSheetTable.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

#include <fstream>
#include <sstream>

namespace tessara {

void LocalizationManager::Init() {
    const std::string path = engine::Engine::Instance().config().assetsDir + "/" + fileName;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        csvFile = text.str();
    } else {
        engine::Log::Error("Cannot read the localization table " + path + "; texts are shown in English");
    }
    const std::string stored = engine::Engine::Instance().settings().GetString(languageKey);
    // A stored name that matches no language falls through to the environment. A locale such as
    // "pl_PL" yields Unknown there, which still counts as a result, so texts then come from the
    // Text column rather than English.
    if (auto chosen = LanguageFromName(stored); chosen && !stored.empty())
        language = *chosen;
    else if (auto system = LanguageFromEnvironment())
        language = *system;
    else
        language = SystemLanguage::English;
}

void LocalizationManager::SetCsv(std::string text) {
    csvFile = std::move(text);
    // Must come before the event: handlers look texts up while it runs and would otherwise get
    // rows of the old table.
    _localizationDictionary.reset();
    OnLanguageChanged.Invoke();
}

void LocalizationManager::Build() {
    // Filling the optional first means that a table without rows also counts as built, so Rows
    // does not parse again on each lookup.
    _localizationDictionary.emplace();
    SpreadSheetTable<LocalizationData> table(CsvSource::FromText(csvFile));
    for (const LocalizationData& row : table.Table().Rows()) {
        if (row.ID.empty()) continue;
        _localizationDictionary->emplace(row.ID, row); // the first row of an id wins
    }
}

const std::map<std::string, LocalizationData>& LocalizationManager::Rows() {
    if (!_localizationDictionary) Build();
    return *_localizationDictionary;
}

// The pointer leads into the dictionary and dangles once SetCsv drops it.
const LocalizationData* LocalizationManager::Find(const std::string& id) {
    const auto& rows = Rows();
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
}

std::string LocalizationData::*LocalizationManager::ColumnFor(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        return &LocalizationData::Chinese;
    case SystemLanguage::English:
        return &LocalizationData::English;
    case SystemLanguage::French:
        return &LocalizationData::French;
    case SystemLanguage::German:
        return &LocalizationData::German;
    case SystemLanguage::Italian:
        return &LocalizationData::Italian;
    case SystemLanguage::Russian:
        return &LocalizationData::Russian;
    case SystemLanguage::Thai:
        return &LocalizationData::Thai;
    case SystemLanguage::Vietnamese:
        return &LocalizationData::Vietnamese;
    case SystemLanguage::Malay:
        // The table carries a Malay column; Malay players read it rather than the fallback.
        return &LocalizationData::Malaysian;
    default:
        return &LocalizationData::Text;
    }
}

std::string LocalizationManager::GetLocalizedText(const std::string& id, const std::string& defaultText) {
    const LocalizationData* row = Find(id);
    // The default covers a missing row only; an empty cell gives an empty string.
    std::string result = row ? row->*ColumnFor(language) : defaultText;
    // Each replacement leaves one character at `at`, so the search resumes just behind it.
    for (std::size_t at = result.find("\\n"); at != std::string::npos; at = result.find("\\n", at + 1))
        result.replace(at, 2, "\n");
    return result;
}

void LocalizationManager::SetLanguage(SystemLanguage value, bool remember) {
    language = value;
    if (remember) engine::Engine::Instance().settings().SetString(languageKey, LanguageName(value));
    OnLanguageChanged.Invoke();
}

std::string LocalizationManager::Tr(const std::string& id, const std::string& defaultText) {
    LocalizationManager* manager = Instance();
    // Without a manager the default is returned as it is, with backslash-n left unconverted.
    return manager ? manager->GetLocalizedText(id, defaultText) : defaultText;
}

} // namespace tessara
