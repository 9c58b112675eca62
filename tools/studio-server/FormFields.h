#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The fields of one form post. Reading a field checks it and throws RequestError with a message
// that names the field: 400 when it is missing, empty, given twice, not a number in range or not
// UTF-8 text, 413 when it is longer than its limit.
class FormFields {
public:
    // Decodes an "application/x-www-form-urlencoded" body.
    static FormFields FromUrlEncoded(const std::string& body);
    // Fields already split by the HTTP layer (multipart forms).
    static FormFields FromPairs(std::vector<std::pair<std::string, std::string>> pairs);

    // A field that must be there and not be empty; no control characters.
    std::string Required(const std::string& name, size_t maxBytes) const;
    // A field that may be left out (then empty); no control characters.
    std::string Optional(const std::string& name, size_t maxBytes) const;
    // A decimal integer between low and high.
    long long Integer(const std::string& name, long long low, long long high) const;
    // JSON text that parses; kept byte for byte as sent.
    std::string Json(const std::string& name, size_t maxBytes, bool mustBeObject = false) const;
    bool Has(const std::string& name) const { return fields.count(name) != 0; }

private:
    std::optional<std::string> Raw(const std::string& name, size_t maxBytes) const;
    std::map<std::string, std::string> fields;
    std::vector<std::string> repeated;
};
