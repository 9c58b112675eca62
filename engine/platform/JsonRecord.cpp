#include "engine/platform/JsonRecord.h"

#include <simdjson.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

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

void JsonReader::Unusable(std::string_view name, const Json& member) const {
    std::string shown = DumpJson(member);
    if (shown.size() > 64) shown = shown.substr(0, 61) + "...";
    unusable_->push_back("\"" + std::string(name) + "\" cannot be read from " + shown);
}

const Json* JsonReader::Member(std::string_view name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

// ---- Direct writing ------------------------------------------------------------------------------

void JsonTextWriter::Name(std::string_view name) {
    if (!first_) out_.push_back(',');
    first_ = false;
    // Member names are the record's own field names: plain ASCII that needs no escaping.
    out_.push_back('"');
    out_.append(name);
    out_.append("\":");
}

void JsonTextWriter::Integer(long long v) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, v);
    out_.append(digits, written.ptr);
}

void JsonTextWriter::Value(const std::string& v) {
    // Printable ASCII is copied as it stands; anything that needs escaping or may not be valid UTF-8
    // goes through the tree writer's dump, so escapes and replaced bytes stay identical.
    const bool plain = std::all_of(v.begin(), v.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) {
        out_.append(DumpJson(Json(v)));
        return;
    }
    out_.push_back('"');
    out_.append(v);
    out_.push_back('"');
}

// ---- On-demand strict reading -----------------------------------------------------------------

namespace ondemand = simdjson::ondemand;

struct JsonStreamValue::Impl {
    // The first syntax fault met; it outranks whatever the record code concluded from it.
    std::string syntaxError;
    // Arrays and objects entered and not yet left. Bounded like the tree reader's nesting, so hostile
    // text cannot make a walk (Skip) recurse without bound.
    int depth = 0;

    // Enters one more level; false (with the fault kept) when that is too deep.
    bool Enter() {
        if (++depth <= kMaxDepth) return true;
        if (syntaxError.empty())
            syntaxError = "JSON text is nested more than " + std::to_string(kMaxDepth) + " levels deep";
        return false;
    }

    // Keeps a fault of the text itself (anything but a value of another type) and answers false.
    bool Fault(simdjson::error_code code) {
        if (code == simdjson::INCORRECT_TYPE || code == simdjson::NUMBER_OUT_OF_RANGE) return false;
        if (syntaxError.empty())
            syntaxError = std::string("malformed JSON text: ") + simdjson::error_message(code);
        return false;
    }
};

namespace {

ondemand::value& V(void* value) {
    return *static_cast<ondemand::value*>(value);
}

template <class Int>
bool IntegerFrom(ondemand::value& v, Int& out) {
    constexpr auto lo = static_cast<long double>(std::numeric_limits<Int>::min());
    constexpr auto hi = static_cast<long double>(std::numeric_limits<Int>::max());
    std::int64_t i = 0;
    if (v.get_int64().get(i) == simdjson::SUCCESS) {
        if (i < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
            static_cast<long double>(i) > hi)
            return false;
        out = static_cast<Int>(i);
        return true;
    }
    std::uint64_t u = 0;
    if (v.get_uint64().get(u) == simdjson::SUCCESS) {
        if (static_cast<long double>(u) > hi) return false;
        out = static_cast<Int>(u);
        return true;
    }
    // A float with an integral value (3.0) is the same number; 3.5 is of the wrong kind.
    double d = 0;
    if (v.get_double().get(d) != simdjson::SUCCESS) return false;
    const long double value = d;
    if (!std::isfinite(d) || std::trunc(value) != value || value < lo || value > hi) return false;
    out = static_cast<Int>(d);
    return true;
}

const char* TypeNameOf(ondemand::json_type type) {
    switch (type) {
    case ondemand::json_type::array:
        return "array";
    case ondemand::json_type::object:
        return "object";
    case ondemand::json_type::number:
        return "number";
    case ondemand::json_type::string:
        return "string";
    case ondemand::json_type::boolean:
        return "boolean";
    case ondemand::json_type::null:
        return "null";
    }
    return "unknown";
}

} // namespace

const char* JsonStreamValue::TypeName() {
    ondemand::json_type type{};
    if (auto code = V(value_).type().get(type)) {
        impl_.Fault(code);
        return "malformed value";
    }
    return TypeNameOf(type);
}

bool JsonStreamValue::IsObject() {
    ondemand::json_type type{};
    return V(value_).type().get(type) == simdjson::SUCCESS && type == ondemand::json_type::object;
}

bool JsonStreamValue::IsArray() {
    ondemand::json_type type{};
    return V(value_).type().get(type) == simdjson::SUCCESS && type == ondemand::json_type::array;
}

bool JsonStreamValue::Read(int& out) {
    return IntegerFrom(V(value_), out);
}
bool JsonStreamValue::Read(long long& out) {
    return IntegerFrom(V(value_), out);
}

bool JsonStreamValue::Read(bool& out) {
    bool b = false;
    if (auto code = V(value_).get_bool().get(b)) return impl_.Fault(code);
    out = b;
    return true;
}

bool JsonStreamValue::Read(std::string& out) {
    std::string_view text;
    if (auto code = V(value_).get_string().get(text)) return impl_.Fault(code);
    out.assign(text);
    return true;
}

std::optional<std::size_t> JsonStreamValue::CountElements() {
    if (!IsArray()) return std::nullopt;
    // Counting walks the array's structure and leaves the value at its start, still unread.
    std::size_t count = 0;
    if (auto code = V(value_).count_elements().get(count)) return impl_.Fault(code), std::nullopt;
    return count;
}

namespace {

// Leaves a level entered by Impl::Enter when the walk of it ends, however it ends.
struct Level {
    explicit Level(JsonStreamValue::Impl& impl) : impl(impl) {}
    ~Level() { --impl.depth; }
    JsonStreamValue::Impl& impl;
};

} // namespace

bool JsonStreamValue::ForEachElement(const std::function<bool(std::size_t, JsonStreamValue&)>& each) {
    const Level level(impl_);
    if (!impl_.Enter()) return false;
    ondemand::array array;
    if (auto code = V(value_).get_array().get(array)) return impl_.Fault(code);
    std::size_t index = 0;
    for (auto element : array) {
        ondemand::value value;
        if (auto code = std::move(element).get(value)) return impl_.Fault(code);
        JsonStreamValue wrapped(impl_, &value);
        if (!each(index++, wrapped)) return false;
    }
    return impl_.syntaxError.empty();
}

bool JsonStreamValue::ForEachMember(const std::function<bool(std::string_view, JsonStreamValue&)>& each) {
    const Level level(impl_);
    if (!impl_.Enter()) return false;
    ondemand::object object;
    if (auto code = V(value_).get_object().get(object)) return impl_.Fault(code);
    for (auto entry : object) {
        ondemand::field field;
        std::string_view name;
        if (auto code = std::move(entry).get(field)) return impl_.Fault(code);
        if (auto code = field.unescaped_key().get(name)) return impl_.Fault(code);
        ondemand::value value = field.value();
        JsonStreamValue wrapped(impl_, &value);
        if (!each(name, wrapped)) return false;
    }
    return impl_.syntaxError.empty();
}

namespace {

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads the elements of an integer array's text from `at` (just after '[' or after an element) to
// the closing ']', when every element is a plain JSON integer (no fraction, no exponent). Answers
// false when anything else is met; then the general reader decides what the text is.
bool PlainIntegers(std::string_view text, std::size_t at, bool first, std::vector<int>& out, long long min,
                   long long max, std::size_t maxCount, JsonStreamValue::IntArrayResult& result) {
    using Fault = JsonStreamValue::IntArrayResult::Fault;
    const char* p = text.data() + at;
    const char* end = text.data() + text.size();
    const auto skipSpace = [&] {
        while (p < end && IsJsonSpace(*p))
            ++p;
    };
    skipSpace();
    if (first && p < end && *p == ']') return ++p, skipSpace(), p == end;
    for (;;) {
        if (!first) {
            skipSpace();
            if (p < end && *p == ']') return ++p, skipSpace(), p == end;
            if (p >= end || *p != ',') return false;
            ++p;
            skipSpace();
        }
        first = false;
        // -?(0|[1-9][0-9]*), then a delimiter: anything else takes the general path.
        const char* token = p;
        if (p < end && *p == '-') ++p;
        if (p >= end || *p < '0' || *p > '9' || (*p == '0' && p + 1 < end && p[1] >= '0' && p[1] <= '9'))
            return false;
        long long value = 0;
        const auto [next, ec] = std::from_chars(token, end, value);
        if (ec != std::errc{} || (next < end && !IsJsonSpace(*next) && *next != ',' && *next != ']'))
            return false;
        p = next;
        if (out.size() >= maxCount) {
            result.fault = Fault::TooLong;
            return true;
        }
        if (value < min || value > max) {
            result = {Fault::BadElement, out.size(), std::string(token, next)};
            return true;
        }
        out.push_back(static_cast<int>(value));
    }
}

} // namespace

JsonStreamValue::IntArrayResult JsonStreamValue::ReadIntArray(std::vector<int>& out, long long min,
                                                              long long max, std::size_t maxCount,
                                                              IntArrayMemo* memo) {
    using Fault = IntArrayResult::Fault;
    IntArrayResult result;
    if (!IsArray()) return {Fault::NotAnArray, 0, {}};
    ondemand::array array;
    std::string_view raw;
    if (auto code = V(value_).get_array().get(array))
        return impl_.Fault(code), IntArrayResult{Fault::NotAnArray, 0, {}};
    if (auto code = array.raw_json().get(raw))
        return impl_.Fault(code), IntArrayResult{Fault::NotAnArray, 0, {}};
    while (!raw.empty() && IsJsonSpace(raw.back()))
        raw.remove_suffix(1);

    // Fast path: the text of the previous array, minus its closing bracket, starts this one, so its
    // values are taken over and only the elements after it are read.
    out.clear();
    bool plain = false;
    if (memo && memo->text.size() >= 2 && raw.size() >= memo->text.size() - 1 &&
        raw.compare(0, memo->text.size() - 1, memo->text, 0, memo->text.size() - 1) == 0 &&
        memo->values.size() <= maxCount) {
        out = memo->values;
        plain =
            PlainIntegers(raw, memo->text.size() - 1, memo->values.empty(), out, min, max, maxCount, result);
    }
    if (!plain) {
        out.clear();
        result = {};
        plain = PlainIntegers(raw, 1, true, out, min, max, maxCount, result);
    }
    if (!plain) {
        // Floats, exponents or text that is no integer at all: the array is read again on its own,
        // element by element, through the general reader.
        out.clear();
        result = {};
        std::string error;
        const bool read = ReadJsonStream(
            raw,
            [&](JsonStreamValue& whole) {
                return whole.ForEachElement([&](std::size_t index, JsonStreamValue& element) {
                    int number = 0;
                    if (out.size() >= maxCount) {
                        result.fault = Fault::TooLong;
                        return false;
                    }
                    if (!element.Read(number) || number < min || number > max) {
                        result = {Fault::BadElement, index, std::string(element.RawText().value_or(""))};
                        return false;
                    }
                    out.push_back(number);
                    return true;
                });
            },
            &error);
        if (!read && result.fault == Fault::None) {
            impl_.syntaxError = error;
            result.fault = Fault::BadElement;
        }
    }
    if (memo && result.fault == Fault::None) {
        memo->text = raw;
        memo->values = out;
    }
    return result;
}

std::optional<std::string_view> JsonStreamValue::RawText() {
    ondemand::value& v = V(value_);
    ondemand::json_type type{};
    std::string_view raw;
    simdjson::error_code code = v.type().get(type);
    if (!code && type == ondemand::json_type::object) {
        ondemand::object object;
        code = v.get_object().get(object);
        if (!code) code = object.raw_json().get(raw);
    } else if (!code && type == ondemand::json_type::array) {
        ondemand::array array;
        code = v.get_array().get(array);
        if (!code) code = array.raw_json().get(raw);
    } else if (!code) {
        raw = v.raw_json_token();
    }
    if (code) return impl_.Fault(code), std::nullopt;
    while (!raw.empty() && std::isspace(static_cast<unsigned char>(raw.back())))
        raw.remove_suffix(1);
    return raw;
}

bool JsonStreamValue::Skip() {
    ondemand::value& v = V(value_);
    ondemand::json_type type{};
    if (auto code = v.type().get(type)) return impl_.Fault(code);
    switch (type) {
    case ondemand::json_type::object:
        return ForEachMember([](std::string_view, JsonStreamValue& member) { return member.Skip(); });
    case ondemand::json_type::array:
        return ForEachElement([](std::size_t, JsonStreamValue& element) { return element.Skip(); });
    case ondemand::json_type::number: {
        ondemand::number number;
        if (auto code = v.get_number().get(number))
            return impl_.Fault(code == simdjson::INCORRECT_TYPE ? simdjson::NUMBER_ERROR : code);
        return true;
    }
    case ondemand::json_type::string: {
        std::string_view text;
        if (auto code = v.get_string().get(text)) return impl_.Fault(code);
        return true;
    }
    case ondemand::json_type::boolean: {
        bool b = false;
        if (auto code = v.get_bool().get(b)) return impl_.Fault(code);
        return true;
    }
    case ondemand::json_type::null: {
        bool isNull = false;
        if (auto code = v.is_null().get(isNull)) return impl_.Fault(code);
        return isNull || impl_.Fault(simdjson::N_ATOM_ERROR);
    }
    }
    return impl_.Fault(simdjson::TAPE_ERROR);
}

bool ReadJsonStream(std::string_view text, const std::function<bool(JsonStreamValue&)>& read,
                    std::string* error) {
    const auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    // The text is copied once into a buffer with the padding the reader needs past its end.
    simdjson::padded_string padded(text);
    ondemand::parser parser;
    // The reader's own depth check (Impl::Enter) stops a level before the parser's limit.
    if (auto code = parser.allocate(std::max<std::size_t>(padded.size(), 64), kMaxDepth + 2))
        return fail(std::string("cannot read JSON text: ") + simdjson::error_message(code));
    ondemand::document document;
    if (auto code = parser.iterate(padded).get(document))
        return fail(std::string("malformed JSON text: ") + simdjson::error_message(code));

    JsonStreamValue::Impl impl;
    ondemand::json_type type{};
    if (auto code = document.type().get(type))
        return fail(std::string("malformed JSON text: ") + simdjson::error_message(code));
    if (type != ondemand::json_type::object && type != ondemand::json_type::array) {
        // A bare scalar: valid JSON, but never a record.
        return fail(std::string("JSON text is not an object (found ") + TypeNameOf(type) + ")");
    }
    ondemand::value root;
    if (auto code = document.get_value().get(root))
        return fail(std::string("malformed JSON text: ") + simdjson::error_message(code));
    JsonStreamValue value(impl, &root);
    const bool ok = read(value);
    if (!impl.syntaxError.empty()) return fail(impl.syntaxError);
    if (!ok) return false;
    // Past the end of the value there must be nothing left but whitespace.
    const char* rest = nullptr;
    if (document.current_location().get(rest) == simdjson::SUCCESS)
        return fail("malformed JSON text: characters after the end of the value");
    return true;
}

} // namespace engine
