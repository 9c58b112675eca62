/*
 * Runs a single studio command against the player store and turns the outcome into a process exit
 * code. Each branch checks its arguments before it calls the store, so a mistyped command changes
 * nothing. The code is 0 when the command is done, 1 when no player has the given id, and 2 when
 * the command or its arguments are wrong. Results go to out, while usage and error messages go to
 * err.
 */
#include "AdminCommands.h"

#include <charconv>
#include <climits>

namespace {

// The end check makes the whole text count: "12x" parses as 12 but stops early and is refused, as
// are empty text, a leading space or a plus sign. Overflow comes back as an error from from_chars.
// On a false result value may still have been overwritten.
bool ParseInteger(const std::string& text, long long low, long long high, long long& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

int UnknownPlayer(std::ostream& err, const std::string& fbId) {
    err << "no player has fb_id '" << fbId << "' (list-players shows them)\n";
    return 1;
}

} // namespace

int RunAdminCommand(const ServerOptions& o, PlayerStore& store, std::ostream& out, std::ostream& err) {
    const auto& args = o.arguments;
    auto needs = [&](size_t count, const char* usage) {
        if (args.size() == count) return true;
        err << "usage: tessara-studio-server " << o.command << " " << usage << "\n";
        return false;
    };

    if (o.command == "set-version") {
        if (!o.currentVersion || !o.minVersion || !args.empty()) {
            err << "usage: tessara-studio-server set-version [--app NAME] --current V --min V [--text "
                   "TEXT]\n";
            return 2;
        }
        // Without --text, an empty string is passed as the display text.
        store.SetVersion(o.app, {*o.currentVersion, *o.minVersion, o.displayText.value_or("")});
        out << o.app << ": current " << *o.currentVersion << ", minimum " << *o.minVersion << "\n";
        return 0;
    }
    if (o.command == "set-highscore" || o.command == "set-overwrite") {
        bool highscore = o.command == "set-highscore";
        if (!needs(2, highscore ? "FB_ID SCORE" : "FB_ID 0|1|2")) return 2;
        long long value = 0;
        // Scores may be negative and span the full int range; the overwrite mode is held to 0 to
        // 2, which also makes the narrowing cast below lossless.
        if (!ParseInteger(args[1], highscore ? INT_MIN : 0, highscore ? INT_MAX : 2, value)) {
            err << "'" << args[1] << "' is not " << (highscore ? "a 32-bit integer" : "0, 1 or 2") << "\n";
            return 2;
        }
        bool found = highscore ? store.SetHighscoreCorrection(args[0], value)
                               : store.SetOverwrite(args[0], static_cast<int>(value));
        if (!found) return UnknownPlayer(err, args[0]);
        out << args[0] << (highscore ? ": high score " : ": overwrite ") << value << "\n";
        return 0;
    }
    if (o.command == "reset-secret") {
        if (!needs(1, "FB_ID")) return 2;
        if (!store.ResetSecret(args[0])) return UnknownPlayer(err, args[0]);
        out << args[0] << ": the next UpdateUser issues a new secret\n";
        return 0;
    }
    if (o.command == "list-players") {
        if (!needs(0, "")) return 2;
        out << "fb_id\tname\temail\thighscore\toverwrite\tpaying_user\tlast_upload\terror_logs\n";
        for (const auto& p : store.ListPlayers()) {
            std::string name = p.profile.firstName;
            // Empty parts add no extra space: "Ann", "" and "Lee" give "Ann Lee".
            for (const auto* part : {&p.profile.middleName, &p.profile.lastName})
                if (!part->empty()) name += (name.empty() ? "" : " ") + *part;
            out << p.fbId << "\t" << name << "\t" << p.profile.email << "\t" << p.highscore << "\t"
                << p.overwrite << "\t" << p.payingUser << "\t" << p.updatedAt.value_or("-") << "\t"
                << p.errorLogCount << "\n";
        }
        return 0;
    }
    if (o.command == "show-errors") {
        if (!needs(1, "FB_ID")) return 2;
        // Looked up first so that an unknown id is an error, while a known player without logs
        // prints nothing and succeeds.
        if (!store.FindPlayer(args[0])) return UnknownPlayer(err, args[0]);
        for (const auto& log : store.ErrorLogs(args[0]))
            out << log.receivedAt << "\t" << log.errorLog << "\n";
        return 0;
    }
    err << "unknown command '" << o.command << "'\n";
    return 2;
}
