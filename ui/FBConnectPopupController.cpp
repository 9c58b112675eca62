/*
 * Decides whether the connect offer is due, shows it and runs the player's answer. ShowPopup picks
 * one of two templates, both built by BuildOffer, and waits for a yes or no through YesNoPopup. A
 * "yes" passes a loading popup to the backend session and starts the login. The callback is how
 * the caller learns that the offer is over, so every early exit has to call it.
 */
#include "ui/FBConnectPopupController.h"

#include "ui/AfterPurchaseConnectToFB.h"
#include "ui/LoadingPopup.h"
#include "ui/PopupTemplates.h"
#include "ui/YesNoPopup.h"

#include "online/PlayfabManager.h"
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessara {

bool FBConnectPopupController::ShouldShow() {
    // A missing session or studio connection counts as "not due", so the offer is skipped rather
    // than shown without a backend to log in to.
    PlayfabManager* session = PlayfabManager::Instance();
    StudioConnection* studio = session ? session->studioConnection() : nullptr;
    return studio && !studio->LinkedFB() && studio->versionRequirementMet();
}

void FBConnectPopupController::ShowPopup(engine::Transform* canvas, std::function<void()> callback) {
    engine::Resources& resources = engine::Engine::Instance().resources();
    const char* path = PlayerDataManager::HasUnlimitedPlay() ? AfterPurchasePath : ConnectPath;
    // A missing template is reported and the callback still runs; otherwise whatever waits for
    // this offer would stall.
    if (!resources.HasTemplate(path)) {
        engine::Log::Error("Couldn't load Facebook Incentive Popup from Resources");
        if (callback) callback();
        return;
    }
    resources.UnloadUnusedAssets();
    engine::GameObject* object = resources.Instantiate(path, canvas);
    YesNoPopup* popup = object ? object->GetComponent<YesNoPopup>() : nullptr;
    if (!popup) {
        // The template produced an object without a YesNoPopup. Nothing could answer it, so it is
        // removed before the caller goes on.
        if (object) engine::GameObject::Destroy(object);
        engine::Log::Error("Couldn't load Facebook Incentive Popup from Resources");
        if (callback) callback();
        return;
    }
    popup->Init([canvas, callback](bool yes) {
        if (!yes) {
            if (callback) callback();
            return;
        }
        // The session is looked up again at the answer, because it may have gone while the popup
        // was open.
        PlayfabManager* session = PlayfabManager::Instance();
        if (!session) {
            if (callback) callback();
            return;
        }
        // The session gets the loading popup's object before the login starts. If none could be
        // made, the login goes ahead without it.
        if (LoadingPopup* loading = LoadingPopup::GetInstance(canvas))
            session->facebookLoadingPopup = &loading->gameObject();
        // The login's result is ignored on purpose: success and failure both just end the offer.
        session->StartFacebookLogin([callback](bool) {
            if (callback) callback();
        });
    });
}

namespace {

// Builds both forms of the offer on one YesNoPopup. With `highscore` set the panel grows from 760
// to 900 units to make room for the caption and the score, and the root gets the component that
// holds the score label.
engine::GameObject* BuildOffer(engine::Transform* parent, const char* name, const char* bodyId,
                               bool highscore) {
    engine::GameObject* root = MakePopupRoot(name, parent);
    auto* popup = root->AddComponent<YesNoPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {960, highscore ? 900.0f : 760.0f});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Heading", "CONNECT", 62, {0.5f, 1}, {0, -90}, {880, 100}, UiColors::Accent),
             "facebook.title");
    engine::Text* body = MakeText(p, "Title", "", 42, {0.5f, 1}, {0, -270}, {860, 220});
    body->SetWrap(true);
    body->shadow = false;
    Localize(body, bodyId);
    // The offer's body text, not the heading, is what YesNoPopup knows as its title.
    popup->title = body;
    if (highscore) {
        Localize(MakeText(p, "HighscoreCaption", "", 36, {0.5f, 1}, {0, -430}, {860, 60}, UiColors::Muted),
                 "facebook.yourbest");
        engine::Text* label = MakeText(p, "HighscoreLabel", "0", 80, {0.5f, 1}, {0, -510}, {860, 100});
        root->AddComponent<AfterPurchaseConnectToFB>()->highscoreLabel = label;
    }
    // The buttons mirror each other at -210 and 210; being 380 wide, they leave a gap of 40
    // between them.
    popup->yesButton = Localize(MakeButton(p, "YesButton", "", {0.5f, 0}, {-210, 100}, {380, 120},
                                           engine::Color{0.26f, 0.4f, 0.7f, 1}, 44),
                                "facebook.connectshort");
    popup->noButton =
        Localize(MakeButton(p, "NoButton", "", {0.5f, 0}, {210, 100}, {380, 120}, UiColors::Neutral, 44),
                 "facebook.later");
    return root;
}

} // namespace

engine::GameObject* FBConnectPopupController::BuildConnect(engine::Transform* parent) {
    return BuildOffer(parent, "ConnectToFBPopup", "facebook.offer", false);
}

engine::GameObject* FBConnectPopupController::BuildAfterPurchase(engine::Transform* parent) {
    return BuildOffer(parent, "AfterPurchaseConnectToFBPopup", "facebook.offerafterpurchase", true);
}

} // namespace tessara
