/*
 * Offers a video or a purchase to end a booster's cooldown and reports the outcome once. WatchAd
 * and Close both end in Finish, which calls the callback and destroys the popup. A purchase takes
 * a detour: the popup hides behind a spinner, and OnPurchaseResult either closes it or brings it
 * back for another try. The flags closed_ and purchasing_ keep repeated presses and repeated
 * answers from acting twice.
 */
#include "ui/ResetBoosterCooldownPopup.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"
#include "infra/BoosterKinds.h"
#include "persistence/PlayerDataManager.h"
#include "ui/PopupTemplates.h"

namespace tessara {

engine::GameObject* ResetBoosterCooldownPopup::ArtOf(BoosterType type) const {
    for (const auto& [kind, object] : boosterArt)
        if (kind == type) return object.Get();
    return nullptr;
}

// Whether the buy option shows is decided here, so a store set afterwards does not appear until
// the next call. A type without a badge hides them all.
void ResetBoosterCooldownPopup::SetBooster(BoosterType type) {
    for (auto& [kind, object] : boosterArt)
        if (engine::GameObject* art = object.Get()) art->SetActive(kind == type);
    if (engine::GameObject* container = buyUnlimitedPlayContainer.Get())
        container->SetActive(!PlayerDataManager::HasUnlimitedPlay() && static_cast<bool>(purchaseService_));
    if (engine::Button* buy = buyUnlimitedPlayButton.Get()) {
        // Clearing first lets SetBooster be called again without stacking up handlers, which would
        // start the purchase more than once per press.
        buy->onClick.Clear();
        buy->onClick.Add(*this, [this] { BuyUnlimitedPlay(); });
    }
}

void ResetBoosterCooldownPopup::Init(Callback onOutcome) {
    callback = std::move(onOutcome);
    if (engine::Button* watch = watchAdButton.Get()) watch->onClick.Add(*this, [this] { WatchAd(); });
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { Close(false); });
}

void ResetBoosterCooldownPopup::WatchAd() {
    Finish(true, false);
}

void ResetBoosterCooldownPopup::Close(bool didPurchase) {
    Finish(false, didPurchase);
}

void ResetBoosterCooldownPopup::Finish(bool showAd, bool didPurchase) {
    // A second press in the same frame must not report twice.
    if (closed_) return;
    // Set before the callback runs, so a callback that calls Close or WatchAd on this popup
    // returns at once and does not report again.
    closed_ = true;
    // The spinner sits beside the popup, not under it, so destroying the popup would not remove
    // it.
    if (engine::GameObject* spinner = _loadingPopup.Get()) engine::GameObject::Destroy(spinner);
    Callback report = callback;
    if (report) report(showAd, didPurchase, _didFail, _didCancel);
    engine::GameObject::Destroy(&gameObject());
}

void ResetBoosterCooldownPopup::BuyUnlimitedPlay() {
    if (!purchaseService_ || purchasing_ || closed_) return;
    // Set before the store is called, because the store may answer at once and OnPurchaseResult
    // ignores an answer when no purchase is running.
    purchasing_ = true;
    engine::Resources& resources = engine::Engine::Instance().resources();
    if (resources.HasTemplate(LoadingPopupPath))
        _loadingPopup = resources.Instantiate(LoadingPopupPath, transform().parent());
    gameObject().SetActive(false);
    // The answer can arrive after the popup is gone, so the lambda holds a reference it can test
    // instead of a bare this.
    engine::Ref<ResetBoosterCooldownPopup> self(this);
    purchaseService_(UnlimitedPlayProduct, [self](PurchaseResult result) {
        if (self && !self->IsDestroyPending()) self->OnPurchaseResult(result);
    });
}

void ResetBoosterCooldownPopup::OnPurchaseResult(PurchaseResult result) {
    if (!purchasing_) return;
    // Clearing the flag drops a second answer to the same purchase and lets the player try again
    // after a failure or a cancel.
    purchasing_ = false;
    if (engine::GameObject* spinner = _loadingPopup.Get()) engine::GameObject::Destroy(spinner);
    _loadingPopup.Reset();
    gameObject().SetActive(true);
    switch (result) {
    case PurchaseResult::Success:
        Close(true);
        return;
    case PurchaseResult::Cancelled:
        // The flag stays set while the popup is open again, so the final report still carries it:
        // a cancelled purchase followed by the video gives callback(true, false, false, true).
        _didCancel = true;
        break;
    case PurchaseResult::Failed:
        _didFail = true;
        break;
    }
}

namespace {

// A badge standing for the booster concerned: a coloured plate with the booster's name.
engine::GameObject* MakeBoosterArt(engine::Transform& parent, const std::string& name, const char* label,
                                   engine::Color color) {
    // The label's name is the badge's name plus "Label", so "DrillArt" holds "DrillArtLabel", the
    // name the localization list in BuildPopup looks for.
    engine::Image* plate = MakePanel(parent, name.c_str(), {0.5f, 0.5f}, {0, 250}, {360, 260}, color);
    MakeText(plate->transform(), std::string(name) + "Label", label, 64, {0.5f, 0.5f}, {0, 0}, {340, 120});
    return &plate->gameObject();
}

engine::GameObject* BuildPopup(engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement("ResetBoosterCooldownPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject().AddComponent<ResetBoosterCooldownPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 1200});
    engine::Transform& p = panel->transform();
    MakeText(p, "Title", "Booster cooling down", 66, {0.5f, 1}, {0, -110}, {840, 100}, UiColors::Accent);
    // Kinds without an art label get no badge. The badges all lie in the same spot, so SetBooster
    // has to run to leave just one visible.
    for (const BoosterKind& kind : BoosterKinds)
        if (kind.artLabel)
            popup->boosterArt.emplace_back(
                kind.type, MakeBoosterArt(p, std::string(kind.name) + "Art", kind.artLabel, kind.artColor));
    MakeText(p, "Body", "Watch a video to use it again right now.", 46, {0.5f, 0.5f}, {0, 40}, {800, 140},
             UiColors::Muted);
    popup->watchAdButton = MakeButton(p, "WatchAdButton", "Watch video", {0.5f, 0.5f}, {0, -130}, {620, 150},
                                      UiColors::Positive);
    engine::RectTransform* container = MakeRect(p, "BuyUnlimitedPlay", {0.5f, 0.5f}, {0, -330}, {800, 200});
    MakeText(container->transform(), "BuyHint", "No cooldowns with unlimited play", 38, {0.5f, 1}, {0, -25},
             {780, 50}, UiColors::Muted);
    popup->buyUnlimitedPlayContainer = &container->gameObject();
    popup->buyUnlimitedPlayButton =
        MakeButton(container->transform(), "BuyUnlimitedPlayButton", "Unlimited play", {0.5f, 0}, {0, 65},
                   {620, 130}, UiColors::Accent, 50);
    popup->closeButton =
        MakeButton(p, "CloseButton", "Not now", {0.5f, 0}, {0, 70}, {420, 120}, UiColors::Neutral, 46);
    // This comes last because children are found by name and must exist already; the names repeat
    // those given above and have to change with them. Only the first entry spells out std::pair,
    // which fixes the type for the rest.
    for (auto [name, id] : {std::pair{"Title", "cooldown.title"},
                            {"Body", "cooldown.body"},
                            {"WatchAdButton", "cooldown.watch"},
                            {"BuyHint", "cooldown.hint"},
                            {"BuyUnlimitedPlayButton", "menu.unlimited"},
                            {"CloseButton", "cooldown.notnow"},
                            {"DrillArtLabel", "booster.drill"},
                            {"DetonatorArtLabel", "booster.detonator"}})
        LocalizeChild(root->gameObject(), name, id);
    return &root->gameObject();
}

} // namespace

// The result has no store, booster or callback yet. The opener calls SetPurchaseService, then
// SetBooster, and Init to make the video and close buttons work.
engine::GameObject* ResetBoosterCooldownPopup::Build(engine::Transform* parent) {
    return BuildPopup(parent);
}

} // namespace tessara
