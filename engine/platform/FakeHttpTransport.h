#pragma once
// A transport for tests: a handler decides each request's answer, which arrives on a later pump (as
// from a real network, never inside Start). Every request handed over is kept for assertions.

#include "engine/platform/HttpTransport.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FakeHttpTransport final : public HttpTransport {
public:
    struct Answer {
        long status = 200;
        std::string text;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string error;  // non-empty: a transport error instead of an answer
        int delayPumps = 0; // pumps to wait after the first one
        bool never = false; // the request stays open (a server that does not answer)

        static Answer Reply(long status, std::string text,
                            std::vector<std::pair<std::string, std::string>> headers = {}) {
            Answer a;
            a.status = status;
            a.text = std::move(text);
            a.headers = std::move(headers);
            return a;
        }
        static Answer TransportError(std::string error) {
            Answer a;
            a.error = std::move(error);
            return a;
        }
    };
    using Handler = std::function<Answer(const WebRequest&)>;

    // Without a handler every request stays open.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    void Start(std::shared_ptr<WebRequest> request, const HttpOptions& options) override;
    void Pump() override;
    int InFlight() const override;

    const std::vector<std::shared_ptr<WebRequest>>& requests() const { return all_; }
    // The requests sent to an address ending in `suffix` with the form field function = `function`
    // (any function when empty).
    std::vector<std::shared_ptr<WebRequest>> Sent(const std::string& suffix,
                                                  const std::string& function = {}) const;
    const HttpOptions& lastOptions() const { return lastOptions_; }

private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        Answer answer;
        bool decided = false;
    };
    Handler handler_;
    std::vector<Pending> pending_;
    std::vector<std::shared_ptr<WebRequest>> all_;
    HttpOptions lastOptions_;
};

// The value of the form field `name` of a request (empty when it has none).
std::string FormValue(const WebRequest& request, const std::string& name);

} // namespace engine
