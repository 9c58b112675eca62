#pragma once
// Web requests over libcurl's multi interface. Pump calls curl_multi_perform, which only does what
// the sockets allow without waiting, and completes the finished transfers; name lookups run in
// libcurl's own resolver and never touch game state. TLS peers and host names are always verified.
// libcurl itself is opened with the first request (CurlLibrary).

#include "engine/platform/HttpTransport.h"

#include <memory>
#include <vector>

namespace engine {

struct CurlLibrary;

class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void Start(std::shared_ptr<WebRequest> request, const HttpOptions& options) override;
    void Pump() override;
    int InFlight() const override { return static_cast<int>(transfers_.size()); }

    struct Transfer;

private:
    void Finish(Transfer& transfer, int curlCode);
    void Remove(Transfer* transfer);

    const CurlLibrary* curl_ = nullptr; // null until the first request opens it
    void* multi_ = nullptr;             // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace engine
