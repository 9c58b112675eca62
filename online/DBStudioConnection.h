#pragma once
// The backend session's view of the studio server connection: DBConnection_Ctl's registration and
// profile, TessaraDBConnection_Ctl's game-data download and upload.

#include "online/StudioConnection.h"

namespace tessara {

class DBStudioConnection : public StudioConnection {
public:
    void GetGameDataIE(std::function<void(bool skip)> onSuccess, FailCallback onFail) override;
    void UpdateGameData(std::function<void()> onSuccess, FailCallback onFail) override;
    void RegisterOrUpdateIE(const SocialProfile& profile, std::function<void()> onSuccess,
                            FailCallback onFail) override;

    std::string first_name() const override;
    std::string middle_name() const override;
    std::string last_name() const override;
    std::string fb_id() const override;
    std::string email() const override;
    bool LinkedFB() const override;
    bool versionRequirementMet() const override;
};

} // namespace tessara
