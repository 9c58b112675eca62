#pragma once
// The look of the connection indicator (online/ConnectionIndicator): a round badge in the top corner
// that turns while an operation runs, shows a tick and fades when it completed, and stays red with an
// exclamation mark after a failure until it is tapped or the next operation begins. Registered under
// ConnectionIndicator::Path by ui/PopupRegistry; each scene puts one on its canvas.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace tessara {

// Follows the animator's two flags: connecting (both off), completed, failed.
class ConnectionIndicatorLook : public engine::Component {
public:
    // Seconds the tick stays before the badge is hidden.
    float successShowTime = 1.2f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> indicator;
    engine::Ref<engine::Image> badge;
    engine::Ref<engine::Text> label;

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    float shownFor_ = 0;
};

engine::GameObject* BuildConnectionIndicator(engine::Transform* parent);

} // namespace tessara
