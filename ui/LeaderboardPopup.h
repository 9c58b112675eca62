#pragma once
// The leaderboard screen: the world's top 100, the rows around the player and the player's friends,
// each in its own scrolling list, built once from the backend session's answer. The player's own row
// is highlighted and scrolled into view; a player outside the top list gets a separate row of their
// own below it. A failed fetch closes the screen at once (the error popup tells the player).

#include "services/GameBackend.h"

#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace tessara {

class LeaderboardEntry;

enum class LeaderboardType { Top100 = 0, Friends = 1, AroundPlayer = 2 };

class LeaderboardPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/LeaderboardPopup";

    engine::Ref<engine::Button> aroundPlayerButton, top100Button, topFriendsButton, closeButton;
    engine::Ref<engine::GameObject> _top100ButtonActive, _topFriendsButtonActive;
    engine::Ref<LeaderboardEntry> playerLeaderboardEntry;
    engine::Ref<engine::GameObject> focusOnPlayer;
    engine::Ref<engine::GameObject> friendsTop3;
    engine::Ref<engine::RectTransform> contentTop100RectTransform, contentAroundPlayerRectTransform,
        contentFriendsRectTransform;

    int currentLeaderboardType = -1;
    std::vector<engine::Ref<LeaderboardEntry>> top100Entries, aroundPlayerEntries, friendsEntries;
    std::vector<engine::Ref<LeaderboardEntry>>* currentSelectedEntries = nullptr;
    engine::Ref<engine::RectTransform> currentContent;
    int userPosOnListTop100 = 101;
    int userPosOnListAroundPlayer = 0;
    int userPosOnListFriends = 0;
    engine::Ref<engine::GameObject> _uiGroup;

    engine::Event<> OnPopupClosed;

    // A new screen under `parent` (null when the template is missing). The caller then calls Init.
    static LeaderboardPopup* GetInstance(engine::Transform* parent);
    // `uiGroup` is hidden by the caller and shown again when the screen closes. The two callbacks are
    // kept for the screen's callers and not used.
    void Init(engine::GameObject* uiGroup, std::function<void()> restartButtonCallback,
              std::function<void()> homeButtonCallback);
    void ClosePopup();
    void ShowTop100();
    void ShowAroundPlayerFriends();
    void ShowFriends();

    // Drops zero scores except the player's own entry.
    static std::vector<PlayerLeaderboardEntry> WithoutZeroScores(std::vector<PlayerLeaderboardEntry> entries,
                                                                 const std::string& playerId);
    // Scrolls `content` so that row `index` is in view (nothing when it is already near the top).
    static void SnapTo(engine::RectTransform& content, int index);

    static engine::GameObject* Build(engine::Transform* parent);

private:
    void OnLeaderboard(bool success);
    void BuildLists();
    void PopulateLayoutWithEntries(const std::vector<PlayerLeaderboardEntry>& entriesList, bool usePlayfabPos,
                                   LeaderboardType leaderboardType);
    void HideAllRows();
    // Makes one list current: shows its panel, hides the other two.
    void Select(LeaderboardType type);
    void FadeInCurrent();
    void ShowPlayerRow(bool shown);

    engine::Connection successConnection_, failedConnection_;
    engine::Ref<engine::GameObject> loading_;
    bool closed_ = false;
};

} // namespace tessara
