#include "ui/ReminderPopup.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <utility>

namespace tessara {

void ReminderPopup::Init(std::function<void(bool)> callback) {
    callback_ = std::move(callback);
    if (engine::Button* cancel = cancelButton.Get()) cancel->onClick.Add(*this, [this] { Cancel(); });
    if (engine::Button* ok = okButton.Get()) ok->onClick.Add(*this, [this] { Ok(); });
    if (engine::Toggle* toggle = dontRemindMeToggle.Get())
        toggle->onValueChanged.Add(*this, [this](bool flag) { SetDontRemindMeFlag(flag); });
}

void ReminderPopup::SetDontRemindMeFlag(bool) {}

void ReminderPopup::Answer(bool ok) {
    if (answered_) return;
    answered_ = true;
    // The callback may destroy what opened us; keep our own copy alive through the call.
    auto callback = callback_;
    if (callback) callback(ok);
    engine::GameObject::Destroy(&gameObject());
}

bool ReminderPopup::ReadFlag(const std::string& key) {
    return engine::Engine::Instance().settings().GetInt(key, 0) != 0;
}

void ReminderPopup::WriteFlag(const std::string& key, bool flag) {
    engine::Engine::Instance().settings().SetInt(key, flag ? 1 : 0);
}

} // namespace tessara
