#pragma once
// The start-up screen of the main menu: asks the studio server whether this build may run, shows the
// forced or the suggested update popup, and then releases the menu. While it checks, the menu's own
// objects are hidden. A failed check lets the game run (the connection indicator shows the failure);
// once the check has passed in a run, later menu loads skip it.

#include "online/StudioAnswers.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace tessara {

class VersionValidator : public engine::Component {
public:
    // The update popup and its parts.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Text> displayText;
    engine::Ref<engine::Button> updateButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> loadingImage;
    std::vector<engine::Ref<engine::GameObject>> objectsToHide;
    // The main menu's leaderboard button, shown once the version requirement is met.
    engine::Ref<engine::GameObject> leaderboardButton;

    int maxNumberOfRetries = 2;
    int _retryCount = 0;

    // Version texts are compared as texts, character by character ("1.10" comes before "1.9").
    static bool IsNewerVersionText(const std::string& required, const std::string& application);
    // The store page of the game.
    static std::string StoreAddress();

    bool showingForcedUpdate() const { return forced_; }
    bool showingSuggestion() const { return suggestion_; }

    void OpenStore();
    void CloseScreen();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Validate();
    void ConnectionSuccess(const StudioAnswers::VersionData& data);
    void ConnectionError(const std::string& condition, const std::string& stackTrace);
    void ConnectionFailed(const std::string& condition, const std::string& stackTrace);
    void VersionConditionsMet();
    void AutoLoginCompleted();
    void ShowPopup(const std::string& text, bool canClose);
    void SetLoading(bool on);

    bool spinning_ = false;
    bool forced_ = false;
    bool suggestion_ = false;
    bool waitingForLogin_ = false;
    bool closed_ = false;
};

} // namespace tessara
