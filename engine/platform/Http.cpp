/*
 * Sends GETs and form posts through one exchangeable transport. Both build a request and pass it
 * to Send, which hands it to the transport or fails it on the spot. The caller gets the request
 * back either way and reads the outcome from it.
 */
#include "engine/platform/Http.h"

#include "engine/platform/Platform.h"

namespace engine {

namespace {
bool HasWebScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
} // namespace

Http::Http(const Platform& platform) : platform_(platform), transport_(MakeDefaultHttpTransport()) {}

std::shared_ptr<WebRequest> Http::Post(std::string url, WebForm form, double timeoutSeconds) {
    return Send(std::make_shared<WebRequest>(WebRequest::Method::Post, std::move(url), std::move(form),
                                             timeoutSeconds));
}

std::shared_ptr<WebRequest> Http::Get(std::string url, double timeoutSeconds) {
    return Send(
        std::make_shared<WebRequest>(WebRequest::Method::Get, std::move(url), WebForm{}, timeoutSeconds));
}

// Reachability is checked first, so without internet even a malformed address reports
// NotReachableError.
std::shared_ptr<WebRequest> Http::Send(std::shared_ptr<WebRequest> request) {
    if (!platform_.InternetReachable()) {
        request->Fail(NotReachableError);
    } else if (!HasWebScheme(request->url())) {
        request->Fail("Not a web address (http or https): '" + request->url() + "'");
    } else {
        transport_->Start(request, options_);
    }
    return request;
}

void Http::Pump() {
    transport_->Pump();
}

int Http::InFlight() const {
    return transport_->InFlight();
}

// Must not be null: Pump and InFlight call through the pointer unchecked.
void Http::SetTransport(std::unique_ptr<HttpTransport> transport) {
    transport_ = std::move(transport);
}

} // namespace engine
