/*
 * Shows the state of the server connection and of the ads on one indicator, through two animator
 * flags and a tap action that opens the matching error. The two failures are remembered
 * separately, and a connection failure takes precedence: while it lasts, ad results change neither
 * the flags nor the tap action. One instance is registered at a time, in Awake, and callers reach
 * it through Instance.
 */
#include "online/ConnectionIndicator.h"

#include "online/ErrorManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

namespace tessara {

namespace {
engine::Ref<ConnectionIndicator>& Current() {
    static engine::Ref<ConnectionIndicator> current;
    return current;
}
} // namespace

ConnectionIndicator* ConnectionIndicator::Instance() {
    ConnectionIndicator* live = Current().Get();
    // An instance already marked for destruction counts as absent, so a replacement waking in the
    // meantime can register itself.
    return live && !live->IsDestroyPending() ? live : nullptr;
}

void ConnectionIndicator::Awake() {
    if (ConnectionIndicator* existing = Instance(); existing && existing != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Current() = this;
}

void ConnectionIndicator::OnDestroy() {
    // Only the registered instance clears the reference; a duplicate or an already replaced one
    // must leave the current registration alone.
    if (Current().Get() == this) Current().Reset();
}

void ConnectionIndicator::Show() {
    if (engine::GameObject* indicator = _indicator.Get()) indicator->SetActive(true);
}

void ConnectionIndicator::SetFlags(bool success, bool failed) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool(successFlag, success);
        animator->SetBool(failedFlag, failed);
    }
}

void ConnectionIndicator::SetTapAction(std::function<void()> action) {
    engine::Button* button = _button.Get();
    if (!button) return;
    // Clearing first leaves one action on the button; otherwise a tap after several failures would
    // open an error for each.
    button->onClick.Clear();
    button->onClick.Add(*this, std::move(action));
}

void ConnectionIndicator::BeginConnection() {
    Show();
    SetFlags(false, false);
}

void ConnectionIndicator::ConnectionCompleted() {
    _connectionFailed = false;
    SetFlags(true, false);
}

void ConnectionIndicator::ConnectionFalied(const std::string& condition, const std::string& stackTrace) {
    _connectionFailed = true;
    Show();
    SetFlags(false, true);
    // The texts are captured by copy because the tap comes after this call has returned, and the
    // error manager is looked up only then.
    SetTapAction([condition, stackTrace] {
        if (ErrorManager* errors = ErrorManager::Instance())
            errors->ConnectionError(condition, stackTrace, false, nullptr);
    });
}

void ConnectionIndicator::FacebookNotReachable(const std::string& condition, const std::string& stackTrace) {
    _connectionFailed = true;
    Show();
    SetFlags(false, true);
    SetTapAction([condition, stackTrace] {
        if (ErrorManager* errors = ErrorManager::Instance())
            errors->FacebookNotReachableError(condition, stackTrace, nullptr);
    });
}

void ConnectionIndicator::AdConnectionCompleted() {
    _adConnectionFailed = false;
    if (!_connectionFailed) SetFlags(true, false);
}

void ConnectionIndicator::AdConnectionFailed(const std::string& condition, const std::string& stackTrace) {
    _adConnectionFailed = true;
    // The ad failure is recorded above, but the connection's error stays on display and behind the
    // button.
    if (_connectionFailed) return;
    Show();
    SetFlags(false, true);
    SetTapAction([condition, stackTrace] {
        if (ErrorManager* errors = ErrorManager::Instance()) errors->AdConnectionError(condition, stackTrace);
    });
}

} // namespace tessara
