#pragma once
// Readers of the studio server's answers. They take any text a server (or something pretending to be
// one) may send and never throw: what cannot be read is reported as absent, and the callers decide.

#include <optional>
#include <string>

namespace tessara {

class StudioAnswers {
public:
    // DBConnection_Ctl.VersionData: the three texts, built in the order min, current, display.
    struct VersionData {
        std::string minVersion;
        std::string currentVersion;
        std::string displayText;
        bool operator==(const VersionData&) const = default;
    };
    // A JSON object with "current_version", "min_version" and "display_text"; each value is taken as
    // text (a number is written as its JSON text). Anything else: nullopt.
    static std::optional<VersionData> ReadVersion(const std::string& text);

    struct GameData {
        enum class Kind { Nothing, Object, Unreadable };
        Kind kind = Kind::Nothing;
        // The player-record text ("user_data" as a JSON string, or an embedded object written out).
        std::optional<std::string> userData;
        std::optional<long long> payingUser;
        std::optional<long long> overwrite;
        std::optional<long long> highscore;
        // Members present with a value that is not what they must be, for the log.
        std::string unusable;
    };
    // "" and "[]" (surrounding white space ignored) are Nothing; a JSON object is Object; anything
    // else is Unreadable. Integers may come as numbers or as decimal texts; a value that is no integer
    // of 32 bits, or null, counts as absent.
    static GameData ReadGameData(const std::string& text);

    // The secret a first registration answers ({"fb_id":…,"secret":…}); nullopt without one.
    static std::optional<std::string> ReadSecret(const std::string& text);

    // The two-letter code of a geolocation answer ({"country":{"code":"DE"}}), or empty.
    static std::string ReadCountry(const std::string& text);
};

} // namespace tessara
