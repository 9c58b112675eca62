#pragma once
// The achievements screen of the desktop's achievements service: a scrolling list of every configured
// achievement with its name, its description, a progress bar and whether it is unlocked, a summary
// line and a close button. It opens over the main menu, whose group it hides until it closes.

#include "services/AchievementsService.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollList;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class AchievementsPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/Popup.Achievements";
    // Height of one row of the list, in canvas units.
    static constexpr float RowHeight = 200;

    engine::Ref<engine::ScrollList> list;
    engine::Ref<engine::Text> summary;
    engine::Ref<engine::Button> closeButton;

    // Fills the list; `onClose` runs once when the popup closes.
    void Init(const std::vector<services::AchievementScreenEntry>& entries, std::function<void()> onClose);
    void Close();

    // The screen presenter the achievements manager uses: opens the popup under the parent the last
    // ShowAchievements named (hiding its group meanwhile); nothing while one is open.
    static void Present(std::vector<services::AchievementScreenEntry> entries);

    // The template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);

protected:
    void OnDestroy() override;

private:
    void AddRow(const services::AchievementScreenEntry& entry);
    void WriteSummary();

    std::function<void()> onClose_;
    int unlocked_ = 0;
    int total_ = 0;
    bool closed_ = false;
};

} // namespace tessara
