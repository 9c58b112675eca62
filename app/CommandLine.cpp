/*
 * Turns the program's arguments into a CommandLine that Application reads later, or into one error
 * message. Parse walks the arguments from left to right; flags set a bool, while other options
 * fetch the following argument through a local helper, which moves the loop index on. Numbers go
 * through ParseNumber and a range test, and names that other classes understand are tried out
 * here, so that a typing mistake ends the start early. The first bad argument stops the parsing. A
 * repeated option overwrites its earlier value, except for taps, which add up.
 */
#include "app/CommandLine.h"

#include "infra/SystemLanguage.h"
#include "services/LocalStore.h"

#include <charconv>
#include <cstring>

namespace tessara {

namespace {
// Accepts the text only if the number fills it to the end: "12" passes, "12a" does not, although
// out may hold 12 by then. Empty text, leading blanks, a plus sign and numbers too large for T
// fail as well. from_chars ignores the locale, so the decimal separator is always a point.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
// The house-ad options: --ads-fill, --ads-load-failures, --ads-show-failures (shares 0 to 1),
// --ads-load-delay and --ads-rewarded-seconds (seconds), --ping-ms (milliseconds, -1: no answer).
// Answers whether `arg` is one of them; a bad value sets `error`.
bool ParseAdOption(const std::string& arg, const std::string& v, CommandLine::AdOptions& ads,
                   std::string& error) {
    // One row per option with a float value: its name, the member of AdOptions that it fills and
    // its upper limit. A new option of this sort needs a row here and its name in IsAdOption.
    struct Share {
        const char* name;
        std::optional<float> CommandLine::AdOptions::*field;
        float max;
    };
    // Shares end at 1 and durations at 600 seconds. The limits are whole numbers because the error
    // text prints them as int.
    static constexpr Share shares[] = {
        {"--ads-fill", &CommandLine::AdOptions::fill, 1},
        {"--ads-load-failures", &CommandLine::AdOptions::loadFailures, 1},
        {"--ads-show-failures", &CommandLine::AdOptions::showFailures, 1},
        {"--ads-load-delay", &CommandLine::AdOptions::loadDelay, 600},
        {"--ads-rewarded-seconds", &CommandLine::AdOptions::rewardedSeconds, 600}};
    for (const Share& share : shares) {
        if (arg != share.name) continue;
        float f = 0;
        // from_chars also reads "nan" and "inf"; the negated range test turns both away, as a
        // comparison with NaN is false.
        if (!ParseNumber(v, f) || !(f >= 0 && f <= share.max)) {
            error = arg + " takes a number from 0 to " + std::to_string(static_cast<int>(share.max)) +
                    ", not '" + v + "'.";
            // True means that the option was recognised, not that its value was good; the failure
            // shows only in error.
            return true;
        }
        // The member pointer picks the field, so "--ads-fill 0.5" sets ads.fill to 0.5. Options
        // not given stay empty, and ApplyAdOptions then leaves their settings alone.
        ads.*share.field = f;
        return true;
    }
    // The ping is handled apart from the table because it is an int and may be negative.
    if (arg != "--ping-ms") return false;
    int ms = 0;
    // -1 is the one negative number allowed, since it stands for a connection check that gets no
    // answer.
    if (!ParseNumber(v, ms) || ms < -1 || ms > 60000) {
        error = "--ping-ms takes milliseconds from 0 to 60000, or -1 for no answer, not '" + v + "'.";
        return true;
    }
    ads.pingMs = ms;
    return true;
}

// Lets Parse recognise an ad option before it fetches a value, so that an unknown option gets its
// own message instead of a complaint about a missing value. The names must match those in
// ParseAdOption.
bool IsAdOption(const std::string& arg) {
    return arg == "--ads-fill" || arg == "--ads-load-failures" || arg == "--ads-show-failures" ||
           arg == "--ads-load-delay" || arg == "--ads-rewarded-seconds" || arg == "--ping-ms";
}

} // namespace

// Neighbouring literals join into one string. Parse does not read this text, so a new or changed
// option has to be entered in both places, limits and defaults included.
std::string CommandLine::Usage() {
    return "Usage: tessara [options]\n"
           "  --data-dir DIR     where the game keeps the player's data (default: $XDG_DATA_HOME/tessara\n"
           "                     or ~/.local/share/tessara)\n"
           "  --assets DIR       the game's assets folder (default: found next to the program)\n"
           "  --scene NAME       the scene to start in (Splash, MainMenu or GameplayIso; default Splash)\n"
           "  --language NAME    show texts in this language for this run (English, German, Italian,\n"
           "                     French, Vietnamese, Chinese, Russian, Malay, Thai)\n"
           "  --safe-area T,B,L,R  pretend the screen has a cut-out: margins in pixels outside the safe "
           "area\n"
           "  --window WxH       window size in pixels (default: fits the display, 9:16)\n"
           "  --headless         run without a window on the off-screen renderer\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  save the last frame as PNG\n"
           "  --autoplay         let the bot play through the real input path\n"
           "  --games N          with --autoplay: play N games, one summary line each\n"
           "  --tutorial         the next game is the tutorial (with --autoplay the bot plays it first)\n"
           "  --seed N           fix every random draw\n"
           "  --bot-stats N      the bot plays N seeded games headless (seeds S, S+1, ... from --seed S,\n"
           "                     default 1) and prints the scores, stages and dead ends\n"
           "  --server-url URL   the studio server to talk to\n"
           "  --ca-file FILE     trust the certificates in this PEM file for the studio server\n"
           "  --offline          behave as if there were no internet connection\n"
           "  --mute             play without sound (--headless is always silent)\n"
           "  --deep-link URL    open the game through this link\n"
           "  --store-decline R  for testers: the store's Buy fails with reason R (payment-declined,\n"
           "                     purchasing-unavailable, existing-purchase-pending, product-unavailable,\n"
           "                     signature-invalid, duplicate-transaction, unknown) or, with init, the\n"
           "                     store cannot connect\n"
           "  --dev              turn the developer keys on (always on in debug builds)\n"
           "  --fake-backend     play against a demo backend on this device (its login succeeds)\n"
           "  --tap NAME@FRAME   press the control or board object NAME (or a key: key:F12, key:Escape,\n"
           "                     key:Return, key:Space, key:Left, key:w, key:1...) at frame FRAME\n"
           "                     (repeatable)\n"
           "  --ads-fill F, --ads-load-failures F, --ads-show-failures F\n"
           "                     the house ads: share of requests filled, of loads and of shows that fail "
           "(0-1)\n"
           "  --ads-load-delay S, --ads-rewarded-seconds S\n"
           "                     the house ads: seconds a load takes, seconds a rewarded video runs\n"
           "  --ping-ms N        the connection check's ping in milliseconds (-1: it never answers)\n"
           "  --help             show this text\n";
}

// error should be empty on entry: the ad option branch takes any text in it as a failure. argv[0],
// the program's name, is skipped.
std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Fetches the argument after the current option. It captures i by reference, so the ++i
        // below also keeps the loop from reading the value as an option. The value is taken as it
        // stands even if it begins with a dash, which is what lets "--ping-ms -1" work.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "Option " + arg + " needs a value. See --help.";
                return false;
            }
            out = argv[++i];
            // An empty value would quietly mean "the default"; say so instead.
            if (out.empty()) {
                error = "Option " + arg + " needs a value, not an empty text. See --help.";
                return false;
            }
            return true;
        };
        std::string v;
        // Help only sets a flag and parsing goes on, so a bad argument after it still gives an
        // error.
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--autoplay") {
            cl.autoplay = true;
        } else if (arg == "--tutorial") {
            cl.tutorial = true;
        } else if (arg == "--offline") {
            cl.offline = true;
        } else if (arg == "--mute") {
            cl.mute = true;
        } else if (arg == "--dev") {
            cl.dev = true;
        } else if (arg == "--fake-backend") {
            cl.fakeBackend = true;
        } else if (arg == "--tap") {
            std::string tap;
            if (!value(tap)) return std::nullopt;
            // The last @ divides name from frame, so a name may itself contain one. An @ at
            // position 0 would leave the name empty. The frame is not examined here; Application
            // passes the text to ScriptedTaps::Parse.
            if (tap.rfind('@') == std::string::npos || tap.rfind('@') == 0) {
                error = "--tap needs NAME@FRAME, got '" + tap + "'";
                return std::nullopt;
            }
            cl.taps.push_back(tap);
        } else if (arg == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(cl.assetsDir)) return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (arg == "--server-url") {
            if (!value(cl.serverUrl)) return std::nullopt;
        } else if (arg == "--ca-file") {
            if (!value(cl.caFile)) return std::nullopt;
        } else if (arg == "--deep-link") {
            if (!value(cl.deepLink)) return std::nullopt;
        } else if (arg == "--store-decline") {
            if (!value(cl.storeDecline)) return std::nullopt;
            // Only tests the name. The text is stored, and StartStore parses it again to get the
            // behaviour.
            if (!LocalStore::ParseDecline(cl.storeDecline)) {
                error = "--store-decline takes a failure reason such as payment-declined, or init, not '" +
                        cl.storeDecline + "'.";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // The default of -1 means no limit, so a given count has to be at least 1 to differ
            // from it.
            if (!ParseNumber(v, cl.frames) || cl.frames < 1) {
                error = "--frames takes a whole number of at least 1, not '" + v + "'.";
                return std::nullopt;
            }
        } else if (arg == "--games") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, cl.games) || cl.games < 1) {
                error = "--games takes a whole number of at least 1, not '" + v + "'.";
                return std::nullopt;
            }
        } else if (arg == "--bot-stats") {
            if (!value(v)) return std::nullopt;
            // 0 is the value for "not asked for", which Application tests with botStats > 0, so it
            // cannot be given as a count.
            if (!ParseNumber(v, cl.botStats) || cl.botStats < 1) {
                error = "--bot-stats takes a number of games of at least 1, not '" + v + "'.";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // ParseNumber needs a plain number to write to, and cl.seed is an optional. As the
            // type is unsigned, from_chars refuses a minus sign. A seed of 0 is valid and differs
            // from no seed, for which Application takes the clock.
            unsigned long long s = 0;
            if (!ParseNumber(v, s)) {
                error = "--seed takes a non-negative whole number, not '" + v + "'.";
                return std::nullopt;
            }
            cl.seed = s;
        } else if (arg == "--language") {
            if (!value(cl.language)) return std::nullopt;
            // The name is kept as text; Application converts it again and sets the language for
            // this run.
            if (!LanguageFromName(cl.language)) {
                error = "--language takes a language name such as German or Thai, not '" + cl.language + "'.";
                return std::nullopt;
            }
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            int margins[4] = {0, 0, 0, 0};
            std::size_t start = 0;
            bool ok = true;
            // Reads one margin per round and stops at the first bad one. For "90,40,0,0" the parts
            // start at 0, 3, 6 and 8.
            for (int k = 0; k < 4 && ok; ++k) {
                const std::size_t comma = v.find(',', start);
                // The first three parts must be followed by a comma and the fourth must not, so
                // "1,2,3" and "1,2,3,4,5" both fail.
                if ((k < 3) != (comma != std::string::npos)) ok = false;
                // start is at most the length of the text, so substr does not throw; a trailing
                // comma gives an empty part, which ParseNumber refuses.
                const std::string part =
                    v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                ok = ok && ParseNumber(part, margins[k]) && margins[k] >= 0 && margins[k] <= 4096;
                // Without a comma this wraps round to 0, which does no harm because the loop ends
                // there: either the fourth part was read or ok is false.
                start = comma + 1;
            }
            if (!ok) {
                error =
                    "--safe-area takes four margins in pixels TOP,BOTTOM,LEFT,RIGHT, e.g. 90,40,0,0, not '" +
                    v + "'.";
                return std::nullopt;
            }
            cl.safeArea = {margins[0], margins[1], margins[2], margins[3]};
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            int w = 0, h = 0;
            // The check for a missing x comes first, as the substr calls rely on its position.
            // "540x960" splits at 3 into 540 and 960, while "540x960x2" fails because "960x2" is
            // not a number throughout.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 90 || h < 160 || w > 8192 || h > 8192) {
                error =
                    "--window takes WIDTHxHEIGHT in pixels (at least 90x160), e.g. 540x960, not '" + v + "'.";
                return std::nullopt;
            }
            // Both sizes are stored together, because Application tests only the width before it
            // uses the two.
            cl.windowWidth = w;
            cl.windowHeight = h;
        } else if (IsAdOption(arg)) {
            if (!value(v)) return std::nullopt;
            ParseAdOption(arg, v, cl.ads, error);
            // ParseAdOption answers true for a bad value as well, so the error text decides.
            if (!error.empty()) return std::nullopt;
        } else {
            error = "Unknown option '" + arg + "'. See --help.";
            return std::nullopt;
        }
    }
    // Options are not checked against each other; Application settles such cases, for example by
    // letting --bot-stats replace the count from --games.
    return cl;
}

} // namespace tessara
