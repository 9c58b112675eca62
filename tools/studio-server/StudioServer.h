#pragma once

#include "StudioProtocol.h"

#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;
    // PEM files; both set means HTTPS.
    std::string certFile;
    std::string keyFile;
    int threads = 64;
    // The largest request body taken, in bytes.
    size_t maxBodyBytes = 1024 * 1024;
};

// The three scripts over HTTP(S): form posts in, JSON out, a "Date" header on every answer.
class StudioServer {
public:
    StudioServer(StudioProtocol& protocol, const ServerSettings& settings);
    ~StudioServer();

    // Binds the address; returns the port (useful with port 0). Throws std::runtime_error when the
    // address is taken or the certificate cannot be read.
    int Bind();
    // Serves until Stop(); blocks.
    void Serve();
    // May be called from any thread.
    void Stop();
    bool Https() const { return !settings.certFile.empty(); }

    // Called with one line for every refused request (never a field's value beyond the id).
    std::function<void(const std::string&)> onRefusal;

private:
    void Route();
    ServerSettings settings;
    StudioProtocol& protocol;
    std::unique_ptr<httplib::Server> server;
};
