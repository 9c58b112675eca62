#pragma once

#include "ConnectionPool.h"

#include <optional>
#include <string>
#include <vector>

// What the version check answers for one application name.
struct VersionInfo {
    std::string currentVersion;
    std::string minVersion;
    std::string displayText;
};

// The social-network profile a player's game sends with its registration.
struct PlayerProfile {
    std::string firstName;
    std::string lastName;
    std::string middleName;
    std::string ageRange;
    std::string email;
    std::string country;
};

struct PlayerRecord {
    std::string fbId;
    // SHA-256 of the player's secret in hexadecimal; empty after the studio reset it.
    std::string secretDigest;
    PlayerProfile profile;
    // Something was uploaded or the studio ordered a correction: the download answers an object.
    bool hasGameData = false;
    long long highscore = 0;
    std::optional<std::string> styles;
    std::optional<std::string> userData;
    int payingUser = 0;
    int overwrite = 0;
    std::string registeredAt;
    std::optional<std::string> updatedAt;
    long long errorLogCount = 0;
};

struct ErrorLogEntry {
    std::string receivedAt;
    std::string errorLog;
};

// The studio server's data: versions, players, their game data and error logs. One implementation
// over SQL serves both databases; the connection supplies the dialect. Every method is one committed
// transaction and throws StoreError when the database fails (then nothing of it was stored).
class PlayerStore {
public:
    // The newest error logs kept per player.
    static constexpr int kErrorLogsKept = 20;
    // The application name a new database knows.
    static constexpr const char* kDefaultApp = "Tessara_ANDROID";

    // Creates the tables when missing and the default version record.
    explicit PlayerStore(ConnectionPool& pool);

    std::optional<VersionInfo> Version(const std::string& appName);
    void SetVersion(const std::string& appName, const VersionInfo& version);

    std::optional<PlayerRecord> FindPlayer(const std::string& fbId);
    // Registers a new player, or gives a player whose secret the studio reset the new digest. False
    // when the id already has a secret (so a racing second registration never takes it over).
    bool ClaimPlayer(const std::string& fbId, const std::string& secretDigest, const PlayerProfile& profile);
    void UpdateProfile(const std::string& fbId, const PlayerProfile& profile);
    // Stores the uploaded game data; the high score only while no studio correction is pending.
    void UpdateGameData(const std::string& fbId, long long highscore, const std::string& styles,
                        const std::string& userData);
    // Adds an error log and drops all but the newest kErrorLogsKept of that player.
    void AddErrorLog(const std::string& fbId, const std::string& errorLog);
    // These return false when the player is unknown.
    bool SetPayingUser(const std::string& fbId, int payingUser);
    bool SetOverwrite(const std::string& fbId, int overwrite);
    // The studio's correction: the high score and the overwrite flag 1 together.
    bool SetHighscoreCorrection(const std::string& fbId, long long highscore);
    bool ResetSecret(const std::string& fbId);

    std::vector<PlayerRecord> ListPlayers();
    // Newest first.
    std::vector<ErrorLogEntry> ErrorLogs(const std::string& fbId);

private:
    template <typename Fn>
    auto Run(Fn&& fn);
    template <typename Fn>
    auto Write(Fn&& fn);

    ConnectionPool& pool;
};
