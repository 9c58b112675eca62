#pragma once
// Placeholder: the typed key-value settings store.
#include <memory>
#include <string>
namespace engine {
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual void Flush() {}
};
class MemorySettingsStore : public SettingsStore {};
std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::string& path);
} // namespace engine
