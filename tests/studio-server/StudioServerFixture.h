#pragma once

#include "ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Answer {
    int status = 0;
    std::string body;
    httplib::Headers headers;
    nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

// Each test gets a server (or several) on the store the run uses: SQLite in a folder of the test's
// own, or the PostgreSQL of the environment (TESSARA_STUDIO_TEST_STORE=postgres; the PG* variables
// name it), emptied first.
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
