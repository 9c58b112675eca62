/*
 * Runs the connect popup from creation to its end. GetInstance makes a copy from the template, and
 * Init must follow to store the callbacks and wire the buttons. A login attempt subscribes to the
 * session's success and failure events; success or the close button ends the popup, and `closed_`
 * makes sure that only the first of these takes effect.
 */
#include "ui/FacebookPopup.h"

#include "ui/LoadingPopup.h"
#include "ui/PopupTemplates.h"

#include "online/PlayfabManager.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessara {

FacebookPopup* FacebookPopup::GetInstance(engine::Transform* parent) {
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(Path, parent);
    FacebookPopup* popup = object ? object->GetComponent<FacebookPopup>() : nullptr;
    // An object without the component could never be closed by its buttons, so it is destroyed and
    // the caller gets null.
    if (!popup && object) engine::GameObject::Destroy(object);
    return popup;
}

void FacebookPopup::Init(std::function<void()> connectionSuccessCallback,
                         std::function<void()> cancelCallback) {
    _connectionSuccessCallback = std::move(connectionSuccessCallback);
    _cancelCallback = std::move(cancelCallback);
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { ClosePopup(); });
    if (engine::Button* login = fbLoginButton.Get())
        login->onClick.Add(*this, [this] { LinkFacebookAcount(); });
}

// Marks the popup closed and drops the subscriptions before calling out, so a callback that closes
// it again returns at once and a late login success is not reported after a cancel.
void FacebookPopup::ClosePopup() {
    if (closed_) return;
    closed_ = true;
    Unsubscribe();
    if (_cancelCallback) _cancelCallback();
    engine::GameObject::Destroy(&gameObject());
}

void FacebookPopup::Unsubscribe() {
    success_.Disconnect();
    failed_.Disconnect();
}

void FacebookPopup::LinkFacebookAcount() {
    PlayfabManager* session = PlayfabManager::Instance();
    if (!session || closed_) return;
    // The session can outlive the popup, so its handlers hold a weak reference and check it before
    // touching any member.
    engine::Ref<FacebookPopup> self = this;
    failed_ = session->ConnectionFailed.Connect([self] {
        // The popup stays for another try.
        if (FacebookPopup* p = self.Get()) p->Unsubscribe();
    });
    // Both handlers are connected before StartFacebookLogin, so even a login that ends at once is
    // heard.
    success_ = session->ConnectionSuccess.Connect([self] {
        FacebookPopup* p = self.Get();
        if (!p || p->closed_) return;
        p->Unsubscribe();
        p->closed_ = true;
        // The callback is copied out first, so calling it does not depend on the popup's members
        // after destruction was requested.
        auto success = p->_connectionSuccessCallback;
        engine::GameObject::Destroy(&p->gameObject());
        if (success) success();
    });
    // The loading popup is created under this popup and handed to the session; without one the
    // login still starts.
    if (LoadingPopup* loading = LoadingPopup::GetInstance(&transform()))
        session->facebookLoadingPopup = &loading->gameObject();
    session->StartFacebookLogin();
}

engine::GameObject* FacebookPopup::Build(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("FacebookPopup", parent);
    auto* popup = root->AddComponent<FacebookPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {960, 820});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "CONNECT", 62, {0.5f, 1}, {0, -90}, {880, 100}, UiColors::Accent),
             "facebook.title");
    engine::Text* body = MakeText(p, "Body", "", 42, {0.5f, 1}, {0, -290}, {860, 260});
    body->SetWrap(true);
    body->shadow = false;
    Localize(body, "facebook.body");
    // Localize passes the button through, so it is created, given its text and stored in one step;
    // Init later attaches the click handlers to these two references.
    popup->fbLoginButton = Localize(MakeButton(p, "FbLoginButton", "", {0.5f, 0}, {0, 250}, {760, 130},
                                               engine::Color{0.26f, 0.4f, 0.7f, 1}, 44),
                                    "facebook.connect");
    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 95}, {420, 110}, UiColors::Neutral, 44),
                 "common.close");
    return root;
}

} // namespace tessara
