#pragma once
// One HTTP exchange as the game sees it: what was asked (address, method, form fields) and, once the
// frame loop has pumped it to the end, what came back (status, text, headers) or why nothing did
// (a transport error text). Requests are shared between the caller and the transport, so a request
// that nobody waits for (a flag sent without awaiting the answer) still runs to its end or time-out.
//
// A routine waits for one with `co_await engine::WaitForRequest(request);`.

#include "engine/anim/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Form fields in the order they are sent.
using WebForm = std::vector<std::pair<std::string, std::string>>;

class WebRequest {
public:
    enum class Method { Get, Post };

    WebRequest(Method method, std::string url, WebForm form, double timeoutSeconds)
        : method_(method), url_(std::move(url)), form_(std::move(form)), timeoutSeconds_(timeoutSeconds) {}

    Method method() const { return method_; }
    const std::string& url() const { return url_; }
    const WebForm& form() const { return form_; }
    // The body of a post: the fields urlencoded ("a=1&b=x%20y" with spaces as "+").
    std::string Body() const;
    // Seconds the transport allows the whole exchange; 0 uses the transport's default.
    double timeoutSeconds() const { return timeoutSeconds_; }

    bool isDone() const { return done_; }
    // Empty while running and after a good answer; otherwise the transport's reason ("Couldn't connect
    // to server", "Network not reachable", "Timeout was reached"...) or "HTTP error 403" for an answer
    // whose status is not a success (2xx).
    const std::string& error() const { return error_; }
    bool HasError() const { return done_ && !error_.empty(); }
    // The HTTP status of the answer (0 without one).
    long responseCode() const { return responseCode_; }
    // The answer's body as received (bytes, which the game reads as UTF-8 text).
    const std::string& text() const { return text_; }
    // The answer's headers in arrival order, names as the server wrote them.
    const std::vector<std::pair<std::string, std::string>>& responseHeaders() const { return headers_; }
    // The value of a header by name, compared without regard to case.
    std::optional<std::string> GetResponseHeader(const std::string& name) const;

    // For transports: the end of the exchange. The first completion wins; later ones are ignored.
    void Complete(long responseCode, std::string text,
                  std::vector<std::pair<std::string, std::string>> headers);
    void Fail(std::string error);

private:
    Method method_;
    std::string url_;
    WebForm form_;
    double timeoutSeconds_;
    bool done_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::string text_;
    std::vector<std::pair<std::string, std::string>> headers_;
};

// Form-urlencodes one value: unreserved characters stay, a space becomes "+", every other byte "%XX".
std::string FormEscape(const std::string& value);

// Resumes the routine in the first routine pass in which the request is done (at once when it is).
class WaitForRequest final : public RoutineWait {
public:
    explicit WaitForRequest(std::shared_ptr<const WebRequest> request) : request_(std::move(request)) {}
    bool ReadyAtOnce(const TimeState&) override { return !request_ || request_->isDone(); }
    bool IsReady(const TimeState&) override { return !request_ || request_->isDone(); }

private:
    std::shared_ptr<const WebRequest> request_;
};

} // namespace engine
