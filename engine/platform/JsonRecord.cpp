#include "engine/platform/JsonRecord.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Deeper nesting than this is refused before parsing: no record of ours comes near it, and hostile
// text must not make the writer or the destructor recurse without bound.
constexpr int kMaxDepth = 256;

// The deepest bracket nesting of the text, ignoring brackets inside strings.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

template <class Int>
bool ReadInteger(const Json& j, Int& out) {
    long double value = 0;
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
        out = static_cast<Int>(u);
        return true;
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
            (i > 0 &&
             static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())))
            return false;
        out = static_cast<Int>(i);
        return true;
    }
    if (!j.is_number_float()) return false;
    // A float with an integral value (3.0) is the same number; 3.5 is of the wrong kind.
    value = j.get<double>();
    if (!std::isfinite(value) || std::trunc(value) != value ||
        value < static_cast<long double>(std::numeric_limits<Int>::min()) ||
        value > static_cast<long double>(std::numeric_limits<Int>::max()))
        return false;
    out = static_cast<Int>(value);
    return true;
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    if (NestingDepth(text) > kMaxDepth) {
        if (error) *error = "JSON text is nested more than " + std::to_string(kMaxDepth) + " levels deep";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool FromJsonValue(const Json& j, int& out) {
    return ReadInteger(j, out);
}
bool FromJsonValue(const Json& j, long long& out) {
    return ReadInteger(j, out);
}
bool FromJsonValue(const Json& j, unsigned& out) {
    return ReadInteger(j, out);
}

bool FromJsonValue(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(value);
    return true;
}

bool FromJsonValue(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

bool FromJsonValue(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool FromJsonValue(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool FromJsonValue(const Json& j, Color& out) {
    if (!j.is_object()) return false;
    JsonReader r(j);
    Color c = out;
    r.Get("r", c.r);
    r.Get("g", c.g);
    r.Get("b", c.b);
    r.Get("a", c.a);
    out = c;
    return true;
}

bool FromJsonValue(const Json& j, Json& out) {
    out = j;
    return true;
}

Json ToJsonValue(int v) {
    return Json(v);
}
Json ToJsonValue(long long v) {
    return Json(v);
}
Json ToJsonValue(unsigned v) {
    return Json(v);
}

Json ToJsonValue(float v) {
    if (!std::isfinite(v)) return Json(nullptr); // JSON has no infinities; nlohmann writes null too
    // The shortest decimal text that reads back as this float, taken as the double it spells.
    // from_chars, unlike strtod, ignores the locale's decimal separator.
    char buf[32];
    auto written = std::to_chars(buf, buf + sizeof buf, v);
    double shortest = v;
    std::from_chars(buf, written.ptr, shortest);
    return Json(shortest);
}

Json ToJsonValue(double v) {
    return Json(v);
}
Json ToJsonValue(bool v) {
    return Json(v);
}
Json ToJsonValue(const std::string& v) {
    return Json(v);
}
Json ToJsonValue(const char* v) {
    return Json(v ? v : "");
}

Json ToJsonValue(const Color& v) {
    JsonWriter w;
    w.Put("r", v.r).Put("g", v.g).Put("b", v.b).Put("a", v.a);
    return w.Take();
}

Json ToJsonValue(const Json& v) {
    return v;
}

const Json* JsonReader::Member(std::string_view name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

} // namespace engine
