#include "ui/YesNoPopup.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tessara {

void YesNoPopup::Init(std::function<void(bool)> onAnswer) {
    callback = std::move(onAnswer);
    engine::Log::Info("call back " + (callback ? engine::DemangledName(callback.target_type().name())
                                               : std::string("none")));
    if (engine::Button* yes = yesButton.Get()) yes->onClick.Add(*this, [this] { Accept(); });
    if (engine::Button* no = noButton.Get()) no->onClick.Add(*this, [this] { Refuse(); });
}

void YesNoPopup::SetText(const std::string& text) {
    if (engine::Text* label = title.Get()) label->SetText(text);
}

void YesNoPopup::Accept() {
    Answer(true);
    // The interstitial advertisement after a positive answer is requested here once ads exist.
}

void YesNoPopup::Refuse() {
    Answer(false);
}

void YesNoPopup::Answer(bool yes) {
    // A second press in the same frame (both buttons, or a double click) must not answer twice: the
    // opener would otherwise run its outcome twice.
    if (answered_) return;
    answered_ = true;
    // The callback may destroy the opener's state; keep a copy so it survives its own call.
    auto answer = callback;
    if (answer) answer(yes);
    engine::GameObject::Destroy(&gameObject());
}

} // namespace tessara
