#pragma once
// Runs the game itself as a child process, the way a player starts it, and reads its peak resident
// size from the kernel when it exits (the whole process: heap, surfaces and the libraries it maps).

#include <string>
#include <vector>

namespace tessara::bench {

// A fresh, empty folder under the temporary folder, removed with everything in it when this goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs the game binary with these arguments (its output thrown away) and answers its peak resident
// size in MB; negative when it could not run or did not exit with 0.
double PeakResidentMbOfGame(const std::vector<std::string>& arguments);

} // namespace tessara::bench
