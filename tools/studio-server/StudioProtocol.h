#pragma once

#include "FormFields.h"
#include "PlayerStore.h"

#include <string>

// An answer to one request: status 200 with the text the game reads, or a refusal.
struct StudioAnswer {
    int status = 200;
    std::string body;
};

// The three scripts the game posts to, apart from HTTP: each takes the form and answers. Requests
// for a registered player must carry that player's secret; refusals change nothing.
class StudioProtocol {
public:
    // Limits of the fields, in bytes.
    static constexpr size_t kIdBytes = 128;
    static constexpr size_t kProfileBytes = 256;
    static constexpr size_t kStylesBytes = 64 * 1024;
    static constexpr size_t kUserDataBytes = 256 * 1024;
    static constexpr size_t kErrorLogBytes = 256 * 1024;
    static constexpr size_t kAppNameBytes = 128;

    explicit StudioProtocol(PlayerStore& store) : store(store) {}

    // "VersionController.php".
    StudioAnswer Version(const FormFields& form);
    // "UserController.php".
    StudioAnswer User(const FormFields& form);
    // "TessaraController.php".
    StudioAnswer Game(const FormFields& form);

    // A refusal as the game gets it: {"error": message}.
    static StudioAnswer Refusal(int status, const std::string& message);

private:
    template <typename Fn>
    StudioAnswer Guarded(Fn&& fn);
    // Throws 403 unless the form carries the player's secret.
    static void CheckSecret(const FormFields& form, const PlayerRecord& player);
    // The registered player whose secret the form carries; 403 otherwise.
    PlayerRecord Authorised(const FormFields& form, const std::string& fbId);
    StudioAnswer GameData(const PlayerRecord& player);

    PlayerStore& store;
};
