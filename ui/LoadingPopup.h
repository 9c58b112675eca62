#pragma once
// The loading spinner shown while the game waits for a service. One live instance: GetInstance makes
// it under `parent` when there is none; its image turns -360 degrees a second about its depth axis.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class LoadingPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/LoadingPopup";

    engine::Ref<engine::GameObject> loadingImage;

    // The live spinner, or a new one under `parent` (null when the template is missing).
    static LoadingPopup* GetInstance(engine::Transform* parent);
    static LoadingPopup* Instance();
    // Forgets the instance and destroys it.
    void ClosePopup();

    // The popup's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);

protected:
    void Update() override;
};

} // namespace tessara
