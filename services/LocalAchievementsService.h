#pragma once
// The achievements service of the desktop game: the player is always signed in, the progress of each
// achievement is kept in the settings store (one float per achievement, "LocalAchievements-" + id) so
// it survives a restart, and the screen is the game's own, drawn by the presenter the game installs.
//
// The achievements it knows are configured in a catalogue, in the order the screen lists them:
//
//     { "achievements": [ { "id": "tessara.lift_off", "name": "ach.lift_off.name",
//                           "description": "ach.lift_off.desc" }, ... ] }
//
// Like a platform service it refuses reports for ids it does not know and percentages that are not
// numbers, keeps a percentage between 0 and 100, and never takes back an achievement once it is
// complete.

#include "services/AchievementsService.h"

#include "engine/platform/JsonRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace tessara::services {

struct AchievementDescription {
    std::string id;
    std::string nameId;
    std::string descriptionId;
};

class LocalAchievementsService : public IAchievementsService {
public:
    static constexpr const char* progressKeyPrefix = "LocalAchievements-";

    // `store` outlives the service (it belongs to the engine that owns the service's user).
    LocalAchievementsService(engine::SettingsStore& store, std::vector<AchievementDescription> catalogue);

    // The catalogue in its JSON form; nullopt with the reason in `error` when it is not usable
    // (not an object with an "achievements" list, an entry without an id, an id given twice).
    static std::optional<std::vector<AchievementDescription>> ParseCatalogue(const engine::Json& json,
                                                                             std::string* error = nullptr);

    void Authenticate(Answer done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportProgress(const std::string& id, double percent, Answer done) override;
    void LoadAchievements(AchievementsAnswer done) override;
    void ShowAchievementsUI() override;
    void SetScreenPresenter(ScreenPresenter presenter) override { presenter_ = std::move(presenter); }

    const std::vector<AchievementDescription>& Catalogue() const { return catalogue_; }
    // The stored percentage of an achievement; 0 when nothing was reported.
    double StoredPercent(const std::string& id) const;
    // Every achievement of the catalogue with its stored progress, in catalogue order.
    std::vector<AchievementScreenEntry> ScreenEntries() const;

private:
    bool Knows(const std::string& id) const;

    engine::SettingsStore& store_;
    std::vector<AchievementDescription> catalogue_;
    ScreenPresenter presenter_;
    bool authenticated_ = false;
};

} // namespace tessara::services
