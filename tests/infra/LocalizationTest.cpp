/*
 * Feeds a small CSV table to the localisation manager and checks which text an id yields in each
 * language, which language is chosen at start, and how labels follow a change. Every test builds
 * its engine before asking for the manager, because the manager belongs to that engine's run and
 * reads its settings. SetCsv replaces the table and SetLanguage selects the column, with a flag
 * that decides whether the choice is stored. The last test uses the table from the assets
 * directory instead.
 */
#include "infra/LocalizationManager.h"
#include "infra/LocalizedText.h"
#include "infra/SystemLanguage.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tessara {
namespace {

engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    return config;
}

// Each row covers one case: a normal id, the same id again, a row without an id, a line break, and
// an id with one filled cell. In the lines row the cell holds a backslash followed by n, two
// characters, while the \n that ends a row is a real line break.
constexpr const char* kTable =
    "Key,ID,Text,English,German,Italian,French,Vietnamese,Chinese,Russian,Malaysian,Thai\n"
    "k,hello,Fallback,Hello,Hallo,Ciao,Bonjour,Xin chao,Ni hao,Privet,Helo,Sawasdee\n"
    "k,hello,Second,Second,Zweite,,,,,,,\n"
    "k,,no id,,,,,,,,,\n"
    "k,lines,,One.\\nTwo.,,,,,,,,\n"
    "k,partial,,Only English,,,,,,,,\n";

TEST(Localization, PicksTheColumnOfTheLanguage) {
    engine::Engine engine(Config());
    LocalizationManager* manager = LocalizationManager::Instance();
    manager->SetCsv(kTable);
    struct Case {
        SystemLanguage language;
        const char* expected;
    };
    // Both Chinese variants read the one Chinese column, and Malay reads Malaysian. Spanish has no
    // column, so it gets the Text column, "Fallback".
    const Case cases[] = {
        {SystemLanguage::English, "Hello"},
        {SystemLanguage::German, "Hallo"},
        {SystemLanguage::Italian, "Ciao"},
        {SystemLanguage::French, "Bonjour"},
        {SystemLanguage::Vietnamese, "Xin chao"},
        {SystemLanguage::ChineseTraditional, "Ni hao"},
        {SystemLanguage::ChineseSimplified, "Ni hao"},
        {SystemLanguage::Russian, "Privet"},
        {SystemLanguage::Thai, "Sawasdee"},
        {SystemLanguage::Malay, "Helo"},
        {SystemLanguage::Spanish, "Fallback"},
    };
    for (const Case& c : cases) {
        manager->SetLanguage(c.language, false);
        EXPECT_EQ(manager->GetLocalizedText("hello", "x"), c.expected) << LanguageName(c.language);
    }
}

TEST(Localization, MissingIdsEmptyCellsAndLineBreaks) {
    engine::Engine engine(Config());
    LocalizationManager* manager = LocalizationManager::Instance();
    manager->SetCsv(kTable);
    manager->SetLanguage(SystemLanguage::English, false);
    // The default is returned just for an unknown id. An id that exists with an empty cell gives
    // the empty text instead, as the partial row shows below.
    EXPECT_EQ(manager->GetLocalizedText("nope", "default"), "default");
    EXPECT_EQ(manager->GetLocalizedText("lines", ""), "One.\nTwo.");
    EXPECT_EQ(manager->GetLocalizedText("hello", ""), "Hello"); // the first row of an id wins
    manager->SetLanguage(SystemLanguage::German, false);
    EXPECT_EQ(manager->GetLocalizedText("partial", "default"), ""); // a row with an empty cell
    // The row without an id is left out of the table rather than stored under an empty key.
    EXPECT_EQ(manager->Rows().count(""), 0u);
}

TEST(Localization, LanguageComesFromTheSettingThenTheLocaleThenEnglish) {
    struct Case {
        const char* stored;
        const char* lcAll;
        const char* lang;
        SystemLanguage expected;
    };
    // A stored name beats the locale, and LC_ALL beats LANG, as zh_TW over de_DE shows. The C
    // locale, or an unknown stored name with no locale set, ends in English.
    const Case cases[] = {
        {"Russian", "", "de_DE.UTF-8", SystemLanguage::Russian},
        {"", "", "de_DE.UTF-8", SystemLanguage::German},
        {"", "zh_TW.UTF-8", "de_DE", SystemLanguage::ChineseTraditional},
        {"", "", "th_TH", SystemLanguage::Thai},
        {"", "", "C", SystemLanguage::English},
        {"garbage", "", "", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.lcAll, 1);
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", c.lang, 1);
        // A new engine for every case, built after the environment is set, gives a new manager
        // that works out its language afresh. LC_MESSAGES is cleared above so that a value from
        // the surrounding shell cannot change the result.
        engine::Engine engine(Config());
        // Has to be stored before the first Instance call, since the manager's language is read
        // straight after it. An empty entry leaves the setting unset.
        if (*c.stored) engine.settings().SetString(LocalizationManager::languageKey, c.stored);
        EXPECT_EQ(LocalizationManager::Instance()->language, c.expected) << c.stored << "/" << c.lang;
    }
    ::unsetenv("LC_ALL");
    ::unsetenv("LANG");
}

TEST(Localization, ChoosingALanguageIsStoredAndLabelsFollow) {
    engine::Engine engine(Config());
    LocalizationManager* manager = LocalizationManager::Instance();
    manager->SetCsv(kTable);
    manager->SetLanguage(SystemLanguage::English, false);
    auto* object = engine::GameObject::Create("Label");
    auto* label = object->AddComponent<engine::Text>();
    auto* localized = object->AddComponent<LocalizedText>();
    // Set before the first frame, in which the component fills the Text on the same object.
    localized->_id = "hello";
    engine.Step(1.0f / 60);
    EXPECT_EQ(label->text(), "Hello");
    // No frame runs between this call and the check, so the label must be updated within the call
    // itself.
    manager->SetLanguage(SystemLanguage::French, true);
    EXPECT_EQ(label->text(), "Bonjour");
    EXPECT_EQ(engine.settings().GetString(LocalizationManager::languageKey), "French");
    // Changes the current language without storing it, so the setting keeps French.
    manager->SetLanguage(SystemLanguage::Thai, false);
    EXPECT_EQ(engine.settings().GetString(LocalizationManager::languageKey), "French");
}

} // namespace
} // namespace tessara

namespace tessara {
namespace {

TEST(Localization, TheShippedTableFillsEveryLanguageOfEveryId) {
    engine::EngineConfig config = Config();
    // SetCsv is not called here; the manager loads its table from this directory.
    config.assetsDir = TESSARA_SOURCE_ASSETS;
    engine::Engine engine(config);
    const auto& rows = LocalizationManager::Instance()->Rows();
    // Without this the loop would pass on an empty table, for instance when loading had failed.
    ASSERT_GT(rows.size(), 50u);
    for (const auto& [id, row] : rows) {
        const std::string* cells[] = {&row.Text,      &row.English,    &row.German,  &row.Italian,
                                      &row.French,    &row.Vietnamese, &row.Chinese, &row.Russian,
                                      &row.Malaysian, &row.Thai};
        for (const std::string* cell : cells)
            EXPECT_FALSE(cell->empty()) << id;
    }
}

} // namespace
} // namespace tessara
