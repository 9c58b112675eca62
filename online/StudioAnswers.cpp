/*
 * Turns the text a studio server answers into typed values. Each reader passes the text through
 * one parser, which limits nesting and yields nullopt for bad JSON, and then looks up the members
 * it needs. Version, secret and country answers are all or nothing, while game data keeps the
 * members it can use and lists the others by name. Nothing is kept between calls.
 */
#include "online/StudioAnswers.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>

namespace tessara {

namespace {

using Json = nlohmann::json;

// Parses without exceptions; a discarded value is no JSON. Deeply nested input is refused by the
// depth limit below rather than by running out of stack.
std::optional<Json> ParseJson(const std::string& text) {
    // Brackets inside string values count too, so a record sent as text within user_data adds its
    // own nesting to that of the answer around it.
    int depth = 0, maxDepth = 0;
    for (char c : text) {
        if (c == '{' || c == '[') maxDepth = std::max(maxDepth, ++depth);
        if (c == '}' || c == ']') --depth;
    }
    if (maxDepth > 64) return std::nullopt;
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

std::optional<long long> ReadInt32(const Json& value) {
    long long n = 0;
    if (value.is_number_integer()) {
        n = value.get<long long>();
        // Tested on the unsigned value, because get<long long> wraps: 18446744073709551615 would
        // arrive as -1 and pass the range check at the end.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > 0x7fffffffULL) return std::nullopt;
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        if (d != static_cast<double>(static_cast<long long>(d)) || d > 2147483647.0 || d < -2147483648.0)
            return std::nullopt;
        n = static_cast<long long>(d);
    } else if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // from_chars stops at the first character it cannot use, so the end pointer must reach the
        // end of the text: "-5" is read, "12a" is not.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Signed numbers and texts meet their range check here; the text "3000000000" fits long long
    // but not 32 bits. Callers can cast what passes to int without loss.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return n;
}

std::string AsText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string Trimmed(const std::string& text) {
    const char* spaces = " \t\r\n";
    const std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

} // namespace

std::optional<StudioAnswers::VersionData> StudioAnswers::ReadVersion(const std::string& text) {
    std::optional<Json> json = ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    // operator[] on a non-const object would insert a missing key as null, and AsText would turn
    // that into the text "null".
    for (const char* key : {"current_version", "min_version", "display_text"})
        if (!json->contains(key)) return std::nullopt;
    return VersionData{AsText((*json)["min_version"]), AsText((*json)["current_version"]),
                       AsText((*json)["display_text"])};
}

StudioAnswers::GameData StudioAnswers::ReadGameData(const std::string& text) {
    GameData data;
    const std::string trimmed = Trimmed(text);
    // Must come before the parse: "[]" is valid JSON but no object, and would otherwise end as
    // Unreadable instead of Nothing.
    if (trimmed.empty() || trimmed == "[]") return data;
    std::optional<Json> json = ParseJson(text);
    if (!json || !json->is_object()) {
        data.kind = GameData::Kind::Unreadable;
        return data;
    }
    data.kind = GameData::Kind::Object;
    auto note = [&data](const char* key) {
        if (!data.unusable.empty()) data.unusable += ", ";
        data.unusable += key;
    };
    if (auto u = json->find("user_data"); u != json->end() && !u->is_null()) {
        if (u->is_string())
            data.userData = u->get<std::string>();
        else if (u->is_object())
            data.userData = u->dump();
        else
            note("user_data");
    }
    // With "overwrite":"1" and "highscore":"abc", overwrite becomes 1 while highscore stays empty
    // and is named in unusable. Missing or null members leave no note.
    auto readInt = [&](const char* key, std::optional<long long>& out) {
        auto v = json->find(key);
        if (v == json->end() || v->is_null()) return;
        out = ReadInt32(*v);
        if (!out) note(key);
    };
    readInt("paying_user", data.payingUser);
    readInt("overwrite", data.overwrite);
    readInt("highscore", data.highscore);
    return data;
}

std::optional<std::string> StudioAnswers::ReadSecret(const std::string& text) {
    std::optional<Json> json = ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    auto s = json->find("secret");
    if (s == json->end() || !s->is_string()) return std::nullopt;
    std::string secret = s->get<std::string>();
    // A secret is a short token of visible characters; anything else is not one.
    if (secret.empty() || secret.size() > 256) return std::nullopt;
    for (unsigned char c : secret)
        if (c <= ' ' || c >= 0x7f) return std::nullopt;
    return secret;
}

std::string StudioAnswers::ReadCountry(const std::string& text) {
    std::optional<Json> json = ParseJson(text);
    if (!json || !json->is_object()) return {};
    auto country = json->find("country");
    if (country == json->end() || !country->is_object()) return {};
    auto code = country->find("code");
    if (code == country->end() || !code->is_string()) return {};
    std::string value = code->get<std::string>();
    // Only the length is checked: up to 8 bytes pass unchanged, and a longer value counts as no
    // country.
    return value.size() <= 8 ? value : std::string();
}

} // namespace tessara
