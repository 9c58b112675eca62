#pragma once
// The social-network connect popup that the leaderboard buttons open for a player who is not logged
// in. Its login button starts the backend session's login; success calls the success callback and
// closes the popup, a failure leaves it open for another try (the error popup tells what happened).

#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class FacebookPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/FacebookPopup";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> fbLoginButton;

    // A new popup under `parent` (null when the template is missing).
    static FacebookPopup* GetInstance(engine::Transform* parent);
    void Init(std::function<void()> connectionSuccessCallback, std::function<void()> cancelCallback);
    // The cancel callback, then the popup goes.
    void ClosePopup();
    void LinkFacebookAcount();

    static engine::GameObject* Build(engine::Transform* parent);

private:
    void Unsubscribe();

    std::function<void()> _connectionSuccessCallback;
    std::function<void()> _cancelCallback;
    engine::Connection success_, failed_;
    bool closed_ = false;
};

} // namespace tessara
