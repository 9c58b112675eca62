#pragma once
// The game's command line.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tessara {

struct CommandLine {
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    int windowWidth = 0; // 0: the reference 1080x1920, scaled down to fit the display
    int windowHeight = 0;
    bool headless = false;
    long long frames = -1; // negative: until the player quits
    std::string screenshot;
    bool autoplay = false;
    int games = 1;
    // The next game is the tutorial, completed or not (with autoplay the bot plays it first).
    bool tutorial = false;
    std::optional<unsigned long long> seed;
    // --bot-stats N: the bot plays N seeded games headless and one statistics report is printed.
    int botStats = 0;
    std::string serverUrl;
    std::string caFile; // PEM certificates to trust for the studio server (a studio's own CA)
    bool offline = false;
    bool mute = false; // no sound (headless runs are always silent)
    bool dev = false;  // developer aids on in any build
    std::string deepLink;
    std::string storeDecline; // empty: the store sells; else LocalStore::ParseDecline's names
    bool help = false;
    std::string language; // empty: the stored choice, else the system locale
    // Margins outside a simulated safe area, pixels: top, bottom, left, right.
    std::optional<std::array<int, 4>> safeArea;
    // Developer option: the backend on the device, with a login that succeeds.
    bool fakeBackend = false;
    // "NAME@FRAME" taps on named controls (for looking at screens in headless runs).
    std::vector<std::string> taps;
    // The house ads' behaviour for this run, over the data folder's house_ads.json.
    struct AdOptions {
        std::optional<float> fill, loadFailures, showFailures, loadDelay, rewardedSeconds;
        std::optional<int> pingMs;
    } ads;

    // Parses argv; on a bad argument returns nullopt and sets `error` to a message naming it.
    static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);
    static std::string Usage();
};

} // namespace tessara
