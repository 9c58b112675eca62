#pragma once
// What the backend session, the connect offer and the support e-mail need of the studio-server
// connection: the game-data download and upload, the user registration after a social login, and
// the profile it keeps. The studio connection implements it; the backend session is given one.

#include "services/SocialLogin.h"

#include <functional>
#include <string>

namespace tessara {

class StudioConnection {
public:
    using FailCallback = std::function<void(const std::string& condition, const std::string& stackTrace)>;

    virtual ~StudioConnection() = default;

    // Downloads the player's game data. `skip` is true when the server ordered the high score to be
    // overwritten (the backend statistics are then not read).
    virtual void GetGameDataIE(std::function<void(bool skip)> onSuccess, FailCallback onFail) = 0;
    // Uploads the player's game data (and the error log when it has unsent entries).
    virtual void UpdateGameData(std::function<void()> onSuccess, FailCallback onFail) = 0;
    // Registers the logged-in player: keeps the profile (fb_id, names, e-mail) and stores "fb_id".
    virtual void RegisterOrUpdateIE(const SocialProfile& profile, std::function<void()> onSuccess,
                                    FailCallback onFail) = 0;

    virtual std::string first_name() const = 0;
    virtual std::string middle_name() const = 0;
    virtual std::string last_name() const = 0;
    virtual std::string fb_id() const = 0;
    virtual std::string email() const = 0;
    // A social-network account is linked to this device's player.
    virtual bool LinkedFB() const = 0;
    // The version check has passed (the game's version is at least the server's minimum).
    virtual bool versionRequirementMet() const = 0;
};

} // namespace tessara
