/*
 * Runs yes/no confirmations and builds their three layouts. A builder creates the panel and fills
 * the control references, after which the opener calls Init to store the callback and connect the
 * buttons. Either press goes through Answer, which lets one answer through, reports it and
 * destroys the popup. Accept adds an advertisement after the first positive answer.
 */
#include "ui/YesNoPopup.h"

#include "monetisation/AdsManager.h"
#include "ui/PopupTemplates.h"

#include <algorithm>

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
    // The member is examined because `onAnswer` has already been moved from. An empty callback is
    // logged as "none".
    engine::Log::Info("call back " + (callback ? engine::DemangledName(callback.target_type().name())
                                               : std::string("none")));
    // Init must come after the builder has set the button references, since a button missing here
    // gets no handler.
    if (engine::Button* yes = yesButton.Get()) yes->onClick.Add(*this, [this] { Accept(); });
    if (engine::Button* no = noButton.Get()) no->onClick.Add(*this, [this] { Refuse(); });
}

void YesNoPopup::SetText(const std::string& text) {
    if (engine::Text* label = title.Get()) label->SetText(text);
}

void YesNoPopup::Accept() {
    // Read before Answer, which sets the flag. Read afterwards it would always be true, and no
    // interstitial would be requested.
    const bool first = !answered_;
    Answer(true);
    if (!first) return;
    // The request follows the callback, so the opener has handled the answer before an
    // advertisement can appear. No member is used after Answer has asked for the popup's
    // destruction.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial({});
}

void YesNoPopup::Refuse() {
    Answer(false);
}

void YesNoPopup::Answer(bool yes) {
    // A second press in the same frame (both buttons, or a double click) must not answer twice: the
    // opener would otherwise run its outcome twice.
    if (answered_) return;
    // Set before the callback runs, so a callback that calls Accept or Refuse again cannot cause a
    // second answer.
    answered_ = true;
    // The callback may destroy the opener's state; keep a copy so it survives its own call.
    auto answer = callback;
    if (answer) answer(yes);
    engine::GameObject::Destroy(&gameObject());
}

namespace {

// The yes/no confirmation as a panel, with or without a backdrop.
engine::GameObject* BuildYesNoPopup(engine::Transform* parent, const std::string& name,
                                    const std::string& text, bool backdrop, const std::string& titleId = "") {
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
    Localize(popup->yesButton.Get(), "common.yes");
    Localize(popup->noButton.Get(), "common.no");
    // Build passes no title id, so the title gets no localization here and is left for the
    // opener's SetText.
    if (!titleId.empty()) Localize(popup->title.Get(), titleId);
    return root;
}

} // namespace

// Both buttons end the game (a booster or an undo below is the way on), and the text says so.
engine::GameObject* YesNoPopup::BuildConfirmationEnd(engine::Transform* parent, const engine::UiRect& spot) {
    // No backdrop is made here, unlike in the other two layouts, so the boosters and the undo
    // below are not covered by one.
    engine::GameObject* root = MakePopupRoot("ConfirmationEndPopup", parent);
    auto* popup = root->AddComponent<YesNoPopup>();
    engine::Transform& t = root->transform();
    // The spot gives the centre and the preferred width, but its height is not used. A width of
    // 500 becomes 760, while the default 960 stays. The two buttons span 700 units including a gap
    // of 40, so 760 leaves 30 on either side.
    const engine::Vec2 size{std::max(spot.width, 760.0f), 330};
    engine::Image* panel = MakePanel(t, "Panel", {0, 0}, spot.center(), size);
    engine::Transform& p = panel->transform();
    popup->title = MakeText(p, "Title", "NO MORE MOVES!", 52, {0.5f, 1}, {0, -50}, {size.x - 40, 70});
    engine::Text* hint = MakeText(p, "Message", "A booster or undo below can still save this game.", 32,
                                  {0.5f, 1}, {0, -120}, {size.x - 40, 56}, UiColors::Muted);
    hint->SetWrap(false);
    popup->yesButton =
        MakeButton(p, "YesButton", "END GAME", {0.5f, 0}, {-185, 75}, {330, 100}, UiColors::Accent, 44);
    popup->noButton =
        MakeButton(p, "NoButton", "SEE SCORE", {0.5f, 0}, {185, 75}, {330, 100}, UiColors::Neutral, 44);
    Localize(popup->title.Get(), "confirm.nomoves");
    Localize(hint, "confirm.savehint");
    Localize(popup->yesButton.Get(), "confirm.endgamebutton");
    Localize(popup->noButton.Get(), "confirm.seescore");
    return root;
}

engine::GameObject* YesNoPopup::BuildRemoveSpecialTiles(engine::Transform* parent) {
    return BuildYesNoPopup(parent, "RemoveSpecialTilesPopup", "REMOVE ALL SPECIAL TILES?", true,
                           "confirm.removetiles");
}

engine::GameObject* YesNoPopup::Build(engine::Transform* parent) {
    return BuildYesNoPopup(parent, "YesNoPopup", "", true);
}

} // namespace tessara
