#pragma once
// The owner of the achievements: a persistent single instance, made on first use. It loads every
// achievement asset of "Achievements", signs the player in to the achievements service, reads back
// the progress the service holds, gives the time-based achievements their frame, and opens the
// service's achievements screen for the main menu.
//
// The service is the one installed with UseService (tests install a fake), else the desktop's local
// service over the settings store with the catalogue "config/achievements.json". A service without a
// screen of its own shows the game's, which the front end installs with SetScreenPresenter.

#include "infra/Singleton.h"
#include "progression/BaseAch.h"
#include "services/AchievementsService.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tessara {

class AchievementsManager : public Singleton<AchievementsManager> {
public:
    static constexpr const char* achievementsFolder = "Achievements";
    static constexpr const char* catalogueConfig = "achievements";
    static constexpr const char* iosErrorPopupName = "Popups/Popup.ConnectToGameCenter";

    using Callback = std::function<void()>;

    // The service the next manager of this engine uses (null: the local one).
    static void UseService(std::shared_ptr<services::IAchievementsService> service);
    // The service of this engine: the installed one, else the local one (made on first use).
    static std::shared_ptr<services::IAchievementsService> Service();
    // Shows the game's achievements screen; kept across engines (code wiring, not state).
    static void SetScreenPresenter(services::IAchievementsService::ScreenPresenter presenter);

    // The main menu shows its achievements button.
    bool HasAchievements() const { return true; }
    // Opens the service's screen (signing in first when needed); `callback` runs once either way.
    void ShowAchievements(engine::GameObject* popupParent, engine::GameObject* uiGroup, Callback callback);
    void Authenticate(Callback successCallback, Callback failureCallback);
    void LoadAchievements();
    // The connect popup of the iPhone platform; there is none on this platform.
    void ShowErrorPopup() {}
    // A debug hook of the session driver; nothing to reset here.
    void ResetAllIOSAchievements() {}

    // The achievement filed under `id`, or null.
    BaseAch* Find(const std::string& id) const;
    const std::map<std::string, std::shared_ptr<BaseAch>>& Achievements() const {
        return achievementDictionary;
    }
    bool IsInitialised() const { return initialised_; }
    // Where the last ShowAchievements asked popups to go, and the group it hides meanwhile.
    engine::GameObject* PopupParent() const { return popupParent.Get(); }
    engine::GameObject* UiGroup() const { return uiGroup.Get(); }

protected:
    void Init() override;
    void Update() override;

private:
    std::map<std::string, std::shared_ptr<BaseAch>> achievementDictionary;
    engine::Ref<engine::GameObject> popupParent;
    engine::Ref<engine::GameObject> uiGroup;
    std::shared_ptr<services::IAchievementsService> service_;
    bool initialised_ = false;
};

} // namespace tessara
