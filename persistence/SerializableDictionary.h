#pragma once
// A map that travels inside a JSON record as two parallel arrays, "keys" and "values".
// The lists are the stored form; the hash map is a lookup built from them the first time any
// operation runs (FillDictionary) and kept in step with them afterwards. Entry i of `values`
// belongs to entry i of `keys`, and the lists keep insertion order, so the stored text is stable.

#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessara {

template <class Key, class Value>
class SerializableDictionary {
public:
    using Map = std::unordered_map<Key, Value>;

    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary& other)
        : keys_(other.keys_), values_(other.values_) {}
    SerializableDictionary& operator=(const SerializableDictionary& other) {
        if (this != &other) {
            keys_ = other.keys_;
            values_ = other.values_;
            dictionary_.clear();
            filled_ = false;
        }
        return *this;
    }
    SerializableDictionary(SerializableDictionary&&) noexcept = default;
    SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;

    bool ContainsKey(const Key& key) const {
        FillDictionary();
        return dictionary_.contains(key);
    }

    // The value stored for a key. The key must exist: an absent key throws std::out_of_range,
    // so callers that are not sure ask ContainsKey first.
    const Value& operator[](const Key& key) const {
        FillDictionary();
        auto it = dictionary_.find(key);
        if (it == dictionary_.end())
            throw std::out_of_range("Dictionary doesn't have key : " + KeyName(key) +
                                    " (ask ContainsKey before reading a value)");
        return it->second;
    }

    // Stores a value: adds the pair when the key is absent, otherwise replaces its value in the
    // map and in the list.
    void Set(const Key& key, Value value) {
        FillDictionary();
        auto it = dictionary_.find(key);
        if (it == dictionary_.end()) {
            Add(key, std::move(value));
            return;
        }
        values_[IndexOf(key)] = value;
        it->second = std::move(value);
    }

    // Adds a pair. A key that is already present keeps its old value and the error is logged.
    void Add(const Key& key, Value value) {
        FillDictionary();
        if (dictionary_.contains(key)) {
            engine::Log::Error("Dictionary already has key : " + KeyName(key));
            return;
        }
        keys_.push_back(key);
        values_.push_back(value);
        dictionary_.emplace(key, std::move(value));
    }

    // Removes a pair; an absent key is logged as an error. The value is removed at the key's own
    // position, so the two lists stay paired even when several keys hold equal values.
    void Remove(const Key& key) {
        FillDictionary();
        if (!dictionary_.contains(key)) {
            engine::Log::Error("Dictionary doesn't have key : " + KeyName(key));
            return;
        }
        std::size_t index = IndexOf(key);
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
        dictionary_.erase(key);
    }

    // The lookup map, for iteration (its order is the hash map's; Keys() gives insertion order).
    const Map& Dictionary() const {
        FillDictionary();
        return dictionary_;
    }
    const std::vector<Key>& Keys() const {
        FillDictionary();
        return keys_;
    }
    const std::vector<Value>& Values() const {
        FillDictionary();
        return values_;
    }
    std::size_t Count() const {
        FillDictionary();
        return keys_.size();
    }

    // The stored form, {"keys": [...], "values": [...]}, through the engine's plain-record JSON
    // (enumeration keys are written as numbers).
    void Write(engine::JsonWriter& writer) const {
        FillDictionary();
        writer.Put("keys", keys_).Put("values", values_);
    }

    // Reads the stored form over this map. A pair whose key or value has the wrong type is skipped
    // as a whole, so one bad entry never shifts the pairing of the entries after it.
    void Read(const engine::JsonReader& reader) {
        const engine::Json* keys = reader.Member("keys");
        const engine::Json* values = reader.Member("values");
        keys_.clear();
        values_.clear();
        dictionary_.clear();
        filled_ = false;
        if (!keys || !values || !keys->is_array() || !values->is_array()) return;
        if (keys->size() != values->size())
            engine::Log::Warning("Dictionary lists differ in length (" + std::to_string(keys->size()) +
                                 " keys, " + std::to_string(values->size()) +
                                 " values); the unpaired entries are dropped");
        std::size_t count = std::min(keys->size(), values->size());
        for (std::size_t i = 0; i < count; ++i) {
            Key key{};
            Value value{};
            if (!engine::FromJsonValue((*keys)[i], key) || !engine::FromJsonValue((*values)[i], value))
                continue;
            keys_.push_back(key);
            values_.push_back(std::move(value));
        }
    }

    friend bool operator==(const SerializableDictionary& a, const SerializableDictionary& b) {
        return a.keys_ == b.keys_ && a.values_ == b.values_;
    }

private:
    // Builds the lookup from the lists once. The lists always have equal lengths (Read pairs them
    // up), but stored text may list a key more than once: the first occurrence wins and the later
    // entries are dropped from both lists in one pass, with one warning however many there are.
    void FillDictionary() const {
        if (filled_) return;
        filled_ = true;
        std::size_t kept = 0;
        std::size_t dropped = 0;
        std::string firstDropped;
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (!dictionary_.emplace(keys_[i], values_[i]).second) {
                if (dropped++ == 0) firstDropped = KeyName(keys_[i]);
                continue;
            }
            if (kept != i) {
                keys_[kept] = std::move(keys_[i]);
                values_[kept] = std::move(values_[i]);
            }
            ++kept;
        }
        keys_.resize(kept);
        values_.resize(kept);
        if (dropped == 1)
            engine::Log::Warning("Dictionary lists hold key " + firstDropped +
                                 " twice; the later entry is dropped");
        else if (dropped > 1)
            engine::Log::Warning("Dictionary lists repeat keys " + std::to_string(dropped) +
                                 " times (the first: " + firstDropped + "); the later entries are dropped");
    }

    std::size_t IndexOf(const Key& key) const {
        return static_cast<std::size_t>(std::find(keys_.begin(), keys_.end(), key) - keys_.begin());
    }

    static std::string KeyName(const Key& key) {
        if constexpr (requires { DictionaryKeyName(key); })
            return DictionaryKeyName(key);
        else if constexpr (std::is_enum_v<Key>)
            return std::to_string(static_cast<long long>(key));
        else if constexpr (std::is_arithmetic_v<Key>)
            return std::to_string(key);
        else
            return std::string(key);
    }

    mutable std::vector<Key> keys_;
    mutable std::vector<Value> values_;
    mutable Map dictionary_;
    mutable bool filled_ = false;
};

} // namespace tessara
