#pragma once
// The studio server's connection constants: read from assets/config/connection.json, then the server
// address replaced by the "StudioServerURL" setting and, above that, by --server-url. The key of the
// IP-geolocation service is never part of the game's files: it is the "GeolocationKey" setting, empty
// unless a studio sets it, and no request sends it.

#include <optional>
#include <string>

namespace tessara {

struct ConnectionConstantsSO {
    static constexpr const char* ConfigName = "connection";
    static constexpr const char* serverUrlKey = "StudioServerURL";
    static constexpr const char* caFileKey = "StudioCaFile";
    static constexpr const char* geolocationKeyKey = "GeolocationKey";

    // Seconds allowed to the user, geolocation and game-data requests.
    float timeOut = 10;
    std::string ipsKey;
    // Base address without a trailing "/".
    std::string serverURL = "https://studio.tessara.example";
    std::string userController = "UserController.php";
    std::string gameController = "TessaraController.php";
    std::string versionController = "VersionController.php";
    std::string geolocationURL = "https://geo.tessara.example/json";

    // The constants of this run, from the configuration, the setting and the command line.
    static ConnectionConstantsSO Load();
    // The address given on the command line for this run (empty: none).
    static void SetServerUrlOverride(const std::string& url);
    // An http or https address without its trailing "/"s, or nullopt when it is not one.
    static std::optional<std::string> NormalisedServerUrl(const std::string& url);
};

} // namespace tessara
