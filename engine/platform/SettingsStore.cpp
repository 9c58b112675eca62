/*
 * The typed getters all go through Read and fall back to the caller's default when it yields
 * nothing or a value of another type. MemorySettingsStore implements Read and the writes on a
 * container in memory, so nothing here reaches a disk.
 */
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {
// The value of the key when it holds a T, else the default.
template <class T>
T ReadAs(const std::optional<SettingValue>& stored, const T& def) {
    // Types are not converted: an int 3 read through GetFloat gives the default, not 3.0.
    if (stored)
        if (const T* value = std::get_if<T>(&*stored)) return *value;
    return def;
}
} // namespace

int SettingsStore::GetInt(const std::string& key, int def) const {
    return ReadAs<int>(Read(key), def);
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    return ReadAs<float>(Read(key), def);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    // The text read is handed on, not copied a second time (a saved history runs to megabytes).
    std::optional<SettingValue> stored = Read(key);
    if (stored)
        if (std::string* text = std::get_if<std::string>(&*stored)) return std::move(*text);
    return def;
}

// The length in bytes; a stored empty text gives 0, while a missing key or a non-text value gives
// nullopt.
std::optional<std::size_t> SettingsStore::TextSize(const std::string& key) const {
    const std::optional<SettingValue> value = Read(key);
    if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value).size();
}

const std::string& SettingsStore::SaveProblem() const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return none;
}

void SettingsStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
    // Written one by one in the given order, so a repeated key's last value is written last.
    for (const auto& [key, value] : values)
        SetString(key, value);
}

std::optional<SettingValue> MemorySettingsStore::Read(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::Write(const std::string& key, SettingValue value) {
    // Replaces an existing value even when its type differs.
    values_[key] = std::move(value);
}

void MemorySettingsStore::Erase(const std::string& key) {
    values_.erase(key);
}

void MemorySettingsStore::EraseAll() {
    values_.clear();
}

} // namespace engine
