#pragma once
// One row of the leaderboard: the rank ("#" and the 1-based position), the player's avatar from the
// picture cache, the name (without the 4 random characters of the display name) and the score.
// While the row's picture is still to come it looks for the cached file every frame.

#include "services/GameBackend.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class LeaderboardEntry : public engine::Component {
public:
    static constexpr const char* Path = "Popups/LeaderboardEntry";
    // Rows are this many canvas units tall.
    static constexpr float rowHeight = 150;
    // The picture's size after decoding.
    static constexpr int avatarSize = 128;

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> positionText;
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Image> bgImage; // may be absent

    void Init(const PlayerLeaderboardEntry& entry);
    void Init(const std::string& displayName, int position, int value, const std::string& avatarUrl);
    void HideEntry();
    void FadeInEntry();
    void HighLightEntry(bool show);
    void SetBoldText();

    int position() const { return _position; }
    bool avatarPending() const { return _setAvatarImage; }

    // The row's template.
    static engine::GameObject* Build(engine::Transform* parent);

protected:
    void Update() override;

private:
    // Loads the cached picture when it is there; true when the row is done waiting.
    bool TryLoadAvatar();

    std::string _displayName;
    int _position = 0;
    int _value = 0;
    std::string _avatarUrl;
    bool _setAvatarImage = false;
};

} // namespace tessara
