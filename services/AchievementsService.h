#pragma once
// The platform's achievements service as the game sees it: signing the local player in, reporting an
// achievement's progress as a percentage, reading back the progress the service holds, and opening the
// service's achievements screen. Answers come through callbacks; a service may answer at once or in a
// later frame, always on the main thread.

#include <functional>
#include <string>
#include <vector>

namespace tessara::services {

// One achievement as the service holds it for the player.
struct AchievementProgress {
    std::string id;
    double percentCompleted = 0; // 0 to 100
    bool completed = false;
};

// One row of an achievements screen: the service's configuration of an achievement (its texts are
// localization ids) with the player's progress.
struct AchievementScreenEntry {
    std::string id;
    std::string nameId;
    std::string descriptionId;
    double percentCompleted = 0;
    bool completed = false;
};

class IAchievementsService {
public:
    using Answer = std::function<void(bool success)>;
    using AchievementsAnswer = std::function<void(std::vector<AchievementProgress>)>;
    using ScreenPresenter = std::function<void(std::vector<AchievementScreenEntry>)>;

    virtual ~IAchievementsService() = default;

    // Signs the local player in; `done` (may be empty) learns whether that worked.
    virtual void Authenticate(Answer done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Records the achievement's progress; `done` (may be empty) learns whether the service took it.
    virtual void ReportProgress(const std::string& id, double percent, Answer done) = 0;
    // The player's achievements with the progress the service holds for them.
    virtual void LoadAchievements(AchievementsAnswer done) = 0;
    // Opens the service's achievements screen.
    virtual void ShowAchievementsUI() = 0;
    // A service that has no screen of its own shows it through the game's presenter; one that draws
    // its own screen ignores this.
    virtual void SetScreenPresenter(ScreenPresenter) {}
};

} // namespace tessara::services
