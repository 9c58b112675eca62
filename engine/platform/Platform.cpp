/*
 * The device facts are gathered once, when a Platform is constructed, from small system files,
 * uname and sysconf, with a fallback for each one that cannot be read. Opening an address goes
 * through IsOpenableUrl first and then through the launcher, which is SpawnDetached unless another
 * was set. Quitting is passed on to the engine, and the safe area is computed from the stored
 * margins on each call.
 */
#include "engine/platform/Platform.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef TESSARA_VERSION
// Used only when the build does not define the version itself.
#define TESSARA_VERSION "0.0.0"
#endif

namespace engine {

namespace {

// A file that cannot be opened gives the empty text, since getline then reads nothing; callers
// take that as "unknown".
std::string FirstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

// PRETTY_NAME from os-release, without its quotes.
std::string OsPrettyName() {
    // The second path is tried only when the first is missing or has no PRETTY_NAME line.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.starts_with("PRETTY_NAME=")) continue;
            std::string value = line.substr(12);
            // The length check keeps a lone quote from counting as both opening and closing, which
            // would make size() - 2 wrap around.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

std::string DescribeOperatingSystem() {
    std::string name = OsPrettyName();
    utsname uts{};
    if (::uname(&uts) == 0) {
        std::string kernel = std::string(uts.sysname) + " " + uts.release;
        name = name.empty() ? kernel : name + " (" + kernel + ")";
    }
    return name.empty() ? "Linux" : name;
}

std::string DescribeDevice() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "Desktop" : model;
}

int MemoryMB() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 for a value it cannot determine.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied as long long, so the byte count does not overflow where long has 32 bits: 4194304
    // pages of 4096 bytes give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// Starts the program without a shell. The child forks once more and exits at once, so the program
// runs on as an orphan of init and no zombie is left behind; only the short-lived child is waited for.
bool SpawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    // These pointers refer into the strings of args, which outlive the call. The array ends with a
    // null pointer, as execvp requires, and is built before the fork so that the child has nothing
    // to allocate.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Both children leave through _exit, so the parent's exit handlers do not run and its
        // buffered output is not flushed a second time. The first child's exit code, 0 or 1, tells
        // the parent whether this second fork succeeded.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal may interrupt the wait before the child has ended; without the retry, status would
    // not hold its exit code.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string LowerScheme(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

// The address as it may appear in the log: control characters shown as '?'.
std::string Printable(const std::string& text) {
    std::string shown = text;
    // Compared as unsigned, since bytes from 0x80 up may be negative as char and would be replaced
    // too, spoiling UTF-8 text.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return shown;
}

} // namespace

Platform::Platform()
    : appVersion_(TESSARA_VERSION), deviceModel_(DescribeDevice()),
      operatingSystem_(DescribeOperatingSystem()), systemMemoryMB_(MemoryMB()), launcher_(SpawnDetached) {}

bool Platform::IsOpenableUrl(const std::string& url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == ' ') return false;
    }
    const std::string scheme = LowerScheme(url);
    if (scheme == "http" || scheme == "https")
        return url.size() > scheme.size() + 3 && url.compare(scheme.size(), 3, "://") == 0;
    // "market:" is the store's address form ("market://details?id=<package id>").
    return (scheme == "mailto" || scheme == "market") && url.size() > scheme.size() + 1;
}

bool Platform::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refusing to open the address \"" + Printable(url) +
                     "\": only http, https, mailto and store addresses without spaces or control characters "
                     "are opened");
        return false;
    }
    // "--" is not understood by xdg-open; an address that starts with a scheme cannot pass for an
    // option, so the argument vector is the program and the address only.
    if (!launcher_ || !launcher_({"xdg-open", url})) {
        Log::Warning("Could not start xdg-open to open " + url);
        return false;
    }
    return true;
}

void Platform::SetLauncher(Launcher launcher) {
    // An empty launcher restores the default one.
    launcher_ = launcher ? std::move(launcher) : Launcher(SpawnDetached);
}

void Platform::Quit() {
    // Without an engine there is nothing to stop, and the call does nothing.
    if (Engine::Exists()) Engine::Instance().Quit();
}

// With the origin at the bottom, y comes from the bottom margin: a height of 2400 with top 100 and
// bottom 50 gives y 50 and height 2250. Margins larger than the screen give a size of 0, not a
// negative one.
Platform::SafeRect Platform::SafeArea(float screenWidth, float screenHeight) const {
    SafeRect r;
    r.x = std::min(safeMargins_.left, screenWidth);
    r.y = std::min(safeMargins_.bottom, screenHeight);
    r.width = std::max(0.0f, screenWidth - safeMargins_.left - safeMargins_.right);
    r.height = std::max(0.0f, screenHeight - safeMargins_.top - safeMargins_.bottom);
    return r;
}

} // namespace engine
