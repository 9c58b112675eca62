#pragma once
// The style picker: one row (StyleEntry) per style, in the styles' order, with the selected style
// marked. Opening it clears the count of newly unlocked styles. Selecting a row selects the style at
// once (the board and the background follow); the opener writes the choice to the player record when
// the picker closes. The row of "Deep Sea Cathedral" can unlock that style by a rewarded video.
//
// The rewarded video is asked for through an installable hook, so that the ads layer can show its own
// video; until one is installed the answer is that no video is available, which the player is told.

#include "progression/StyleManager.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class StyleEntry;

class StyleChangePopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/Popup.StyleSelect";
    // The placement name the rewarded video is asked for with.
    static constexpr const char* videoPlacement = "unlock";
    // Shown when no rewarded video can be played.
    static constexpr const char* noVideoTextId = "styles.novideo";

    // Shows a rewarded video for `placement`, then calls `done` once: true when the player watched it
    // to its reward, false when not (skipped, failed or no video). It may answer in a later frame.
    using RewardedVideo =
        std::function<void(const std::string& placement, std::function<void(bool watched)> done)>;
    // Installs the video hook; an empty one restores the default (no video available).
    static void SetRewardedVideo(RewardedVideo show);
    // The default hook: tells the player that no video is available and answers false.
    static void NoVideoAvailable(const std::string& placement, std::function<void(bool watched)> done);

    // The first row, already in the window; further rows are made like it under the same parent.
    engine::Ref<StyleEntry> entryTemplate;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> container;
    // The rewarded-video button of the row that offers it (none when no row does).
    engine::Ref<engine::Button> Watchvideobtn;
    std::vector<engine::Ref<StyleEntry>> entries;

    // A new picker under `parent`; null when the template is missing.
    static StyleChangePopup* GetInstance(engine::Transform* parent);

    void Init(std::function<void()> closeCallback);
    void SelectStyle(const StyleManager::StylePtr& style);
    // Runs the close callback, then removes the window.
    void ClosePopup();
    // The rewarded unlock of "Deep Sea Cathedral" (the video button).
    void UnlockStyle();

    // The window's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);

private:
    std::function<void()> closeCallback;
    bool closed_ = false;
};

} // namespace tessara
