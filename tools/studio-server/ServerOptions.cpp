/*
 * Turns the command-line words into a ServerOptions, starting from the defaults in that struct.
 * One pass handles options and plain words in any order, and a check across options follows at the
 * end. Bad input throws std::invalid_argument; whether a command exists or has the right arguments
 * is not decided here.
 */
#include "ServerOptions.h"

#include <charconv>
#include <stdexcept>

// Repeats defaults that are set in code, such as studio.db and 8 database connections, so both
// places must change together.
const char* const kServerUsage =
    "usage: tessara-studio-server [COMMAND] [--db FILE | --postgres CONNINFO] [options]\n"
    "\n"
    "commands:\n"
    "  serve                      answer the game (the default)\n"
    "      --host ADDR --port N   where to listen (127.0.0.1:8080; port 0 picks a free one)\n"
    "      --cert FILE --key FILE serve HTTPS with this PEM certificate and key\n"
    "      --threads N            worker threads, one per open connection (64)\n"
    "      --db-connections N     database connections (8)\n"
    "  set-version [--app NAME] --current V --min V [--text TEXT]\n"
    "                             what the version check answers (app Tessara_ANDROID)\n"
    "  set-highscore FB_ID N      correct a high score: the next download makes the game take N\n"
    "  set-overwrite FB_ID 0|1|2  set only the overwrite flag\n"
    "  list-players               every player with high score, flags and uploads\n"
    "  show-errors FB_ID          the error logs a player uploaded, newest first\n"
    "  reset-secret FB_ID         let the next registration of FB_ID issue a new secret\n"
    "\n"
    "store: --db FILE (SQLite, studio.db by default) or --postgres CONNINFO (libpq; \"\" reads PG* "
    "variables)\n"
    "       --sqlite-sync full|normal: sync every commit to disk (full, the default) or at checkpoints\n";

namespace {

// from_chars stops at the first character that is no digit, so the end check is what refuses
// "80x"; empty text and overflow come back as an error. For --port, 0 and 65535 pass and 65536
// throws.
int ToInt(const std::string& option, const std::string& text, int low, int high) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw std::invalid_argument(option + " needs a number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not '" + text + "'");
    return value;
}

// Both words are checked before the comparison, so a typo is reported instead of quietly meaning
// "normal".
bool SyncMode(const std::string& mode) {
    if (mode != "full" && mode != "normal")
        throw std::invalid_argument("--sqlite-sync takes full or normal, not '" + mode + "'");
    return mode == "full";
}

} // namespace

ServerOptions ParseServerOptions(const std::vector<std::string>& args) {
    ServerOptions o;
    bool commandSeen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word and moves i past it, so the loop does not read it again as an
        // option. It is taken even when it starts with "--". The reference a still names the
        // option afterwards, which is why messages can use it.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // The test for a leading "--" has to come after all known options. A word with a single
        // dash passes it, so "-5" can be an argument. The first plain word is the command and
        // later ones its arguments. --help does not end the loop, so a wrong option after it still
        // throws, and a repeated option keeps its last value.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--db")
            o.sqlitePath = value();
        else if (a == "--postgres")
            o.postgres = value();
        else if (a == "--sqlite-sync")
            o.sqliteSyncFull = SyncMode(value());
        else if (a == "--db-connections")
            o.dbConnections = ToInt(a, value(), 1, 1000);
        else if (a == "--host")
            o.server.host = value();
        else if (a == "--port")
            o.server.port = ToInt(a, value(), 0, 65535);
        else if (a == "--cert")
            o.server.certFile = value();
        else if (a == "--key")
            o.server.keyFile = value();
        else if (a == "--threads")
            o.server.threads = ToInt(a, value(), 1, 10000);
        else if (a == "--app")
            o.app = value();
        else if (a == "--current")
            o.currentVersion = value();
        else if (a == "--min")
            o.minVersion = value();
        else if (a == "--text")
            o.displayText = value();
        else if (a.rfind("--", 0) == 0)
            throw std::invalid_argument("unknown option " + a);
        else if (!commandSeen)
            o.command = a, commandSeen = true;
        else
            o.arguments.push_back(a);
    }
    // Checked after the loop because the two options may come in either order; giving neither is
    // accepted.
    if (o.server.certFile.empty() != o.server.keyFile.empty())
        throw std::invalid_argument("HTTPS needs both --cert and --key");
    return o;
}
