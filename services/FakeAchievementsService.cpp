/*
 * Each request is recorded at once, while its callback goes through Answer, which runs it
 * immediately or queues it for ReleaseAnswers.
 */
#include "services/FakeAchievementsService.h"

#include <utility>

namespace tessara::services {

void FakeAchievementsService::Answer(std::function<void()> answer) {
    if (deferAnswers)
        pending_.push_back(std::move(answer));
    else
        answer();
}

void FakeAchievementsService::ReleaseAnswers() {
    // The queue is taken over first, so a request made inside an answer waits for the next
    // release.
    std::vector<std::function<void()>> due = std::move(pending_);
    pending_.clear();
    for (auto& answer : due)
        answer();
}

void FakeAchievementsService::Authenticate(IAchievementsService::Answer done) {
    ++authenticateCalls;
    Answer([this, done = std::move(done)] {
        // The outcome is read when the answer runs, so a test can still change it while the answer
        // is held back.
        signedIn_ = signInSucceeds;
        if (done) done(signInSucceeds);
    });
}

void FakeAchievementsService::ReportProgress(const std::string& id, double percent,
                                             IAchievementsService::Answer done) {
    reports.push_back({id, percent});
    // Unlike signing in, success is settled when the report is made.
    const bool ok = reportsSucceed;
    if (ok) held[id] = percent;
    Answer([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

void FakeAchievementsService::LoadAchievements(AchievementsAnswer done) {
    std::vector<AchievementProgress> loaded;
    for (const auto& [id, percent] : held)
        loaded.push_back({id, percent, percent >= 100});
    Answer([loaded = std::move(loaded), done = std::move(done)]() mutable {
        if (done) done(std::move(loaded));
    });
}

} // namespace tessara::services
