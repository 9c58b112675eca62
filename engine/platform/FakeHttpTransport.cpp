/*
 * Answers web requests from a handler instead of a network. Start only records a request, in the
 * full history and in the pending list. Pump asks the handler once per request, holds the answer
 * for its delay, then completes or fails the request. Sent searches the history, so finished
 * requests are found too.
 */
#include "engine/platform/FakeHttpTransport.h"

#include <algorithm>

namespace engine {

std::string FormValue(const WebRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.form())
        if (key == name) return value;
    return {};
}

void FakeHttpTransport::Start(std::shared_ptr<WebRequest> request, const HttpOptions& options) {
    lastOptions_ = options;
    // Copied before the move below, which leaves the pointer empty.
    all_.push_back(request);
    pending_.push_back({std::move(request), {}, false});
}

void FakeHttpTransport::Pump() {
    // Handlers may start requests of their own; answer only those pending before this pump.
    std::vector<Pending> current;
    current.swap(pending_);
    std::vector<Pending> still;
    for (Pending& p : current) {
        if (!p.decided) {
            if (!handler_) {
                still.push_back(std::move(p));
                continue;
            }
            p.answer = handler_(*p.request);
            p.decided = true;
        }
        // With delayPumps 2, the first two pumps count down and the third one completes the
        // request.
        if (p.answer.never || p.answer.delayPumps-- > 0) {
            still.push_back(std::move(p));
            continue;
        }
        if (!p.answer.error.empty())
            p.request->Fail(p.answer.error);
        else
            p.request->Complete(p.answer.status, std::move(p.answer.text), std::move(p.answer.headers));
    }
    // Requests started during this pump go behind those still waiting, which keeps starting order.
    std::move(pending_.begin(), pending_.end(), std::back_inserter(still));
    pending_ = std::move(still);
}

int FakeHttpTransport::InFlight() const {
    return static_cast<int>(pending_.size());
}

std::vector<std::shared_ptr<WebRequest>> FakeHttpTransport::Sent(const std::string& suffix,
                                                                 const std::string& function) const {
    std::vector<std::shared_ptr<WebRequest>> found;
    for (const auto& r : all_) {
        const std::string& url = r->url();
        // Checked first, because the subtraction would wrap for an address shorter than the
        // suffix.
        const bool addressMatches = url.size() >= suffix.size() &&
                                    url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (addressMatches && (function.empty() || FormValue(*r, "function") == function)) found.push_back(r);
    }
    return found;
}

} // namespace engine
