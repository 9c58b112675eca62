/*
 * Sets and reads one flag in the settings store; a missing key reads as not set.
 */
#include "ui/Pressclick.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"

namespace tessara {

void Pressclick::Store() {
    engine::Engine::Instance().settings().SetInt(Key, 1);
}

bool Pressclick::IsSet() {
    return engine::Engine::Instance().settings().GetInt(Key, 0) == 1;
}

} // namespace tessara
