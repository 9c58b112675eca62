/*
 * Answers each question from the running engine at the moment of the call, with nothing cached;
 * without an engine every answer is false.
 */
#include "monetisation/AdConstants.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"

namespace tessara {

bool AdConstants::AdsRemoved() {
    // A missing key reads as 0, so ads stay on until 1 is stored.
    return engine::Engine::Exists() && engine::Engine::Instance().settings().GetInt(removeAdsKey, 0) == 1;
}

bool AdConstants::PolicyAccepted() {
    return engine::Engine::Exists() && engine::Engine::Instance().settings().GetInt(privacyPolicyKey, 0) == 1;
}

bool AdConstants::InternetAvailable() {
    return engine::Engine::Exists() && engine::Engine::Instance().platform().InternetReachable();
}

} // namespace tessara
