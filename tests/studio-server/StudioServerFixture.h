#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<std::string, std::string>>;

struct ProcessResult {
    int exitCode = -1;
    std::string out;
};

// One studio server process on loopback, started with the store the test run uses: SQLite in a
// folder of the test's own, or the PostgreSQL of the environment (TESSARA_STUDIO_TEST_STORE=postgres,
// the PG* variables name it).
class ServerProcess {
public:
    ServerProcess(std::vector<std::string> storeArgs, std::vector<std::string> extraArgs,
                  std::string logFile);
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

struct Answer {
    int status = 0;
    std::string body;
    httplib::Headers headers;
    nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

class StudioServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static bool UsingPostgres();
    std::vector<std::string> StoreArgs() const;
    ServerProcess& StartServer(std::vector<std::string> extraArgs = {});
    // Runs the server program with a command (an admin command) against the test's store.
    ProcessResult Admin(std::vector<std::string> args) const;

    // A form post to the first server started.
    Answer Post(const std::string& script, const Fields& fields);
    Answer PostTo(int port, const std::string& script, const Fields& fields);
    Answer PostRaw(const std::string& script, const std::string& body, const std::string& contentType);
    // Registers fb_id and returns its secret.
    std::string Register(const std::string& fbId, const Fields& profile = {});
    Answer Download(const std::string& fbId, const std::string& secret);
    Answer Upload(const std::string& fbId, const std::string& secret, int highscore,
                  const std::string& userData, const std::string& styles = R"(["Classic"])");

    std::filesystem::path folder;
    std::vector<std::unique_ptr<ServerProcess>> servers;
};

// Connects to the port on loopback and sends bytes as they are; -1 when it cannot.
int SendRaw(int port, const std::string& bytes);
// Reads what the server answers on that connection until it closes it (at most 5 seconds).
std::string ReadRawAnswer(int fd);

// Runs a program to its end and returns its exit code and output; quiet drops what it writes to stderr.
ProcessResult RunProgram(const std::vector<std::string>& args, bool quiet = false);
