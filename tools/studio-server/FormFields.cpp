/*
 * Parses a request's form and hands out its fields only after checking them. Both factories end in
 * FromPairs, which stores the pairs without judging them; the checks run when a field is read. Raw
 * does the common ones, Optional and Required build on it for single-line text, Integer builds on
 * Required, and Json goes straight to Raw. Bad input ends in a RequestError whose text names the
 * problem.
 */
#include "FormFields.h"

#include "RequestError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding in one pass, so decoded output is not decoded again: "%2541" becomes "%41",
// not "A".
std::string Decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text; a '%' too close to the end gives -1 and is
            // refused like a non-hex digit.
            int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                throw RequestError(
                    400, "the form has a broken %-escape; encode it as application/x-www-form-urlencoded");
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool ValidUtf8(const std::string& s) {
    // Indexed by the number of continuation bytes: the smallest code point that needs that many.
    // The bytes C0 80 decode to 0, below 0x80, and are refused.
    static const unsigned minimum[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

bool HasControl(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, bytes of multi-byte UTF-8 characters are negative and would pass
        // for control characters without this cast.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

} // namespace

// Splits on '&' and the first '=' before decoding, so escaped separators stay data: "a=1%262"
// gives a the value "1&2". A part without '=' becomes a field with an empty value.
FormFields FormFields::FromUrlEncoded(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string part = body.substr(start, end - start);
        if (!part.empty()) {
            size_t equals = part.find('=');
            if (equals == std::string::npos)
                pairs.emplace_back(Decode(part), "");
            else
                pairs.emplace_back(Decode(part.substr(0, equals)), Decode(part.substr(equals + 1)));
        }
        start = end + 1;
    }
    return FromPairs(std::move(pairs));
}

FormFields FormFields::FromPairs(std::vector<std::pair<std::string, std::string>> pairs) {
    FormFields form;
    for (auto& [name, value] : pairs) {
        // The first value stays in the map, and the name is noted so that Raw refuses it when it
        // is asked for.
        if (!form.fields.emplace(name, std::move(value)).second) form.repeated.push_back(name);
    }
    return form;
}

std::optional<std::string> FormFields::Raw(const std::string& name, size_t maxBytes) const {
    if (std::find(repeated.begin(), repeated.end(), name) != repeated.end())
        throw RequestError(400, "the field '" + name + "' is given more than once; send it once");
    auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    // The limit counts decoded bytes, not the longer escaped form.
    if (it->second.size() > maxBytes)
        throw RequestError(413, "the field '" + name + "' is " + std::to_string(it->second.size()) +
                                    " bytes long; at most " + std::to_string(maxBytes) + " are accepted");
    if (!ValidUtf8(it->second)) throw RequestError(400, "the field '" + name + "' is not UTF-8 text");
    return it->second;
}

// A missing field and an empty one both come back as "". Tabs and line breaks count as control
// characters here.
std::string FormFields::Optional(const std::string& name, size_t maxBytes) const {
    auto value = Raw(name, maxBytes);
    if (value && HasControl(*value))
        throw RequestError(400, "the field '" + name + "' holds control characters");
    return value.value_or("");
}

std::string FormFields::Required(const std::string& name, size_t maxBytes) const {
    std::string value = Optional(name, maxBytes);
    if (value.empty()) throw RequestError(400, "the field '" + name + "' is missing or empty");
    return value;
}

long long FormFields::Integer(const std::string& name, long long low, long long high) const {
    // 32 bytes leave room for any long long, which needs at most 20 characters with its sign.
    std::string text = Required(name, 32);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw RequestError(400, "the field '" + name + "' must be a decimal integer from " +
                                    std::to_string(low) + " to " + std::to_string(high) + ", not '" + text +
                                    "'");
    return value;
}

// Uses Raw rather than Required because JSON may contain line breaks and tabs between its tokens.
// The result is the text as sent, not a re-serialised copy.
std::string FormFields::Json(const std::string& name, size_t maxBytes, bool mustBeObject) const {
    auto value = Raw(name, maxBytes);
    if (!value || value->empty()) throw RequestError(400, "the field '" + name + "' is missing or empty");
    // With exceptions switched off, a syntax error yields a discarded value, which is then
    // reported as a 400.
    auto parsed = nlohmann::json::parse(*value, nullptr, false);
    if (parsed.is_discarded()) throw RequestError(400, "the field '" + name + "' is not valid JSON");
    if (mustBeObject && !parsed.is_object())
        throw RequestError(400, "the field '" + name + "' must be a JSON object");
    return *value;
}
