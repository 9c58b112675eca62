/*
 * Ignores the path and returns an in-memory store, so no file is opened.
 */
#include "engine/SettingsStore.h"
namespace engine {
std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::string&) { return std::make_unique<MemorySettingsStore>(); }
} // namespace engine
