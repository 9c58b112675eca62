#pragma once
// The version screen of the main menu: a spinner while the studio server is asked, and the update
// popup (forced or suggested). Its VersionValidator hides `objectsToHide` until it closes.

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class VersionValidator;

class VersionScreen {
public:
    static VersionValidator* Build(engine::Transform& canvas,
                                   const std::vector<engine::GameObject*>& objectsToHide,
                                   engine::GameObject* leaderboardButton);
};

} // namespace tessara
