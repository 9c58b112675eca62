#pragma once
// The languages the platform can report, and reading them from names and POSIX locales.

#include <optional>
#include <string>
#include <string_view>

namespace tessara {

enum class SystemLanguage {
    English,
    German,
    Italian,
    French,
    Vietnamese,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Russian,
    Malay,
    Thai,
    Spanish,
    Portuguese,
    Japanese,
    Korean,
    Unknown,
};

// "German" -> German; names are matched ignoring case ("chinesetraditional" works too).
std::optional<SystemLanguage> LanguageFromName(std::string_view name);
std::string LanguageName(SystemLanguage language);
// A POSIX locale such as "de_DE.UTF-8" or "zh_TW"; "C" and "POSIX" give nullopt.
std::optional<SystemLanguage> LanguageFromLocale(std::string_view locale);
// The language of the environment: LC_ALL, then LC_MESSAGES, then LANG (first one set and known).
std::optional<SystemLanguage> LanguageFromEnvironment();

} // namespace tessara
