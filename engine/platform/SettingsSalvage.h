#pragma once
// What happens to a damaged settings file: it is copied aside under a time-stamped name that no later
// damage overwrites (the last KeptCopies are kept), every key that still reads is carried into a fresh
// file that takes its place, and the log names the copy and what was lost.

#include "engine/platform/SettingsStore.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class SettingsSalvage {
public:
    static constexpr std::size_t KeptCopies = 5;

    // Copies `path` (and its WAL) to `path` + ".corrupt-YYYYMMDD-HHMMSS" (numbered when that name is
    // taken) and removes the oldest copies beyond KeptCopies. The copy's path, or the empty text with
    // `error`.
    static std::string KeepCopy(const std::string& path, std::string& error);
    // Keeps a copy of the damaged file, salvages its readable keys into a fresh file at `path` and
    // opens that. `damage` says what is wrong, for the log.
    static std::unique_ptr<SettingsStore> Rescue(const std::string& path, const char* vfs,
                                                 const std::string& damage);
};

} // namespace engine
