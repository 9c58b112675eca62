#pragma once
// The small on-screen sign of a network operation: shown while it runs, turning to success or to
// failure through the animator's flags "ConnectionSuccess" and "ConnectionFailed". After a failure a
// tap on it shows the matching error popup again. A connection failure outranks an advertising one:
// while the connection has failed, ad results leave the indicator alone.
//
// One per scene (each scene's canvas has one); a second one destroys itself. The template (its look
// and the animations the two flags drive) is registered under Path by the front end.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Button;
class GameObject;
} // namespace engine

namespace tessara {

class ConnectionIndicator : public engine::Component {
public:
    static constexpr const char* Path = "Popups/ConnectionIndicator";
    static constexpr const char* successFlag = "ConnectionSuccess";
    static constexpr const char* failedFlag = "ConnectionFailed";

    // The live indicator of the loaded scene, or null.
    static ConnectionIndicator* Instance();

    engine::Ref<engine::GameObject> _indicator;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Button> _button;

    void BeginConnection();
    void ConnectionCompleted();
    void ConnectionFalied(const std::string& condition, const std::string& stackTrace);
    void FacebookNotReachable(const std::string& condition, const std::string& stackTrace);
    void AdConnectionCompleted();
    void AdConnectionFailed(const std::string& condition, const std::string& stackTrace);

    bool connectionFailed() const { return _connectionFailed; }
    bool adConnectionFailed() const { return _adConnectionFailed; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show();
    void SetFlags(bool success, bool failed);
    // The tap on the indicator runs `action` from now on (replacing the earlier one).
    void SetTapAction(std::function<void()> action);

    bool _connectionFailed = false;
    bool _adConnectionFailed = false;
};

} // namespace tessara
