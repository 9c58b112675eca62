/*
 * Reads and flips the stored volume of two channels through one pair of helpers, so both follow
 * the same rule.
 */
#include "ui/SoundSwitches.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"

namespace tessara {

namespace {
// A key that was never stored reads as 0, so the channel starts unmuted.
bool Muted(const char* key) {
    return engine::Engine::Instance().settings().GetFloat(key, 0) <= SoundSwitches::mutedVolume;
}
// A level above -80 counts as on: -20 becomes -80, and the next toggle gives 0, not -20.
void Toggle(const char* key) {
    engine::Engine::Instance().settings().SetFloat(key, Muted(key) ? 0.0f : SoundSwitches::mutedVolume);
}
} // namespace

bool SoundSwitches::MusicMuted() {
    return Muted(musicKey);
}
bool SoundSwitches::SndfxMuted() {
    return Muted(sndFxKey);
}
void SoundSwitches::ToggleMusicVolume() {
    Toggle(musicKey);
}
void SoundSwitches::ToggleSndfxVolume() {
    Toggle(sndFxKey);
}

} // namespace tessara
