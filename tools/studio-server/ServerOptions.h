#pragma once

#include "StudioServer.h"

#include <optional>
#include <string>
#include <vector>

// The command line: a command (serve by default, else an admin command), the store, and the server's
// or the command's own options.
struct ServerOptions {
    std::string command = "serve";
    std::vector<std::string> arguments;
    std::string sqlitePath = "studio.db";
    std::optional<std::string> postgres;
    // --sqlite-sync full (every commit synced to disk) or normal (synced at checkpoints).
    bool sqliteSyncFull = true;
    int dbConnections = 8;
    ServerSettings server;
    // set-version
    std::string app = "Tessara_ANDROID";
    std::optional<std::string> currentVersion;
    std::optional<std::string> minVersion;
    std::optional<std::string> displayText;
    bool help = false;
};

// Throws std::invalid_argument with a message naming the option that was wrong.
ServerOptions ParseServerOptions(const std::vector<std::string>& args);

extern const char* const kServerUsage;
