#pragma once
// Gives every text of the interface in the player's language, from the table "Localization.csv" in
// the assets folder (one row per text id, one column per language; the first row with an id wins).
//
// The language is, in this order: the one chosen in the settings popup (stored under "Language"), the
// system locale (LC_ALL, LC_MESSAGES, LANG), English. A run can override it without storing it
// (--language). Labels with a LocalizedText follow a change at once.

#include "infra/LocalizationData.h"
#include "infra/Singleton.h"
#include "infra/SystemLanguage.h"

#include "engine/scene/Event.h"

#include <map>
#include <optional>
#include <string>

namespace tessara {

class LocalizationManager : public Singleton<LocalizationManager> {
public:
    static constexpr const char* languageKey = "Language";
    static constexpr const char* fileName = "Localization.csv";

    // The table's text; read from the assets folder by Init, replaceable by tests.
    std::string csvFile;
    SystemLanguage language = SystemLanguage::English;

    // The text of `id` in the current language ("\n" written as backslash-n becomes a line break);
    // `defaultText` when the table has no such id.
    std::string GetLocalizedText(const std::string& id, const std::string& defaultText);
    // The row of an id, or null.
    const LocalizationData* Find(const std::string& id);
    // Every row with an id, by id.
    const std::map<std::string, LocalizationData>& Rows();

    // Switches the language; `remember` stores the choice for later starts.
    void SetLanguage(SystemLanguage value, bool remember);
    // Replaces the table (the dictionary is rebuilt on next use).
    void SetCsv(std::string text);

    // Raised after the language changed.
    engine::Event<> OnLanguageChanged;

    // The column a language reads.
    static std::string LocalizationData::*ColumnFor(SystemLanguage language);
    // The shorthand the game's code uses: the running manager's text, or `defaultText` without one.
    static std::string Tr(const std::string& id, const std::string& defaultText = "");

protected:
    void Init() override;

private:
    void Build();
    std::optional<std::map<std::string, LocalizationData>> _localizationDictionary;
};

} // namespace tessara
