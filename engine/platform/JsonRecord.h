#pragma once
// JSON in the plain-record form used for stored and sent records: one object per record, members
// named and ordered as the record's fields, integers and enumerations as numbers, every member
// always written, compact unless indentation is asked for. When reading, a missing member keeps the
// field's default, unknown members are ignored and a member of the wrong type keeps the default too.
// Malformed text is an error value, never a crash.
//
// A record declares its fields once for each direction, in field order:
//
//     struct Score {
//         int points = 0;
//         std::string owner;
//         std::vector<int> history;
//         Color tint = Color::White();
//         void Write(engine::JsonWriter& w) const {
//             w.Put("points", points).Put("owner", owner).Put("history", history).Put("tint", tint);
//         }
//         void Read(const engine::JsonReader& r) {
//             r.Get("points", points);
//             r.Get("owner", owner);
//             r.Get("history", history);
//             r.Get("tint", tint);
//         }
//     };
//
//     std::string text = engine::ToJsonText(score);          // compact
//     std::string pretty = engine::ToJsonText(score, 2);     // indented, one member per line
//     Score back;                                            // starts from the defaults
//     std::string error;
//     if (!engine::FromJsonText(text, back, &error)) ...     // malformed: `back` untouched
//
// Records nest (a member whose type has Read/Write), and vectors of any supported type work.
// Supported member types: int, long long, unsigned, float, double, bool, std::string, enumerations
// (as their integer value), Color (object {"r","g","b","a"}), std::vector<T>, nested records and
// raw nlohmann::ordered_json.
//
// Large stored records (the saved game and its undo history) skip the tree both ways:
// - JsonTextWriter writes a record's text straight into a string, byte for byte what the tree
//   writer dumps compact. A record opts in with `void Write(engine::JsonTextWriter&) const`; members
//   that only have the tree writer are dumped through it in place.
// - JsonStreamValue reads text on demand (no document tree) and strictly: the record code asks for
//   each member's value with the type it needs and decides what a mismatch means, so a wrong type,
//   a value out of range or a hostile size becomes an error naming the member instead of a default.

#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses JSON text. Malformed or too deeply nested text gives nullopt and, when `error` is given,
// a readable description of what was wrong and where.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Writes JSON text: compact for indent < 0, else indented by that many spaces per level. Invalid
// UTF-8 in texts is replaced rather than thrown on.
std::string DumpJson(const Json& json, int indent = -1);

class JsonReader;
class JsonWriter;
class JsonTextWriter;

template <class T>
concept JsonReadableRecord = requires(T& t, const JsonReader& r) {
    t.Read(r);
};
template <class T>
concept JsonWritableRecord = requires(const T& t, JsonWriter& w) {
    t.Write(w);
};
template <class T>
concept JsonTextRecord = requires(const T& t, JsonTextWriter& w) {
    t.Write(w);
};

// Conversions of one value. FromJsonValue leaves `out` unchanged and answers false when the JSON
// value has the wrong type or is out of range.
bool FromJsonValue(const Json& j, int& out);
bool FromJsonValue(const Json& j, long long& out);
bool FromJsonValue(const Json& j, unsigned& out);
bool FromJsonValue(const Json& j, float& out);
bool FromJsonValue(const Json& j, double& out);
bool FromJsonValue(const Json& j, bool& out);
bool FromJsonValue(const Json& j, std::string& out);
bool FromJsonValue(const Json& j, Color& out);
bool FromJsonValue(const Json& j, Json& out);

Json ToJsonValue(int v);
Json ToJsonValue(long long v);
Json ToJsonValue(unsigned v);
// Floats are written with their shortest exact decimal form (0.1f as 0.1, not 0.10000000149...).
Json ToJsonValue(float v);
Json ToJsonValue(double v);
Json ToJsonValue(bool v);
Json ToJsonValue(const std::string& v);
Json ToJsonValue(const char* v);
Json ToJsonValue(const Color& v);
Json ToJsonValue(const Json& v);

template <class E>
requires std::is_enum_v<E>
bool FromJsonValue(const Json& j, E& out) {
    using U = std::underlying_type_t<E>;
    long long raw = 0;
    if (!FromJsonValue(j, raw)) return false;
    if (raw < static_cast<long long>(std::numeric_limits<U>::min()) ||
        raw > static_cast<long long>(std::numeric_limits<U>::max()))
        return false;
    out = static_cast<E>(static_cast<U>(raw));
    return true;
}

template <class E>
requires std::is_enum_v<E> Json ToJsonValue(E v) {
    return Json(static_cast<long long>(v));
}

template <JsonReadableRecord T>
bool FromJsonValue(const Json& j, T& out);
template <JsonWritableRecord T>
Json ToJsonValue(const T& record);
// A record that only writes text becomes a tree by reading its text back.
template <JsonTextRecord T>
requires(!JsonWritableRecord<T>) Json ToJsonValue(const T& record);

// A vector is read whole: when any element has the wrong type the vector keeps its old value.
template <class T>
bool FromJsonValue(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> items;
    items.reserve(j.size());
    for (const Json& element : j) {
        T item{};
        if (!FromJsonValue(element, item)) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

template <class T>
Json ToJsonValue(const std::vector<T>& items) {
    Json array = Json::array();
    for (const T& item : items)
        array.push_back(ToJsonValue(item));
    return array;
}

// Reads the members of one JSON object into fields. A reader over anything but an object has no
// members, so every Get keeps its default.
class JsonReader {
public:
    // The reader refers to the JSON value, which must outlive it (a temporary would not).
    explicit JsonReader(const Json& object) : object_(object) {}
    explicit JsonReader(Json&&) = delete;
    // The reporting mode: a member that is present but cannot be read into its field (wrong type,
    // out of range) still keeps the field's value, and is also listed in `unusable`, so the caller can
    // keep the stored text aside before a later write replaces the value.
    JsonReader(const Json& object, std::vector<std::string>* unusable)
        : object_(object), unusable_(unusable) {}
    JsonReader(Json&&, std::vector<std::string>*) = delete;

    bool IsObject() const { return object_.is_object(); }
    bool Has(std::string_view name) const { return Member(name) != nullptr; }
    // The member's value, or nullptr when there is none (or this is not an object).
    const Json* Member(std::string_view name) const;
    const Json& json() const { return object_; }

    // Sets `field` from the member when it is present with a fitting type; answers whether it did.
    template <class T>
    bool Get(std::string_view name, T& field) const {
        const Json* member = Member(name);
        if (!member) return false;
        if (FromJsonValue(*member, field)) return true;
        if (unusable_) Unusable(name, *member);
        return false;
    }

private:
    void Unusable(std::string_view name, const Json& member) const;

    const Json& object_;
    std::vector<std::string>* unusable_ = nullptr;
};

// Builds one JSON object member by member, in the order of the calls.
class JsonWriter {
public:
    JsonWriter() : object_(Json::object()) {}

    template <class T>
    JsonWriter& Put(std::string_view name, const T& value) {
        object_[std::string(name)] = ToJsonValue(value);
        return *this;
    }

    const Json& json() const { return object_; }
    Json Take() { return std::move(object_); }
    std::string Dump(int indent = -1) const { return DumpJson(object_, indent); }

private:
    Json object_;
};

template <JsonReadableRecord T>
bool FromJsonValue(const Json& j, T& out) {
    if (!j.is_object()) return false;
    out.Read(JsonReader(j));
    return true;
}

template <JsonWritableRecord T>
Json ToJsonValue(const T& record) {
    JsonWriter writer;
    record.Write(writer);
    return writer.Take();
}

template <JsonTextRecord T>
void AppendJsonText(const T& record, std::string& out);

// The record's JSON text: compact for indent < 0, else indented.
template <class T>
requires JsonWritableRecord<T> || JsonTextRecord<T> std::string ToJsonText(const T& record, int indent = -1) {
    if constexpr (JsonTextRecord<T>) {
        if (indent < 0) {
            std::string text;
            AppendJsonText(record, text);
            return text;
        }
    }
    return DumpJson(ToJsonValue(record), indent);
}

// Reads a record from JSON text on top of its current values. Malformed text, or text that is not a
// JSON object, leaves the record untouched and answers false (with the reason in `error`).
// With `unusable` given, the record's own members that were present but unusable are listed there
// (the reporting mode of JsonReader).
template <JsonReadableRecord T>
bool FromJsonText(std::string_view text, T& record, std::string* error = nullptr,
                  std::vector<std::string>* unusable = nullptr) {
    std::optional<Json> parsed = ParseJson(text, error);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        if (error) *error = "JSON text is not an object (found " + std::string(parsed->type_name()) + ")";
        return false;
    }
    record.Read(JsonReader(*parsed, unusable));
    return true;
}

// ---- Direct writing ------------------------------------------------------------------------------

// Appends one JSON object's members to a string, compact, in the order of the calls. The text is
// exactly what DumpJson writes for the same values, so stored texts do not change when a record moves
// from the tree writer to this one.
class JsonTextWriter {
public:
    // Members are appended to `out`; the braces around them are the caller's (WriteJsonText adds them).
    explicit JsonTextWriter(std::string& out) : out_(out) {}

    template <class T>
    JsonTextWriter& Put(std::string_view name, const T& value) {
        Name(name);
        Value(value);
        return *this;
    }

    void Value(int v) { Integer(v); }
    void Value(long long v) { Integer(v); }
    void Value(unsigned v) { Integer(static_cast<long long>(v)); }
    void Value(bool v) { out_.append(v ? "true" : "false"); }
    void Value(const std::string& v);
    void Value(const char* v) { Value(std::string(v ? v : "")); }
    void Value(float v) { Value(ToJsonValue(v)); }
    void Value(double v) { Value(ToJsonValue(v)); }
    void Value(const Color& v) { Value(ToJsonValue(v)); }
    void Value(const Json& v) { out_.append(DumpJson(v)); }
    template <class E>
    requires std::is_enum_v<E>
    void Value(E v) { Integer(static_cast<long long>(v)); }
    template <class T>
    void Value(const std::vector<T>& items) {
        out_.push_back('[');
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) out_.push_back(',');
            Value(items[i]);
        }
        out_.push_back(']');
    }
    template <JsonTextRecord T>
    void Value(const T& record) {
        out_.push_back('{');
        JsonTextWriter members(out_);
        record.Write(members);
        out_.push_back('}');
    }
    // A record that only has the tree writer is dumped through it.
    template <JsonWritableRecord T>
    requires(!JsonTextRecord<T>) void Value(const T& record) { Value(ToJsonValue(record)); }
    // An object whose members `members(JsonTextWriter&)` writes, in place.
    template <class F>
    void Object(F members) {
        out_.push_back('{');
        JsonTextWriter inner(out_);
        members(inner);
        out_.push_back('}');
    }
    // A member holding an array whose elements `each(JsonTextWriter&, const T&)` writes.
    template <class T, class F>
    JsonTextWriter& PutEach(std::string_view name, const std::vector<T>& items, F each) {
        Name(name);
        out_.push_back('[');
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) out_.push_back(',');
            each(*this, items[i]);
        }
        out_.push_back(']');
        return *this;
    }

    std::string& out() { return out_; }

    // Starts a member by its name; one Value or Object call writes its value.
    void Name(std::string_view name);

private:
    void Integer(long long v);

    std::string& out_;
    bool first_ = true;
};

// Appends the record's compact text to `out`.
template <JsonTextRecord T>
void AppendJsonText(const T& record, std::string& out) {
    JsonTextWriter(out).Value(record);
}

template <JsonTextRecord T>
requires(!JsonWritableRecord<T>) Json ToJsonValue(const T& record) {
    std::string text;
    AppendJsonText(record, text);
    return ParseJson(text).value_or(Json());
}

// ---- On-demand strict reading -----------------------------------------------------------------

// One value of a text being read on demand. A value is read once, front to back: ask for its type,
// then read it as a scalar, walk its elements or members, or Skip it. A failed scalar read leaves the
// value unread, so the caller can still ask its type for the error text. Syntax faults of the text
// (truncation, stray characters) are kept by the reading as a whole and reported by ReadJsonStream in
// place of whatever the record code made of them.
class JsonStreamValue {
public:
    // The type as the tree reader names it: "object", "array", "string", "number", "boolean", "null".
    const char* TypeName();
    bool IsObject();
    bool IsArray();

    // True, with `out` set, when the value has that type and fits; integers accept an integral float
    // (3.0) as the tree reader does.
    bool Read(int& out);
    bool Read(long long& out);
    bool Read(bool& out);
    bool Read(std::string& out);

    // The number of elements of an array, counted without reading them (nullopt when not an array).
    std::optional<std::size_t> CountElements();
    // Walks the elements (members) in text order; `each` answering false stops the walk, which then
    // answers false. Values `each` leaves unread are skipped.
    bool ForEachElement(const std::function<bool(std::size_t index, JsonStreamValue& element)>& each);
    bool ForEachMember(const std::function<bool(std::string_view name, JsonStreamValue& member)>& each);

    // How an integer array read went.
    struct IntArrayResult {
        enum class Fault { None, NotAnArray, TooLong, BadElement } fault = Fault::None;
        // The first unusable element and its text (BadElement).
        std::size_t index = 0;
        std::string text;
    };
    // The last integer array read, kept during one reading. Arrays of a history grow one after the
    // other (each snapshot's score stack is the previous one and a few more), so an array whose text
    // begins with the previous one's parses only what it adds.
    struct IntArrayMemo {
        std::string_view text;
        std::vector<int> values;
    };
    // Reads an array of at most `maxCount` integers within [min, max] into `out` (replacing its
    // contents); integers accept an integral float (3.0) as the tree reader does.
    IntArrayResult ReadIntArray(std::vector<int>& out, long long min, long long max, std::size_t maxCount,
                                IntArrayMemo* memo = nullptr);

    // The value's own text (for handing a small part to the tree reader).
    std::optional<std::string_view> RawText();
    // Checks the value's syntax to its end without keeping anything (for members a record ignores).
    bool Skip();

    struct Impl;
    explicit JsonStreamValue(Impl& impl, void* value) : impl_(impl), value_(value) {}

private:
    Impl& impl_;
    void* value_;
};

// Reads `text` on demand and hands its top-level value to `read`. Answers false with the reason in
// `error`: a syntax fault of the text (malformed, truncated, nested deeper than the tree reader
// allows, trailing characters) or what `read` put there when it answered false.
bool ReadJsonStream(std::string_view text, const std::function<bool(JsonStreamValue&)>& read,
                    std::string* error);

} // namespace engine
