/*
 * Builds the form body of a web request and holds its single outcome. Complete records a server's
 * answer and Fail a transport error; whichever comes first sets done_, and later calls change
 * nothing.
 */
#include "engine/platform/WebRequest.h"

#include <cctype>

namespace engine {

namespace {
// The cast matters: tolower is undefined for negative values, which a plain char above 127 can be.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

// Works byte by byte, so a UTF-8 letter becomes several escapes: "a b&é" gives "a+b%26%C3%A9".
std::string FormEscape(const std::string& value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string WebRequest::Body() const {
    std::string body;
    for (const auto& [name, value] : form_) {
        if (!body.empty()) body += '&';
        body += FormEscape(name);
        body += '=';
        body += FormEscape(value);
    }
    return body;
}

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    // With a repeated header the first one wins.
    for (const auto& [key, value] : headers_)
        if (SameName(key, name)) return value;
    return std::nullopt;
}

void WebRequest::Complete(long responseCode, std::string text,
                          std::vector<std::pair<std::string, std::string>> headers) {
    if (done_) return;
    done_ = true;
    responseCode_ = responseCode;
    text_ = std::move(text);
    headers_ = std::move(headers);
    // A refusal by the server (a wrong secret, a body too large, a script that failed) is no answer
    // to read: callers see it as an error, with the body kept for the log.
    if (responseCode_ < 200 || responseCode_ >= 300) error_ = "HTTP error " + std::to_string(responseCode_);
}

void WebRequest::Fail(std::string error) {
    if (done_) return;
    done_ = true;
    // An empty reason gets a text, so a failure never leaves error_ empty.
    error_ = error.empty() ? std::string("Unknown transport error") : std::move(error);
}

} // namespace engine
