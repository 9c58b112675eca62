/*
 * Reads the achievement catalogue from JSON and tracks progress against it in the settings store.
 * A parsed catalogue goes into the constructor, and Authenticate has to run before ReportProgress
 * accepts anything or LoadAchievements returns entries. Percentages live in the store and not in
 * the object, so loading and the screen read the same keys that reporting writes.
 */
#include "services/LocalAchievementsService.h"

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tessara::services {

namespace {

constexpr double Complete = 100;

std::string KeyOf(const std::string& id) {
    return LocalAchievementsService::progressKeyPrefix + id;
}

} // namespace

LocalAchievementsService::LocalAchievementsService(engine::SettingsStore& store,
                                                   std::vector<AchievementDescription> catalogue)
    : store_(store), catalogue_(std::move(catalogue)) {}

std::optional<std::vector<AchievementDescription>>
LocalAchievementsService::ParseCatalogue(const engine::Json& json, std::string* error) {
    // Parsing stops at the first fault. The reason is written only when the caller gave a pointer,
    // and on success that text stays untouched.
    auto fail = [error](const std::string& why) -> std::optional<std::vector<AchievementDescription>> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!json.is_object() || !json.contains("achievements") || !json["achievements"].is_array())
        return fail("the catalogue needs an \"achievements\" list");
    std::vector<AchievementDescription> catalogue;
    std::set<std::string> seen;
    for (const engine::Json& entry : json["achievements"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            entry["id"].get<std::string>().empty())
            return fail("every achievement of the catalogue needs a non-empty \"id\" text");
        AchievementDescription description;
        description.id = entry["id"].get<std::string>();
        // insert answers false for an id already in the set. Ids must be unique because each one
        // names a settings key, so two entries with one id would share a percentage.
        if (!seen.insert(description.id).second)
            return fail("the achievement id \"" + description.id + "\" is given twice");
        description.nameId = entry.value("name", std::string());
        description.descriptionId = entry.value("description", std::string());
        catalogue.push_back(std::move(description));
    }
    return catalogue;
}

void LocalAchievementsService::Authenticate(Answer done) {
    // The desktop player is the local player: signing in always works.
    authenticated_ = true;
    if (done) done(true);
}

bool LocalAchievementsService::Knows(const std::string& id) const {
    return std::any_of(catalogue_.begin(), catalogue_.end(),
                       [&id](const AchievementDescription& d) { return d.id == id; });
}

double LocalAchievementsService::StoredPercent(const std::string& id) const {
    return store_.GetFloat(KeyOf(id), 0);
}

void LocalAchievementsService::ReportProgress(const std::string& id, double percent, Answer done) {
    // NaN has to be refused here because clamp would let it through to the store. Until completion
    // the latest report wins, even a lower one: 60 then 40 stores 40, and 150 stores 100. After
    // 100, a report of 20 still answers true but writes nothing.
    const bool accepted = authenticated_ && Knows(id) && std::isfinite(percent);
    if (accepted && StoredPercent(id) < Complete)
        store_.SetFloat(KeyOf(id), static_cast<float>(std::clamp(percent, 0.0, Complete)));
    if (done) done(accepted);
}

// An achievement without a stored key is left out, while one reported at 0 is listed. Before
// sign-in the answer is an empty list.
void LocalAchievementsService::LoadAchievements(AchievementsAnswer done) {
    std::vector<AchievementProgress> loaded;
    if (authenticated_)
        for (const AchievementDescription& d : catalogue_)
            if (store_.HasKey(KeyOf(d.id))) {
                const double percent = StoredPercent(d.id);
                loaded.push_back({d.id, percent, percent >= Complete});
            }
    if (done) done(std::move(loaded));
}

// Unlike LoadAchievements, this lists unreported achievements too, at 0, and does not ask for
// sign-in.
std::vector<AchievementScreenEntry> LocalAchievementsService::ScreenEntries() const {
    std::vector<AchievementScreenEntry> entries;
    for (const AchievementDescription& d : catalogue_) {
        const double percent = StoredPercent(d.id);
        entries.push_back({d.id, d.nameId, d.descriptionId, percent, percent >= Complete});
    }
    return entries;
}

void LocalAchievementsService::ShowAchievementsUI() {
    if (!presenter_) {
        engine::Log::Warning("The achievements screen cannot open: no screen has been installed");
        return;
    }
    presenter_(ScreenEntries());
}

} // namespace tessara::services
