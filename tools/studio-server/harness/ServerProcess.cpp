/*
 * Starts programs as child processes, reads their output through pipes and talks raw bytes to a
 * port on loopback. ServerProcess owns one child from its constructor until Kill9, Terminate or
 * the destructor reaps it, and learns the port from the first line the child prints. SendRaw and
 * ReadRawAnswer form a pair: the first opens the socket, the second closes it.
 */
#include "ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// execv does not search PATH, so args must not be empty and its first entry must be a path to the
// program. A negative errFd leaves stderr shared with the parent.
pid_t Spawn(const std::vector<std::string>& args, int outFd, int errFd) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, STDOUT_FILENO);
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    return pid;
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    return out;
}

} // namespace

int SendRaw(int port, const std::string& bytes) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string ReadRawAnswer(int fd) {
    std::string answer;
    pollfd p{fd, POLLIN, 0};
    char buffer[4096];
    // The 5 seconds apply to each wait, so a server that keeps sending pieces can hold this longer
    // in total.
    while (poll(&p, 1, 5000) > 0) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

ProcessResult RunProgram(const std::vector<std::string>& args, bool quiet) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    int discard = quiet ? open("/dev/null", O_WRONLY) : -1;
    pid_t pid = Spawn(args, fds[1], discard);
    // While the parent keeps its write end open, ReadAll never sees the end of the output. Reading
    // also comes before waitpid: a child that fills the pipe would otherwise block and never exit.
    close(fds[1]);
    if (discard >= 0) close(discard);
    ProcessResult result;
    result.out = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ServerProcess::ServerProcess(const std::string& binary, std::vector<std::string> storeArgs,
                             std::vector<std::string> extraArgs, std::string logFile) {
    std::vector<std::string> args{binary, "serve", "--port", "0"};
    args.insert(args.end(), storeArgs.begin(), storeArgs.end());
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid = Spawn(args, fds[1], log);
    close(fds[1]);
    close(log);
    // The server says where it listens once it does.
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char buffer[256];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    auto colon = line.rfind(':');
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
        // The destructor does not run when a constructor throws, so the child has to be ended and
        // reaped here.
        Kill9();
        throw std::runtime_error("the studio server did not start: '" + line + "' (see " + logFile + ")");
    }
    boundPort = std::stoi(line.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
    if (pid > 0) Terminate();
}

// Both only ever signal the child itself: a pid of -1 would reach every process.
void ServerProcess::Kill9() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

int ServerProcess::Terminate() {
    if (pid <= 0) return -1;
    kill(pid, SIGTERM);
    // Blocks until the child has exited, with no time limit. A child ended by the signal itself
    // has no exit code and gives -1.
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
