#pragma once
// The banner that announces a newly unlocked style: it drops in from above the top edge of the screen
// with a small overshoot, stays a second, fades out and goes back above the edge. There is one banner
// at a time: the first one made is the Instance, a second one removes itself. While it exists it is
// the style manager's unlock announcer.

#include "engine/anim/Sequence.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class StyleNotificationBar : public engine::Component {
public:
    // Vertical anchored positions: hidden above the edge, and shown.
    static constexpr float hiddenY = 100;
    static constexpr float shownY = -90;

    engine::Ref<engine::Text> _styleName;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // The live banner, or null.
    static StyleNotificationBar* Instance();

    void ShowNotification(const std::string& styleName);
    void ResetPosition();
    // Shows the banner with the name "Test" (a developer aid).
    void TestNotificationPopup() { ShowNotification("Test"); }

    // A banner at the top of `canvas`, above the screen edge until it is shown.
    static StyleNotificationBar* Build(engine::Transform& canvas);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::SequenceHandle sequence_;
};

} // namespace tessara
