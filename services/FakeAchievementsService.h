#pragma once
// A scriptable achievements service for tests: whether signing in and reporting work, the progress the
// service holds, and whether answers come at once or only when the test releases them. It records
// every report and every opening of its screen.

#include "services/AchievementsService.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tessara::services {

class FakeAchievementsService : public IAchievementsService {
public:
    struct Report {
        std::string id;
        double percent = 0;
    };

    // Script.
    bool signInSucceeds = true;
    bool reportsSucceed = true;
    // Answers wait in `pending` until ReleaseAnswers() (a service that answers in a later frame).
    bool deferAnswers = false;
    // The progress the service holds; reports that succeed update it.
    std::map<std::string, double> held;

    // Record.
    std::vector<Report> reports;
    int authenticateCalls = 0;
    int screenOpenings = 0;

    void Authenticate(Answer done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void ReportProgress(const std::string& id, double percent, Answer done) override;
    void LoadAchievements(AchievementsAnswer done) override;
    void ShowAchievementsUI() override { ++screenOpenings; }

    // Runs the answers held back by deferAnswers, in the order they were asked for.
    void ReleaseAnswers();
    // Signs the player out (or in) without a callback.
    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }

private:
    void Answer(std::function<void()> answer);

    std::vector<std::function<void()>> pending_;
    bool signedIn_ = false;
};

} // namespace tessara::services
