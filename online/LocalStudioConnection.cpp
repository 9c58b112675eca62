/*
 * Each call answers through one of its callbacks before it returns, so a caller must have its own
 * state ready beforehand. Downloads and uploads are counted before the failure test, so the
 * counters include failed calls.
 */
#include "online/LocalStudioConnection.h"

#include "online/PlayfabManager.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"

namespace tessara {

namespace {
// Uses up one scripted failure: with remaining at 2, two calls fail and the third succeeds,
// leaving the counter at 0.
bool Failing(int& remaining) {
    if (remaining <= 0) return false;
    --remaining;
    return true;
}
} // namespace

void LocalStudioConnection::GetGameDataIE(std::function<void(bool skip)> onSuccess, FailCallback onFail) {
    ++downloads;
    if (Failing(failDownloads)) {
        if (onFail) onFail("The game data could not be downloaded", "at LocalStudioConnection.GetGameDataIE");
        return;
    }
    if (onSuccess) onSuccess(overwriteHighscore);
}

void LocalStudioConnection::UpdateGameData(std::function<void()> onSuccess, FailCallback onFail) {
    ++uploads;
    if (Failing(failUploads)) {
        if (onFail) onFail("The game data could not be uploaded", "at LocalStudioConnection.UpdateGameData");
        return;
    }
    if (onSuccess) onSuccess();
}

void LocalStudioConnection::RegisterOrUpdateIE(const SocialProfile& player, std::function<void()> onSuccess,
                                               FailCallback onFail) {
    if (Failing(failRegistrations)) {
        if (onFail)
            onFail("The player could not be registered", "at LocalStudioConnection.RegisterOrUpdateIE");
        return;
    }
    // A scripted failure has returned by now, so it leaves the previous profile and the stored id
    // as they were.
    profile = player;
    engine::Engine::Instance().settings().SetString(PlayfabManager::fbIdKey, player.id);
    if (onSuccess) onSuccess();
}

bool LocalStudioConnection::LinkedFB() const {
    return !engine::Engine::Instance().settings().GetString(PlayfabManager::fbIdKey).empty();
}

} // namespace tessara
