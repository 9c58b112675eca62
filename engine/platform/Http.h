#pragma once
// The engine's web client: form posts and GETs that the frame loop pumps once per frame, so no
// request ever blocks a frame. Without internet (the platform's reachability setting, --offline) every
// request fails at once with "Network not reachable", as it would on a device without a connection.
//
//     auto request = engine.http().Post(url, {{"function", "GetGameData"}, {"fb_id", id}}, 10);
//     co_await engine::WaitForRequest(request);
//     if (request->HasError()) ... else Read(request->text());

#include "engine/platform/HttpTransport.h"
#include "engine/platform/WebRequest.h"

#include <memory>
#include <string>

namespace engine {

class Platform;

class Http {
public:
    static constexpr const char* NotReachableError = "Network not reachable";

    explicit Http(const Platform& platform);

    std::shared_ptr<WebRequest> Post(std::string url, WebForm form, double timeoutSeconds = 0);
    std::shared_ptr<WebRequest> Get(std::string url, double timeoutSeconds = 0);

    // Called by the frame loop before the updates, so that routines see answers in the same frame.
    void Pump();
    int InFlight() const;

    // Replaces the transport (tests put a fake here); requests of the old one are dropped.
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    HttpTransport& transport() { return *transport_; }

    HttpOptions& options() { return options_; }
    const HttpOptions& options() const { return options_; }

private:
    std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request);

    const Platform& platform_;
    HttpOptions options_;
    std::unique_ptr<HttpTransport> transport_;
};

} // namespace engine
