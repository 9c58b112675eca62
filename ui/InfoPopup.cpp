#include "ui/InfoPopup.h"

#include "ui/PopupTemplates.h"

#include "infra/LocalizedText.h"
#include "persistence/StarterPackTimer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

void InfoPopup::Init(const std::string& titleId, const std::string& bodyId, std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    if (engine::Text* t = title.Get()) LocalizedText::Attach(*t, titleId);
    if (engine::Text* b = body.Get()) LocalizedText::Attach(*b, bodyId);
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { Close(); });
}

void InfoPopup::Close() {
    if (closed_) return;
    closed_ = true;
    if (onClose_) onClose_();
    engine::GameObject::Destroy(&gameObject());
}

namespace {

engine::GameObject* BuildInfo(engine::Transform* parent, const char* name, bool starterPack) {
    engine::RectTransform* root = engine::ui::CreateElement(name, parent);
    root->Stretch();
    auto* popup = root->gameObject().AddComponent<InfoPopup>();
    MakeBackdrop(root->transform());
    engine::Image* panel =
        MakePanel(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {900, starterPack ? 820.0f : 620.0f});
    engine::Transform& p = panel->transform();
    popup->title = MakeText(p, "Title", "", 76, {0.5f, 1}, {0, -100}, {840, 120}, UiColors::Accent);
    popup->body = MakeText(p, "Body", "", 50, {0.5f, 0.5f}, {0, starterPack ? 120.0f : 20.0f}, {800, 200});
    popup->body->SetWrap(true);
    if (starterPack) {
        Localize(MakeText(p, "OfferEndsLabel", "", 40, {0.5f, 0.5f}, {0, -30}, {800, 60}, UiColors::Muted),
                 "menu.offerends");
        engine::Text* timer = MakeText(p, "StarterPackTimer", "", 56, {0.5f, 0.5f}, {0, -100}, {500, 80});
        timer->gameObject().AddComponent<StarterPackTimer>();
        Localize(MakeText(p, "StoreNote", "", 40, {0.5f, 0}, {0, 250}, {800, 60}, UiColors::Muted),
                 "shop.closed");
    }
    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 110}, {420, 130}, UiColors::Neutral, 54),
                 "common.close");
    return &root->gameObject();
}

} // namespace

engine::GameObject* InfoPopup::Build(engine::Transform* parent) {
    return BuildInfo(parent, "Popup.Info", false);
}

engine::GameObject* InfoPopup::BuildStarterPack(engine::Transform* parent) {
    return BuildInfo(parent, "Popup.StarterPack", true);
}

} // namespace tessara
