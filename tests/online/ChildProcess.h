#pragma once
// Programs the end-to-end tests run: the studio server (kept running, its first output line read)
// and one-shot commands (the server's admin commands, openssl). Started without a shell.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <poll.h>
#include <string>
#include <vector>

namespace tessara::testing {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    // Starts argv and waits up to `seconds` for its first line of output; false when none came.
    bool Start(const std::vector<std::string>& argv, double seconds = 10) {
        int out[2];
        if (::pipe(out) != 0) return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            Exec(argv);
        }
        ::close(out[1]);
        fd_ = out[0];
        firstLine_.clear();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char c = 0;
            if (::read(fd_, &c, 1) != 1) return false;
            if (c == '\n') return true;
            firstLine_ += c;
        }
        return false;
    }
    const std::string& firstLine() const { return firstLine_; }

    // Ends the program as a studio's service manager would (SIGTERM), or at once with `signal`.
    void Stop(int signal = SIGTERM) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    // Runs argv to its end with its output dropped; answers its exit code (-1 when it could not run).
    static int Run(const std::vector<std::string>& argv) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            Exec(argv);
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) < 0) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    [[noreturn]] static void Exec(const std::vector<std::string>& argv) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string firstLine_;
};

} // namespace tessara::testing
