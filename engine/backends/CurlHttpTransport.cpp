/*
 * Runs web requests without blocking by giving each one a libcurl easy handle attached to one
 * shared multi handle. Start builds a Transfer and puts it in transfers_; Pump drives the sockets,
 * during which OnBody and OnHeader fill that Transfer, and then passes finished ones to Finish and
 * Remove. A request that cannot be started fails inside Start and never enters transfers_.
 * Transfers advance only inside Pump, so it has to be called regularly.
 */
#include "engine/backends/CurlHttpTransport.h"

#include "engine/backends/CurlLibrary.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <string>

#ifndef TESSARA_VERSION
#define TESSARA_VERSION "0.0.0"
#endif

namespace engine {

// libcurl holds raw pointers to this object, its error buffer and its body while the transfer
// runs. It therefore lives behind a unique_ptr: when transfers_ grows, the pointer moves and the
// object does not.
struct CurlHttpTransport::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* requestHeaders = nullptr;
    std::string body;
    std::string received;
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<CurlHttpTransport::Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before the append, so received never exceeds maxBytes: with a limit of 10 and 8
    // bytes held, 2 more fit and 3 end the transfer.
    if (t->received.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0; // libcurl ends the transfer with a write error
    }
    t->received.append(data, n);
    return n;
}

std::string Trim(std::string text) {
    const char* spaces = " \t\r\n";
    const std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<CurlHttpTransport::Transfer*>(user);
    const std::size_t n = size * count;
    std::string line(data, n);
    // A new status line (after "100 Continue" or a redirect answer) starts a new set of headers.
    if (line.rfind("HTTP/", 0) == 0) {
        t->headers.clear();
        return n;
    }
    // Only the first colon splits, so "Host: a:80" gives "Host" and "a:80". Lines without one,
    // such as the blank line that ends the headers, are skipped, as are fields past the 200th.
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && t->headers.size() < 200)
        t->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return n;
}

} // namespace

std::unique_ptr<HttpTransport> MakeDefaultHttpTransport() {
    return std::make_unique<CurlHttpTransport>();
}

CurlHttpTransport::CurlHttpTransport() = default;

CurlHttpTransport::~CurlHttpTransport() {
    // Easy handles must leave the multi handle before multi_cleanup. Requests still in flight are
    // dropped with neither Fail nor Complete.
    while (!transfers_.empty())
        Remove(transfers_.back().get());
    if (multi_) curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpTransport::Start(std::shared_ptr<WebRequest> request, const HttpOptions& options) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.request = std::move(request);
    t.maxBytes = options.maxResponseBytes;
    std::string why;
    if (!curl_) curl_ = CurlLibrary::Get(&why);
    if (!curl_) {
        t.request->Fail("The web client could not be started: " + why);
        return;
    }
    if (!multi_) multi_ = curl_->multi_init();
    t.easy = curl_->easy_init();
    if (!t.easy || !multi_) {
        t.request->Fail("The web client could not be started");
        if (t.easy) curl_->easy_cleanup(t.easy);
        return;
    }
    CURL* e = t.easy;
    curl_->easy_setopt(e, CURLOPT_URL, t.request->url().c_str());
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A redirect is not followed: its 3xx status and headers go to the request as the answer.
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_->easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
    // A request without a positive timeout takes the default. The limit covers the whole transfer;
    // 2.5 seconds becomes 2500 ms.
    const double timeout =
        t.request->timeoutSeconds() > 0 ? t.request->timeoutSeconds() : options.defaultTimeoutSeconds;
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "Tessara/" TESSARA_VERSION);
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_->easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_->easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_->easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (t.request->method() == WebRequest::Method::Post) {
        // libcurl does not copy POSTFIELDS, so the bytes must stay in the Transfer; the explicit
        // size lets them contain zero bytes.
        t.body = t.request->Body();
        curl_->easy_setopt(e, CURLOPT_POST, 1L);
        curl_->easy_setopt(e, CURLOPT_POSTFIELDS, t.body.c_str());
        curl_->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        // The whole form goes at once; no waiting for "100 Continue".
        t.requestHeaders = curl_->slist_append(t.requestHeaders, "Expect:");
        curl_->easy_setopt(e, CURLOPT_HTTPHEADER, t.requestHeaders);
    }
    // On failure the Transfer is not in transfers_ yet, so Remove would not find it and the
    // handles are freed here.
    if (curl_->multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        t.request->Fail("The web request could not be started");
        curl_->slist_free_all(t.requestHeaders);
        curl_->easy_cleanup(e);
        return;
    }
    transfers_.push_back(std::move(transfer));
}

void CurlHttpTransport::Pump() {
    // A non-empty list also proves that curl_ and multi_ are set, since Start adds a transfer only
    // after both exist.
    if (transfers_.empty()) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_->multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_->multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        // Finish needs the easy handle that Remove frees, and message is not valid after Remove
        // either, so the order is fixed.
        Finish(*t, message->data.result);
        Remove(t);
    }
}

void CurlHttpTransport::Finish(Transfer& t, int curlCode) {
    // Tested before the code, because going over the limit arrives here as a plain write error.
    if (t.tooLarge) {
        t.request->Fail("The answer is larger than " + std::to_string(t.maxBytes) + " bytes");
        return;
    }
    if (curlCode != CURLE_OK) {
        std::string error = curl_->easy_strerror(static_cast<CURLcode>(curlCode));
        if (t.errorBuffer[0]) error += std::string(": ") + t.errorBuffer;
        t.request->Fail(error);
        return;
    }
    // CURLE_OK means that an answer arrived, whatever its status, so a 404 also ends in Complete.
    long status = 0;
    curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.request->Complete(status, std::move(t.received), std::move(t.headers));
}

void CurlHttpTransport::Remove(Transfer* transfer) {
    auto found = std::find_if(transfers_.begin(), transfers_.end(),
                              [transfer](const auto& t) { return t.get() == transfer; });
    if (found == transfers_.end()) return;
    curl_->multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    curl_->easy_cleanup(transfer->easy);
    curl_->slist_free_all(transfer->requestHeaders);
    transfers_.erase(found);
}

} // namespace engine
