#pragma once
// What carries web requests: libcurl in the game (engine/backends), a scripted fake in tests. A
// transport never blocks: Start hands a request over, and Pump, called once per frame on the main
// thread, moves every request on and completes the finished ones. No callback of a transport runs on
// another thread.

#include "engine/platform/WebRequest.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

struct HttpOptions {
    // A file of PEM certificates trusted for TLS instead of the system's (a studio's own CA); empty
    // uses the system store. Certificates are always verified.
    std::string caFile;
    // Answers larger than this fail with a transport error instead of filling memory.
    std::size_t maxResponseBytes = 4 * 1024 * 1024;
    // The time-out of requests that do not name their own, seconds.
    double defaultTimeoutSeconds = 30;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void Start(std::shared_ptr<WebRequest> request, const HttpOptions& options) = 0;
    virtual void Pump() = 0;
    // Requests handed over and not finished yet.
    virtual int InFlight() const = 0;
};

// The game's transport (libcurl's multi interface).
std::unique_ptr<HttpTransport> MakeDefaultHttpTransport();

} // namespace engine
