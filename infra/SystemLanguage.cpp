/*
 * Maps languages to names and back through one table, and derives a language from POSIX locale
 * strings. LanguageFromEnvironment feeds the locale variables to LanguageFromLocale in order and
 * stops at the first result. An empty optional means "no statement, keep looking", while Unknown
 * is a real answer: a language was named, but not one listed here.
 */
#include "infra/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace tessara {

namespace {

// LanguageName's results are stored in the settings and read back by LanguageFromName, so renaming
// an entry makes choices already stored under the old name unreadable.
constexpr std::array<std::pair<SystemLanguage, const char*>, 16> kNames{{
    {SystemLanguage::English, "English"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Malay, "Malay"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Unknown, "Unknown"},
}};

std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    const std::string wanted = Lower(name);
    for (const auto& [language, text] : kNames)
        if (Lower(text) == wanted) return language;
    return std::nullopt;
}

std::string LanguageName(SystemLanguage language) {
    for (const auto& [l, text] : kNames)
        if (l == language) return text;
    return "Unknown";
}

std::optional<SystemLanguage> LanguageFromLocale(std::string_view locale) {
    const std::string lower = Lower(locale);
    // Keeps what precedes the territory, encoding or modifier: "de_DE.UTF-8" gives "de", and a
    // bare "de" stays whole.
    const std::string code = lower.substr(0, lower.find_first_of("_.@"));
    static constexpr std::pair<const char*, SystemLanguage> codes[] = {
        {"en", SystemLanguage::English},    {"de", SystemLanguage::German},
        {"it", SystemLanguage::Italian},    {"fr", SystemLanguage::French},
        {"vi", SystemLanguage::Vietnamese}, {"ru", SystemLanguage::Russian},
        {"ms", SystemLanguage::Malay},      {"th", SystemLanguage::Thai},
        {"es", SystemLanguage::Spanish},    {"pt", SystemLanguage::Portuguese},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    };
    if (code == "zh") {
        // The territory was cut from `code`, so the full string is searched: "zh_TW.UTF-8"
        // contains "_tw" and gives ChineseTraditional, while "zh_CN" or plain "zh" gives
        // ChineseSimplified.
        const bool traditional = lower.find("_tw") != std::string::npos ||
                                 lower.find("_hk") != std::string::npos ||
                                 lower.find("_mo") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    for (const auto& [c, language] : codes)
        if (code == c) return language;
    // These name no language, so the caller moves on: with LC_ALL=C and LANG=de_DE.UTF-8 the
    // result is German.
    if (code.empty() || code == "c" || code == "posix") return std::nullopt;
    return SystemLanguage::Unknown;
}

std::optional<SystemLanguage> LanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset.
        if (!value || !*value) continue;
        if (auto language = LanguageFromLocale(value)) return language;
    }
    return std::nullopt;
}

} // namespace tessara
