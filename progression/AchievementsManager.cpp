/*
 * Connects the achievement assets to the engine's achievements service and runs the sign-in. Init
 * takes the service, hands it the screen presenter, files the assets by id and signs in last; a
 * successful sign-in asks for the stored progress, which goes to the filed achievements through
 * Find. The service lives in a slot of the engine, so another engine starts without it, while the
 * presenter is a static shared by them all.
 */
#include "progression/AchievementsManager.h"

#include "services/LocalAchievementsService.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include <utility>
#include <vector>

namespace tessara {

namespace {

// The service of one engine.
struct ServiceState {
    std::shared_ptr<services::IAchievementsService> service;
};

services::IAchievementsService::ScreenPresenter& Presenter() {
    static services::IAchievementsService::ScreenPresenter presenter;
    return presenter;
}

std::shared_ptr<services::IAchievementsService> MakeLocalService(engine::Engine& engine) {
    std::vector<services::AchievementDescription> catalogue;
    std::optional<engine::Json> json =
        engine.resources().LoadConfigJson(AchievementsManager::catalogueConfig);
    // This text stands only when no JSON was loaded, since ParseCatalogue is then skipped and
    // cannot put its own reason here.
    std::string error = "the file is missing or is not JSON";
    std::optional<std::vector<services::AchievementDescription>> parsed =
        json ? services::LocalAchievementsService::ParseCatalogue(*json, &error) : std::nullopt;
    if (parsed)
        catalogue = std::move(*parsed);
    else
        engine::Log::Error(std::string("The achievements catalogue config/") +
                           AchievementsManager::catalogueConfig + ".json is not usable: " + error +
                           "; no achievement can be recorded");
    // An unusable catalogue still yields a service, only with no entries, so Service() need not
    // return null and Init can use the result unchecked.
    return std::make_shared<services::LocalAchievementsService>(engine.settings(), std::move(catalogue));
}

} // namespace

// Passing null empties the slot, and the next Service() call makes the local one. A manager that
// has already run Init keeps the service it took then.
void AchievementsManager::UseService(std::shared_ptr<services::IAchievementsService> service) {
    engine::Engine::Instance().Slot<ServiceState>().service = std::move(service);
}

std::shared_ptr<services::IAchievementsService> AchievementsManager::Service() {
    engine::Engine& engine = engine::Engine::Instance();
    ServiceState& state = engine.Slot<ServiceState>();
    if (!state.service) state.service = MakeLocalService(engine);
    return state.service;
}

void AchievementsManager::SetScreenPresenter(services::IAchievementsService::ScreenPresenter presenter) {
    Presenter() = std::move(presenter);
}

void AchievementsManager::Init() {
    service_ = Service();
    // Looked up when the screen opens, so a presenter installed later still serves.
    service_->SetScreenPresenter([](std::vector<services::AchievementScreenEntry> entries) {
        if (Presenter())
            Presenter()(std::move(entries));
        else
            engine::Log::Warning("No achievements screen has been installed");
    });
    for (std::shared_ptr<BaseAch>& ach :
         engine::Engine::Instance().resources().LoadAll<BaseAch>(achievementsFolder)) {
        // The first asset loaded under an id wins. The test comes before Init, so a left-out
        // duplicate does not subscribe to the bus.
        if (achievementDictionary.count(ach->AchId())) {
            engine::Log::Error("Two achievement assets use the id " + ach->AchId() + ": " + ach->Name() +
                               " is left out (ids must be unique)");
            continue;
        }
        // The service goes in before Init starts the listening; progress made without a service
        // would not be reported.
        ach->SetService(service_);
        ach->Init();
        // std::move is only a cast here: the pointer moves inside emplace, so AchId() still reads
        // a live object.
        achievementDictionary.emplace(ach->AchId(), std::move(ach));
    }
    // Signing in comes after the filing, because loaded progress whose id Find does not know is
    // dropped, and a service may answer at once.
    Authenticate(nullptr, nullptr);
    initialised_ = true;
}

void AchievementsManager::Update() {
    for (auto& [id, ach] : achievementDictionary)
        ach->Update();
}

BaseAch* AchievementsManager::Find(const std::string& id) const {
    auto it = achievementDictionary.find(id);
    return it == achievementDictionary.end() ? nullptr : it->second.get();
}

void AchievementsManager::ShowAchievements(engine::GameObject* parent, engine::GameObject* group,
                                           Callback callback) {
    popupParent = parent;
    uiGroup = group;
    // Already signed in, the screen opens before the callback; after a fresh sign-in the callback
    // runs first.
    if (service_->IsAuthenticated()) {
        service_->ShowAchievementsUI();
        if (callback) callback();
        return;
    }
    // The answer may arrive after the manager is gone. The callback still runs then, but the
    // manager's own steps are skipped.
    engine::Ref<AchievementsManager> self(this);
    Authenticate(
        [self, callback] {
            if (callback) callback();
            if (self) self->service_->ShowAchievementsUI();
        },
        [self, callback] {
            if (callback) callback();
            if (self) self->ShowErrorPopup();
        });
}

// Either callback may be null, as in Init. On success the progress is requested before
// successCallback runs, but it may not have arrived by then.
void AchievementsManager::Authenticate(Callback successCallback, Callback failureCallback) {
    engine::Ref<AchievementsManager> self(this);
    service_->Authenticate([self, successCallback = std::move(successCallback),
                            failureCallback = std::move(failureCallback)](bool success) {
        if (success) {
            engine::Log::Info("Social Authenticated succesfully");
            if (self) self->LoadAchievements();
            if (successCallback) successCallback();
        } else {
            engine::Log::Info("Social not authenticated!");
            if (failureCallback) failureCallback();
        }
    });
}

void AchievementsManager::LoadAchievements() {
    engine::Ref<AchievementsManager> self(this);
    service_->LoadAchievements([self](std::vector<services::AchievementProgress> loaded) {
        if (!self) return;
        for (const services::AchievementProgress& progress : loaded)
            if (BaseAch* ach = self->Find(progress.id))
                ach->LoadProgress(static_cast<float>(progress.percentCompleted));
    });
}

} // namespace tessara
