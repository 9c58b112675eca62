#pragma once
// A studio connection that stays on the device: it keeps the registered profile, stores "fb_id" and
// answers the game-data download and upload at once. The developer option --fake-backend uses it
// when no studio server is set up, and tests script it (a number of failures for each call, and
// the server's overwrite order).

#include "online/StudioConnection.h"

namespace tessara {

class LocalStudioConnection : public StudioConnection {
public:
    SocialProfile profile;
    bool versionMet = true;
    // The download orders the high score to be overwritten (the backend statistics are skipped).
    bool overwriteHighscore = false;
    // The next calls of each kind that fail.
    int failDownloads = 0;
    int failUploads = 0;
    int failRegistrations = 0;
    int downloads = 0;
    int uploads = 0;

    void GetGameDataIE(std::function<void(bool skip)> onSuccess, FailCallback onFail) override;
    void UpdateGameData(std::function<void()> onSuccess, FailCallback onFail) override;
    void RegisterOrUpdateIE(const SocialProfile& player, std::function<void()> onSuccess,
                            FailCallback onFail) override;

    std::string first_name() const override { return profile.first_name; }
    std::string middle_name() const override { return profile.middle_name; }
    std::string last_name() const override { return profile.last_name; }
    std::string fb_id() const override { return profile.id; }
    std::string email() const override { return profile.email; }
    bool LinkedFB() const override;
    bool versionRequirementMet() const override { return versionMet; }
};

} // namespace tessara
