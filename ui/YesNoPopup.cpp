#include "ui/YesNoPopup.h"

#include "ui/PopupTemplates.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

void YesNoPopup::Init(std::function<void(bool)> onAnswer) {
    callback = std::move(onAnswer);
    engine::Log::Info("call back " + (callback ? engine::DemangledName(callback.target_type().name())
                                               : std::string("none")));
    if (engine::Button* yes = yesButton.Get()) yes->onClick.Add([this] { Accept(); });
    if (engine::Button* no = noButton.Get()) no->onClick.Add([this] { Refuse(); });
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

namespace {

// The yes/no confirmation as a panel, with or without a backdrop.
engine::GameObject* BuildYesNoPopup(engine::Transform* parent, const std::string& name,
                                    const std::string& text, bool backdrop) {
    engine::GameObject* root = MakePopupRoot(name, parent);
    auto* popup = root->AddComponent<YesNoPopup>();
    engine::Transform& t = root->transform();
    if (backdrop) MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 1}, {0, -190}, {960, 340});
    engine::Transform& p = panel->transform();
    popup->title = MakeText(p, "Title", text, 52, {0.5f, 1}, {0, -100}, {900, 150});
    popup->title->SetWrap(true);
    popup->yesButton = MakeButton(p, "YesButton", "YES", {0.5f, 0}, {-200, 85}, {320, 110}, UiColors::Accent);
    popup->noButton = MakeButton(p, "NoButton", "NO", {0.5f, 0}, {200, 85}, {320, 110}, UiColors::Neutral);
    return root;
}

} // namespace

// Without a backdrop: the end-of-game confirmation sits where the top of the HUD was, so the booster bar
// below stays usable while it is open.
engine::GameObject* YesNoPopup::BuildConfirmationEnd(engine::Transform* parent) {
    return BuildYesNoPopup(parent, "ConfirmationEndPopup", "NO MORE MOVES!\nEND THE GAME?", false);
}

engine::GameObject* YesNoPopup::BuildRemoveSpecialTiles(engine::Transform* parent) {
    return BuildYesNoPopup(parent, "RemoveSpecialTilesPopup", "REMOVE ALL SPECIAL TILES?", true);
}

} // namespace tessara
