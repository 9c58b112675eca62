#pragma once
// Wires the engine, the scenes and the services from the command line, and runs the game.

#include "app/CommandLine.h"

namespace tessara {

class Application {
public:
    explicit Application(CommandLine commandLine) : cl_(std::move(commandLine)) {}
    // Returns the process exit code.
    int Run();

private:
    // The house ads' command-line values over the data folder's settings (the engine is running).
    void ApplyAdOptions() const;
    void StartStore();

    CommandLine cl_;
};

} // namespace tessara
