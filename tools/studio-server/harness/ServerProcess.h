#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct ProcessResult {
    int exitCode = -1;
    std::string out;
};

// One studio server process on loopback, for the server's tests and its load benchmark.
class ServerProcess {
public:
    // Starts binary with "serve --port 0", the store's and the extra options; stderr goes to logFile.
    // Throws std::runtime_error when the server does not say it listens.
    ServerProcess(const std::string& binary, std::vector<std::string> storeArgs,
                  std::vector<std::string> extraArgs, std::string logFile);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return boundPort; }
    // The process is gone at once, with whatever it was doing.
    void Kill9();
    // SIGTERM, then the exit code.
    int Terminate();

private:
    pid_t pid = -1;
    int boundPort = 0;
};

// Connects to the port on loopback and sends bytes as they are; -1 when it cannot.
int SendRaw(int port, const std::string& bytes);
// Reads what the server answers on that connection until it closes it (at most 5 seconds).
std::string ReadRawAnswer(int fd);

// Runs a program to its end and returns its exit code and output; quiet drops what it writes to stderr.
ProcessResult RunProgram(const std::vector<std::string>& args, bool quiet = false);
