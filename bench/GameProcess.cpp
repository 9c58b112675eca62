/*
 * Measures the game's peak memory in a forked child process, and manages a temporary folder that
 * lives as long as its object.
 */
#include "GameProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tessara::bench {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tessara-bench-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place; on failure path_ stays empty and the
    // destructor removes nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

double PeakResidentMbOfGame(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {TESSARA_GAME_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // _exit, unlike exit, keeps the child from flushing stdio buffers copied from the parent
        // or running its exit handlers.
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace tessara::bench
